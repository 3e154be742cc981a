#include "platform/ui/FieldDataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace ui {

void TFieldDataLink::SetFieldName(const QString& name)
{
    fieldName_ = name;
    UpdateField();
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly() && field_ && !field_->ReadOnly() && !field_->Calculated() && DataSet() && DataSet()->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (CanModify())
        db::TDataLink::Edit();
    return FieldEditing();
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(db::TField* field)
{
    if (field && field != field_)
        return;
    if (OnDataChange)
        OnDataChange();
    modified_ = false;
}

void TFieldDataLink::UpdateData()
{
    if (!modified_)
        return;
    if (field_ && OnUpdateData)
        OnUpdateData();
    modified_ = false;
}

void TFieldDataLink::UpdateField()
{
    db::TDataSet* dataSet = DataSet();
    field_ = Active() && dataSet && !fieldName_.isEmpty() ? &dataSet->FieldByName(fieldName_) : nullptr;
    RecordChanged(nullptr);
}

} // namespace ui
