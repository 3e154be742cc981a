#include "platform/ui/DBRadioGroup.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace ui {

TDBRadioGroup::TDBRadioGroup(rtl::TComponent* owner) : TRadioGroup(owner)
{
    link_.Hook(*this, {.dataChange = [this] { DataChanged(); }, .updateData = [this] { UpdateData(); }});
}

QString TDBRadioGroup::ButtonValue(int index) const
{
    // An empty entry also falls back to the item's text.
    if (index < values_.size() && !values_[index].isEmpty())
        return values_[index];
    return index < Items().size() ? Items()[index] : QString();
}

void TDBRadioGroup::SetValues(const QStringList& values)
{
    values_ = values;
    DataChanged();
}

void TDBRadioGroup::SetItems(const QStringList& items)
{
    TRadioGroup::SetItems(items);
    DataChanged();
}

void TDBRadioGroup::SetValue(const QString& value)
{
    // Keeps Changed() quiet while the value, not the user, moves the button.
    settingValue_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{settingValue_};
    int index = -1;
    for (int i = 0; i < Items().size() && index < 0; ++i)
        if (ButtonValue(i) == value)
            index = i;
    // Set even for an equal value, since the items may have changed.
    TRadioGroup::SetItemIndex(index);
    if (value == value_)
        return;
    value_ = value;
    if (OnChange)
        OnChange(this);
}

void TDBRadioGroup::Changed()
{
    if (!settingValue_)
        TRadioGroup::Changed();
}

void TDBRadioGroup::UserChose(int index)
{
    // Shows the earlier choice until the dataset takes the new one.
    ShowIndex();
    Guarded([this, index] {
        if (!link_.Edit())
            return;
        TRadioGroup::SetItemIndex(index);
        SetValue(ButtonValue(index));
        link_.Modified();
    });
}

void TDBRadioGroup::DataChanged()
{
    const db::TField* field = Field();
    SetValue(field ? field->AsString() : QString());
}

void TDBRadioGroup::UpdateData()
{
    if (db::TField* field = Field())
        field->SetAsString(value_);
}

void TDBRadioGroup::DoExit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        // A failed write keeps the user here, and the base class's exit does not run.
        SetFocus();
        throw;
    }
    TRadioGroup::DoExit();
}

} // namespace ui
