#include "platform/ui/FieldDataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Control.h"

namespace ui {

TFieldDataLink::~TFieldDataLink() { Unhook(); }

void TFieldDataLink::Hook(const TControl& control, Handlers handlers)
{
    control_ = &control;
    handlers_ = std::move(handlers);
}

void TFieldDataLink::Unhook()
{
    control_ = nullptr;
    handlers_ = Handlers{};
}

void TFieldDataLink::Run(const std::function<void()>& handler) const
{
    if (handler && control_ && control_->Widget())
        handler();
}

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
    // Read after the attempt, so a dataset already in edit counts too, and one that did not enter
    // edit gives false.
    return FieldEditing();
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    Run(handlers_.activeChange);
}

void TFieldDataLink::EditingChanged() { Run(handlers_.editingChange); }

void TFieldDataLink::LayoutChanged() { UpdateField(); }

// A null field stands for the whole record and gets past the filter.
void TFieldDataLink::RecordChanged(db::TField* field)
{
    // A change of any field is recalculated into the calculated ones, so a control
    // over a calculated field shows every change of its record.
    if (field && field != field_ && !(field_ && field_->Calculated()))
        return;
    Run(handlers_.dataChange);
    // Cleared after the handler, so a Modified call made while the control shows the value does
    // not stick.
    modified_ = false;
}

void TFieldDataLink::UpdateData()
{
    if (!modified_)
        return;
    if (field_) {
        Run(handlers_.updateData);
        // The link does not hear the changes of its own write, and a handler may
        // have changed the field again meanwhile (cleared it, corrected it): the
        // control shows what the field holds now.
        Run(handlers_.dataChange);
    }
    modified_ = false;
}

void TFieldDataLink::UpdateField()
{
    db::TDataSet* dataSet = DataSet();
    field_ = Active() && dataSet && !fieldName_.isEmpty() ? &dataSet->FieldByName(fieldName_) : nullptr;
    RecordChanged(nullptr);
}

} // namespace ui
