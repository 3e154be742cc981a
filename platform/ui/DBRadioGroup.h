#pragma once
// A radio group bound to a field: item i stands for Values[i] (its own text when
// Values has no entry i). The field's value chooses the item of that value, none
// when no item has it. The user's choice puts the dataset in edit; the value goes to
// the field when the group is left or the record is posted. OnChange runs whenever
// the group's value changes: the user's choice or a record shown.

#include "platform/ui/DataBound.h"
#include "platform/ui/RadioGroup.h"

namespace db {
class TDataSource;
class TField;
} // namespace db

namespace ui {

class TDBRadioGroup : public TRadioGroup, public TDataBound {
    Q_OBJECT
public:
    explicit TDBRadioGroup(rtl::TComponent* owner = nullptr);

    QStringList Values() const { return values_; }
    void SetValues(const QStringList& values);
    void SetItems(const QStringList& items);

    QString Value() const { return value_; }
    void SetValue(const QString& value);

    rtl::TNotifyEvent OnChange;

protected:
    void Changed() override;
    void UserChose(int index) override;
    void DoExit() override;

private:
    QString ButtonValue(int index) const;
    void DataChanged();
    void UpdateData();

    QStringList values_;
    QString value_;
    bool settingValue_ = false;
};

} // namespace ui
