#include "platform/db/DataSource.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

#include <algorithm>

namespace db {

TDataSource::TDataSource(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TDataSource::~TDataSource()
{
    // The list is copied and emptied first, so a RemoveLink call made during the loop cannot
    // disturb the links being walked.
    const std::vector<TDataLink*> links = links_;
    links_.clear();
    for (TDataLink* link : links)
        link->SourceDestroyed();
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataSource(this);
    UpdateState();
}

void TDataSource::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    UpdateState();
}

void TDataSource::Edit()
{
    if (autoEdit_ && dataSet_ && state_ == dsBrowse)
        dataSet_->Edit();
}

int TDataSource::MaxBufferCount() const
{
    int count = 0;
    for (const TDataLink* link : links_)
        count = std::max(count, link->BufferCount());
    return count;
}

// The dataset keeps as many buffers as its most demanding link asks for: a link
// that asks for fewer can neither raise that count by coming nor lower it by going,
// and a form binds a hundred edit boxes of one record.
void TDataSource::AddLink(TDataLink* link)
{
    links_.push_back(link);
    if (dataSet_ && link->BufferCount() > dataSet_->BufferCount())
        dataSet_->UpdateBufferCount();
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (dataSet_ && link->BufferCount() >= dataSet_->BufferCount())
        dataSet_->UpdateBufferCount();
}

// The dataset is going away, usually with the form or module that owns both: the
// links let go of it, and no handler of the owner runs any more.
void TDataSource::DataSetDestroyed()
{
    dataSet_ = nullptr;
    if (state_ == dsInactive)
        return;
    state_ = dsInactive;
    NotifyLinks(deUpdateState, nullptr, 0);
}

void TDataSource::UpdateState() { SetState(enabled_ && dataSet_ ? dataSet_->State() : dsInactive); }

void TDataSource::SetState(TDataSetState state)
{
    if (state == state_)
        return;
    // The prior state is kept because leaving dsInactive also counts as a data change: dsInactive
    // to dsBrowse raises both events, dsBrowse to dsEdit only OnStateChange.
    const TDataSetState prior = state_;
    state_ = state;
    NotifyLinks(deUpdateState, nullptr, 0);
    if (OnStateChange)
        OnStateChange(this);
    if (prior == dsInactive && OnDataChange)
        OnDataChange(this, nullptr);
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field, int distance)
{
    // Walks by index and reads the size on each pass, since a link added by a handler may
    // reallocate the vector.
    for (std::size_t i = 0; i < links_.size(); ++i)
        links_[i]->DataEvent(event, field, distance);
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int distance)
{
    // Must come before the inactive test, or a source in dsInactive would never learn that its
    // dataset has opened.
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (state_ == dsInactive)
        return;
    NotifyLinks(event, field, distance);
    switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, event == deFieldChange ? field : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default: break;
    }
}

} // namespace db
