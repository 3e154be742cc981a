#pragma once
// A check box bound to a field: ticked when the field's text is ValueChecked,
// unticked when it is ValueUnchecked (each may list several texts separated by ';',
// letter case ignored; the first is the one written), greyed or unticked otherwise.
// The user's click puts the dataset in edit; the box's value goes to the field when
// the box is left or the record is posted. OnClick runs on every change of the
// ticked state, also when a record is shown.

#include "platform/ui/CheckBox.h"
#include "platform/ui/DataBound.h"

namespace db {
class TDataSource;
class TField;
} // namespace db

namespace ui {

class TDBCheckBox : public TCheckBox, public TDataBound {
    Q_OBJECT
public:
    explicit TDBCheckBox(rtl::TComponent* owner = nullptr);

    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value);

protected:
    void Toggled() override;
    void DoExit() override;

private:
    TCheckBoxState FieldState() const;
    void DataChanged();
    void UpdateData();

    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

} // namespace ui
