#pragma once
// The dataset: records in memory, a window of record buffers over them, the state
// machine and the events of the class library.
//
// The records hold the data fields' values, one column each. The record buffers
// are a window of consecutive records around the current one; their number is the
// largest that an attached data link asks for (one without links), and each buffer
// carries its record's calculated values. A record's calculated fields are computed
// when it comes into the buffers, when an edit of it begins and after each change
// of one of its data fields while it is edited or inserted.
//
// A derived class brings the records (InternalOpen through LoadData) and decides
// what a post or delete does besides storing (InternalPost, InternalDelete). The
// base alone is an in-memory dataset whose columns come from its field definitions
// or its fields.

#include "platform/db/DbTypes.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/IndexDefs.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {

class TField;
class TDataSource;
class TDataLink;

class TDataSet : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TDataSet(rtl::TComponent* owner = nullptr);
    ~TDataSet() override;

    // ---- state
    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    // Something was assigned since the edit or insert began (values set by
    // OnNewRecord alone do not count).
    bool Modified() const { return modified_; }
    bool IsEmpty() const { return rows_.empty() && state_ != dsInsert; }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Position of the current record from 1; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    bool CanModify() const { return Active(); }

    // ---- navigation: a pending edit is posted if modified, else cancelled
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);
    // Key fields as "A;B" and one value each (a variant array for several, or the
    // vector form). Options apply to text fields only. A match becomes the current
    // record with the full scroll sequence; no match leaves the cursor.
    bool Locate(const QString& keyFields, const rtl::Variant& keyValues, TLocateOptions options = {});
    bool Locate(const QString& keyFields, const std::vector<rtl::Variant>& keyValues, TLocateOptions options = {});

    // ---- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified edit, cancels an unmodified one.
    void CheckBrowseMode();
    // Asks the controls to write back what they hold (before a post).
    void UpdateRecord();
    // Reads the records again (a client dataset from its provider) and recalculates
    // the buffers.
    void Refresh();

    // Data sources see nothing while controls are disabled; enabling again tells
    // them that everything changed.
    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- fields
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) { return fields_.at(static_cast<std::size_t>(index)); }
    const TField* Fields(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    const std::vector<TField*>& FieldList() const { return fields_; }
    // By name, letter case ignored; nullptr when absent.
    TField* FindField(const QString& name) const;
    // Raises EDatabaseError "Campo 'X' no encontrado".
    TField& FieldByName(const QString& name) const;
    // The fields of a list "A;B"; raises for a missing one.
    std::vector<TField*> GetFieldList(const QString& names) const;
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    TIndexDefs& IndexDefs() { return indexDefs_; }
    const TIndexDefs& IndexDefs() const { return indexDefs_; }
    bool AutoCalcFields() const { return autoCalcFields_; }
    void SetAutoCalcFields(bool on) { autoCalcFields_ = on; }

    // Filter settings are kept as stored; records are not filtered.
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered) { filtered_ = filtered; }

    // ---- record buffers, as data links see them
    int BufferCount() const { return bufferCount_; }
    // Buffers that hold a record.
    int BufferedRecordCount() const { return static_cast<int>(buffers_.size()); }
    int ActiveRecord() const { return active_; }

    // ---- events; the sender is the dataset
    rtl::TNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    rtl::TNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    rtl::TNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    rtl::TNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    rtl::TNotifyEvent BeforeRefresh, AfterRefresh;
    rtl::TNotifyEvent OnNewRecord, OnCalcFields;

