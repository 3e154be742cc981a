#pragma once
// A data source joins a dataset to the data links of the controls that show it,
// and reports the dataset's state changes and data changes.

#include "platform/db/DbTypes.h"
#include "platform/rtl/Component.h"

#include <functional>
#include <vector>

namespace db {

class TDataSet;
class TDataLink;
class TField;

// Sender and the field that changed (nullptr: the record or the whole dataset).
using TDataChangeEvent = std::function<void(rtl::TObject* sender, TField* field)>;

class TDataSource : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TDataSource(rtl::TComponent* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source reports the dataset as inactive to its links.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Controls may put the dataset in edit when the user types.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    TDataSetState State() const { return state_; }
    // Puts the dataset in edit when AutoEdit allows it and it is browsing.
    void Edit();

    rtl::TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    rtl::TNotifyEvent OnUpdateData;

    int DataLinkCount() const { return static_cast<int>(links_.size()); }
    // The largest buffer count that a link asks for; 0 without links.
    int MaxBufferCount() const;

private:
    friend class TDataSet;
    friend class TDataLink;
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void DataEvent(TDataEvent event, TField* field, int distance);
    void UpdateState();
    void SetState(TDataSetState state);
    void NotifyLinks(TDataEvent event, TField* field, int distance);
    void DataSetDestroyed();

    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
    TDataSetState state_ = dsInactive;
    bool enabled_ = true;
    bool autoEdit_ = true;
};

} // namespace db
