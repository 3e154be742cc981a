/*
 * Fetches rows from a remote provider, records local edits in a change log and sends them back as
 * one delta. Two structures must stay in step: log_ holds the changes in order, and rowLog_ has
 * one slot per row with the index of that row's log entry, or -1. Posting and deleting offer the
 * change to WriteChange, alter the rows and then update both. ApplyUpdates sends the live entries
 * and clears the log when no error comes back, while CancelUpdates uses the same entries to
 * restore the rows.
 */
#include "platform/db/ClientDataSet.h"

#include "platform/db/Field.h"
#include "platform/remote/Connection.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace db {

TClientDataSet::TClientDataSet(rtl::TComponent* owner) : TDataSet(owner) {}

TClientDataSet::~TClientDataSet() = default;

remote::TDispatchConnection* TClientDataSet::RemoteServer() const { return remoteServer_.data(); }

void TClientDataSet::SetRemoteServer(remote::TDispatchConnection* server) { remoteServer_ = server; }

// Server and provider name are checked at each use rather than when they are set, so the
// properties can be assigned in any order before opening.
remote::IAppServer& TClientDataSet::Server() const
{
    if (!remoteServer_)
        throw rtl::EDatabaseError(QStringLiteral("El conjunto de datos '%1' no tiene servidor remoto").arg(Name()));
    if (providerName_.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("El conjunto de datos '%1' no tiene nombre de proveedor").arg(Name()));
    return remoteServer_->AppServer();
}

remote::DataPacket TClientDataSet::Fetch()
{
    params_.FillParamList(paramList_);
    return Server().Fetch(providerName_, commandText_, paramList_);
}

// ---------------------------------------------------------------- open, close, refresh

void TClientDataSet::InternalOpen()
{
    // The fetch comes first, so that if it throws, the log and the stored errors are still
    // untouched.
    remote::DataPacket packet = Fetch();
    LoadData(std::move(packet.columns), std::move(packet.rows));
    ClearLog();
    applyErrors_.clear();
}

void TClientDataSet::InternalClose()
{
    ClearLog();
    // ClearLog sizes the slots by the rows still held; a closed dataset keeps none.
    rowLog_.clear();
}

void TClientDataSet::InternalRefresh()
{
    // New rows would replace the edited ones and the log would be cleared, so pending changes
    // block a refresh.
    if (ChangeCount() > 0)
        throw rtl::EDatabaseError(QStringLiteral("Debe aplicar o cancelar los cambios pendientes antes de refrescar"));
    remote::DataPacket packet = Fetch();
    ReplaceRows(std::move(packet.rows));
    ClearLog();
}

// ---------------------------------------------------------------- change log

void TClientDataSet::ClearLog()
{
    log_.clear();
    // Sized from the current rows, so callers must put the rows in their final state first.
    rowLog_.assign(Rows().size(), -1);
}

int TClientDataSet::ChangeCount() const
{
    // Retired entries stay in log_ with live set to false, because erasing them would shift the
    // indexes held in rowLog_; counting therefore has to skip them.
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [](const LogEntry& e) { return e.live; }));
}

// The row as last received from the server. A pending insert has no such state, so its current
// values are returned. The reference points into the log or the rows, so copy it before changing
// either.
const remote::Row& TClientDataSet::OriginalRow(int row) const
{
    const int entry = rowLog_[static_cast<std::size_t>(row)];
    if (entry >= 0 && log_[static_cast<std::size_t>(entry)].change.kind == remote::ChangeKind::Modify)
        return log_[static_cast<std::size_t>(entry)].change.original;
    return Rows()[static_cast<std::size_t>(row)];
}

void TClientDataSet::Log(int row, remote::RowChange change)
{
    int& entry = rowLog_[static_cast<std::size_t>(row)];
    // A further edit of a logged row replaces only the current values: a name changed from A to B
    // and then to C stays one change from A to C.
    if (entry >= 0) {
        log_[static_cast<std::size_t>(entry)].change.current = std::move(change.current);
        return;
    }
    log_.push_back(LogEntry{std::move(change), -1, true});
    entry = static_cast<int>(log_.size()) - 1;
}

// True makes InternalPost and InternalDelete keep the change in the log; false leaves it out.
bool TClientDataSet::WriteChange(const remote::RowChange&) { return true; }