protected:
    // Brings the records: a derived class calls LoadData. The base takes its columns
    // from the field definitions, else from its data fields, with no records.
    virtual void InternalOpen();
    virtual void InternalClose() {}
    // Brings the records again for Refresh (through ReplaceRows); the base keeps them.
    virtual void InternalRefresh() {}
    // Writes the record being posted: `row` is the record edited, or where an
    // inserted one goes. The base checks the unique indexes and stores it. A raise
    // refuses the post and leaves everything as it was.
    virtual void InternalPost(int row, bool inserting, const remote::Row& values);
    virtual void InternalDelete(int row);

    // Installs the record layout and the records. Persistent data fields are bound to
    // their columns by name ("Campo 'X' no encontrado" when one is missing); a
    // dataset without persistent fields makes its fields from the columns, and keeps
    // them (across a close too) until the columns of a later open differ.
    void LoadData(std::vector<remote::ColumnDef> columns, std::vector<remote::Row> rows);
    // Replaces the records, keeping the layout (a re-fetch).
    void ReplaceRows(std::vector<remote::Row> rows);
    const std::vector<remote::ColumnDef>& Columns() const { return columns_; }
    const std::vector<remote::Row>& Rows() const { return rows_; }
    // Stores a posted record; answers where it now is.
    int StoreRecord(int row, bool inserting, const remote::Row& values);
    void ReplaceRecord(int row, remote::Row values);
    void RemoveRecord(int row);
    void InsertRecordAt(int row, remote::Row values);
    // Raises "Registro duplicado ..." when the values repeat the key of another record
    // in a unique index.
    void CheckUniqueKeys(int row, bool inserting, const remote::Row& values) const;
    // The record of the current buffer, -1 when there is none (or it is being inserted).
    int CurrentRow() const;
    // Refills the buffers around `row` (kept at the same buffer where possible),
    // calculates each of them and tells the data sources.
    void Resync(int row);
    void DataEvent(TDataEvent event, TField* field = nullptr, int distance = 0);

private:
    friend class TField;
    friend class TDataSource;
    friend class TDataLink;

    struct Buffer {
        int row = -1; // record index; -1 for the record being inserted
        std::vector<rtl::Variant> calc;
    };

    // fields
    void AddField(TField* field);
    void RemoveField(TField* field);
    void MoveField(TField* field, int index);
    void RenameField(TField* field, const QString& oldName);
    void IndexName(TField* field, const QString& upper); // `upper`: the name in capitals
    void BindFields();
    void CreateDefaultFields();
    void DestroyDefaultFields();

    // values
    const rtl::Variant& ReadValue(const TField& field) const;
    rtl::Variant ReadOldValue(const TField& field) const;
    void AssignValue(TField& field, rtl::Variant value);
    void CheckWritable(const TField& field) const;
    const remote::Row* RowOfBuffer(int index) const;
    int ReadingBuffer() const { return state_ == dsCalcFields ? calcBuffer_ : active_; }

    // state and events
    void SetState(TDataSetState state);
    void Fire(const rtl::TNotifyEvent& event);
    void CheckActive() const;
    void CheckInactive() const;
    void CheckEditing() const;
    void CheckRequiredFields() const;
    void OpenData();
    void CloseData();
    void ResetData();
    void ClearData();
    void BeginInsertAppend();
    void EndInsertAppend();
    void ScrollTo(int row);
    int FindRow(const std::vector<TField*>& keys, const std::vector<rtl::Variant>& values, TLocateOptions options) const;

    // buffers
    enum class TWindowFill { Fresh, Keep };
    void FillWindow(int row, int offset, TWindowFill fill = TWindowFill::Fresh);
    void RebuildWindow(int top, int count, int active);
    int MoveWindow(int row);
    int WindowTop(int row, int offset, int count) const;
    void CalculateBuffer(int index);
    void ClearCalc(Buffer& buffer) const;
    void UpdateBufferCount();
    void SetActiveRecord(int index) { active_ = index; }

    // data sources
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);

    std::vector<TField*> fields_;
    QHash<QString, TField*> fieldsByName_;  // by name as written
    QHash<QString, TField*> fieldsByUpper_; // by upper-case name
    TFieldDefs fieldDefs_;
    TIndexDefs indexDefs_;
    std::vector<remote::ColumnDef> columns_;
    std::vector<remote::Row> rows_;
    std::vector<Buffer> buffers_;
    std::vector<TDataSource*> sources_;
    remote::Row editRow_;
    QString filter_;
    int calcCount_ = 0;
    int bufferCount_ = 1;
    int active_ = 0;      // buffer of the current record
    int editBuffer_ = -1; // buffer being edited or inserted
    int insertRow_ = -1;  // where an inserted record goes
    int calcBuffer_ = -1; // buffer being calculated
    int disableCount_ = 0;
    TDataSetState state_ = dsInactive;
    TDataSetState calcSavedState_ = dsInactive;
    bool modified_ = false;
    bool bof_ = true;
    bool eof_ = true;
    bool defaultFields_ = false;
    bool autoCalcFields_ = true;
    bool filtered_ = false;
    bool changedWhileDisabled_ = false;
    bool fieldsBound_ = false;
};

} // namespace db
