#pragma once
// The link of one data-aware control to a data source. A control derives from it
// and answers the notifications it needs. A control that shows several records (a
// grid) sets BufferCount to its visible rows and reads record i of its window by
// setting ActiveRecord to i, reading the fields, and setting it back.

#include "platform/db/DbTypes.h"

namespace db {

class TDataSet;
class TDataSource;
class TField;

class TDataLink {
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    // The source is enabled and its dataset open.
    bool Active() const { return active_; }
    // The dataset is in edit or insert.
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    int BufferCount() const { return bufferCount_; }
    void SetBufferCount(int count);
    // The current record within this link's window, from 0.
    int ActiveRecord() const;
    void SetActiveRecord(int index);
    // Records in this link's window.
    int RecordCount() const;

    // Puts the dataset in edit (through the source's AutoEdit); answers Editing.
    bool Edit();
    // Writes back what the control holds (UpdateData), without hearing its own change.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance)
    {
        (void)distance;
        DataSetChanged();
    }
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    // field: the field that changed, nullptr for the whole record.
    virtual void RecordChanged(TField* field) { (void)field; }
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event, TField* field, int distance);
    void UpdateState();
    void SetActive(bool active);
    void SetEditing(bool editing);
    int ClampWindow(int shift);
    void SourceDestroyed();

    TDataSource* source_ = nullptr;
    int bufferCount_ = 1;
    int firstRecord_ = 0; // this link's window within the dataset's buffers
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
};

} // namespace db
