#pragma once
// A check box bound to a field: ticked when the field's text is ValueChecked,
// unticked when it is ValueUnchecked (each may list several texts separated by ';',
// letter case ignored; the first is the one written), greyed or unticked otherwise.
// The user's click puts the dataset in edit; the box's value goes to the field when
// the box is left or the record is posted. OnClick runs on every change of the
// ticked state, also when a record is shown.

#include "platform/ui/CheckBox.h"
#include "platform/ui/FieldDataLink.h"

namespace db {
class TDataSource;
class TField;
}

namespace ui {

class TDBCheckBox : public TCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(rtl::TComponent* owner = nullptr);

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value);

    TFieldDataLink& DataLink() { return link_; }

protected:
    void Toggled() override;
    void DoExit() override;

private:
    TCheckBoxState FieldState() const;
    void DataChanged();
    void UpdateData();

    TFieldDataLink link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

} // namespace ui