void TClientDataSet::InternalPost(int row, bool inserting, const remote::Row& values)
{
    CheckUniqueKeys(row, inserting, values);
    // For an insert, the slot at this position belongs to another row and must not be read.
    const int entry = inserting ? -1 : rowLog_[static_cast<std::size_t>(row)];
    const bool pendingInsert = entry >= 0 && log_[static_cast<std::size_t>(entry)].change.kind == remote::ChangeKind::Insert;
    remote::RowChange change;
    // Editing a row whose insert is still pending remains an insert, as the server does not have
    // the row yet.
    change.kind = inserting || pendingInsert ? remote::ChangeKind::Insert : remote::ChangeKind::Modify;
    if (change.kind == remote::ChangeKind::Modify)
        change.original = OriginalRow(row);
    change.current = values;
    // Called before the rows change, so an exception here leaves rows and log as they were.
    const bool keep = WriteChange(change);
    const int at = StoreRecord(row, inserting, values);
    if (inserting)
        rowLog_.insert(rowLog_.begin() + at, -1);
    if (keep) {
        Log(at, std::move(change));
    } else if (entry >= 0) {
        // The change was not kept, so an earlier pending entry for the row must no longer be sent.
        log_[static_cast<std::size_t>(entry)].live = false;
        rowLog_[static_cast<std::size_t>(at)] = -1;
    }
}

void TClientDataSet::InternalDelete(int row)
{
    const int entry = rowLog_[static_cast<std::size_t>(row)];
    const bool pendingInsert = entry >= 0 && log_[static_cast<std::size_t>(entry)].change.kind == remote::ChangeKind::Insert;
    bool keep = false;
    remote::RowChange change;
    // Deleting a pending insert sends nothing: its entry is just retired below. Deleting a
    // modified row retires the modification and logs a delete with the values from before it.
    if (!pendingInsert) {
        change.kind = remote::ChangeKind::Delete;
        change.original = OriginalRow(row);
        keep = WriteChange(change);
    }
    RemoveRecord(row);
    rowLog_.erase(rowLog_.begin() + row);
    if (entry >= 0)
        log_[static_cast<std::size_t>(entry)].live = false;
    if (keep)
        log_.push_back(LogEntry{std::move(change), row, true});
}

// ---------------------------------------------------------------- applying

std::vector<remote::ColumnDef> TClientDataSet::DeltaColumns() const
{
    std::vector<remote::ColumnDef> columns = Columns();
    for (const TField* field : FieldList())
        if (field->FieldNo() > 0)
            columns[static_cast<std::size_t>(field->FieldNo() - 1)].providerFlags = field->ProviderFlags();
    for (int i = 0; i < IndexDefs().Count(); ++i) {
        if (!(IndexDefs().Items(i).Options() & ixPrimary))
            continue;
        // Fields of a primary index are marked as key in addition to their own flags.
        for (const QString& name : SplitFieldNames(IndexDefs().Items(i).Fields()))
            if (const TField* key = FindField(name); key && key->FieldNo() > 0)
                columns[static_cast<std::size_t>(key->FieldNo() - 1)].providerFlags |= remote::pfInKey;
    }
    return columns;
}

remote::Delta TClientDataSet::MakeDelta(std::vector<remote::RowChange> changes) const
{
    remote::Delta delta;
    delta.table = UpdateTableName();
    delta.columns = DeltaColumns();
    delta.rows = std::move(changes);
    return delta;
}

std::vector<remote::ApplyError> TClientDataSet::SendDelta(const remote::Delta& delta)
{
    return Server().Apply(providerName_, delta);
}

int TClientDataSet::ApplyUpdates()
{
    CheckBrowseMode();
    applyErrors_.clear();
    std::vector<remote::RowChange> changes;
    for (const LogEntry& entry : log_)
        if (entry.live)
            changes.push_back(entry.change);
    if (changes.empty())
        return 0;
    std::vector<remote::ApplyError> errors = SendDelta(MakeDelta(std::move(changes)));
    // With any error the whole log stays pending, and the next call sends all live entries again.
    if (!errors.empty()) {
        applyErrors_ = std::move(errors);
        return static_cast<int>(applyErrors_.size());
    }
    ClearLog();
    return 0;
}

void TClientDataSet::CancelUpdates()
{
    Cancel();
    if (log_.empty())
        return;
    // Backwards, because removing a row shifts those after it while rowLog_ is not adjusted here;
    // the rows still to visit keep their numbers.
    for (int row = RecordCount() - 1; row >= 0; --row) {
        const int entry = rowLog_[static_cast<std::size_t>(row)];
        if (entry < 0)
            continue;
        const LogEntry& e = log_[static_cast<std::size_t>(entry)];
        if (e.change.kind == remote::ChangeKind::Insert)
            RemoveRecord(row);
        else
            ReplaceRecord(row, e.change.original);
    }
    // Deletes are undone last first, since each position was noted after the earlier deletes. From
    // a, b, c, deleting b and then c notes position 1 twice; putting back c and then b restores
    // the order.
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->live && it->change.kind == remote::ChangeKind::Delete)
            InsertRecordAt(it->position, it->change.original);
    ClearLog();
    if (Active())
        Resync(CurrentRow());
}

} // namespace db
