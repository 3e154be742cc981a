/*
 * Connects one control to a data source and its dataset. The source's state is reduced to the
 * active and editing flags in UpdateState, and dataset events arrive in DataEvent, which turns
 * them into the virtual notifications a control overrides. The link sees bufferCount_ of the
 * dataset's buffers, starting at firstRecord_, and ClampWindow keeps the current record inside
 * that window before a control is told of a change.
 */
#include "platform/db/DataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <algorithm>

namespace db {

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    if (source_)
        source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source == source_)
        return;
    if (source_)
        source_->RemoveLink(this);
    source_ = source;
    if (source_)
        source_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    UpdateState();
}

void TDataLink::SetBufferCount(int count)
{
    count = std::max(1, count);
    if (count == bufferCount_)
        return;
    bufferCount_ = count;
    if (TDataSet* ds = DataSet())
        ds->UpdateBufferCount();
    if (active_)
        ClampWindow(0);
}

int TDataLink::ActiveRecord() const
{
    const TDataSet* ds = DataSet();
    return ds && active_ ? ds->ActiveRecord() - firstRecord_ : 0;
}

void TDataLink::SetActiveRecord(int index)
{
    if (TDataSet* ds = DataSet(); ds && active_)
        ds->SetActiveRecord(std::clamp(index + firstRecord_, 0, std::max(0, ds->BufferedRecordCount() - 1)));
}

int TDataLink::RecordCount() const
{
    const TDataSet* ds = DataSet();
    if (!ds || !active_)
        return 0;
    return std::clamp(ds->BufferedRecordCount() - firstRecord_, 0, bufferCount_);
}

bool TDataLink::Edit()
{
    if (source_ && !readOnly_)
        source_->Edit();
    return editing_;
}

void TDataLink::UpdateRecord()
{
    // The destructor lowers the flag even when UpdateData raises. While it is up, DataEvent drops
    // field and record changes, so the control does not reload what it is just writing.
    struct Restore {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{updating_};
    updating_ = true;
    UpdateData();
}

void TDataLink::UpdateState()
{
    const TDataSetState state = source_ ? source_->State() : dsInactive;
    SetActive(state != dsInactive);
    SetEditing(IsEditing(state) && !readOnly_);
}

void TDataLink::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    firstRecord_ = 0;
    if (active_)
        ClampWindow(0);
    ActiveChanged();
}

void TDataLink::SetEditing(bool editing)
{
    if (editing == editing_)
        return;
    editing_ = editing;
    EditingChanged();
}

// Moves this link's window by `shift` buffers (the dataset's own move) and then as
// little as keeps the current record inside; answers that last movement.
int TDataLink::ClampWindow(int shift)
{
    // With 5 buffers from 0 and the current record at 7, last is 4, so moved and firstRecord_
    // become 3. If the dataset's full window moves down one, shift is -1 and moved is 1:
    // firstRecord_ stays 0.
    const TDataSet* ds = DataSet();
    if (!ds)
        return 0;
    const int active = ds->ActiveRecord();
    const int first = firstRecord_ + shift;
    const int last = first + bufferCount_ - 1;
    int moved = 0;
    if (active > last)
        moved = active - last;
    else if (active < first)
        moved = active - first;
    firstRecord_ = std::max(0, first + moved);
    return moved;
}

void TDataLink::SourceDestroyed()
{
    // Cleared first, so UpdateState sees dsInactive and the destructor does not call a source that
    // is gone.
    source_ = nullptr;
    UpdateState();
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int distance)
{
    // Handled ahead of the active_ test, since this event is what makes an inactive link active.
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!active_)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!updating_)
            RecordChanged(field);
        break;
    case deDataSetChange:
        ClampWindow(distance);
        DataSetChanged();
        break;
    case deDataSetScroll: DataSetScrolled(ClampWindow(distance)); break;
    case deLayoutChange:
        ClampWindow(distance);
        LayoutChanged();
        break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deUpdateState: break;
    }
}

} // namespace db
