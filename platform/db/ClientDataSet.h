#pragma once
// A dataset whose records come from a named provider of an application server: all
// rows are fetched at open, with the command text and the parameters. Posted and
// deleted records go to a change log (original and current values) until
// ApplyUpdates sends them to the provider as one delta.

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/remote/DataPacket.h"

#include <QPointer>
#include <QString>
#include <vector>

namespace remote {
class TDispatchConnection;
class IAppServer;
} // namespace remote

namespace db {

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(rtl::TComponent* owner = nullptr);
    ~TClientDataSet() override;

    QString ProviderName() const { return providerName_; }
    void SetProviderName(const QString& name) { providerName_ = name; }
    remote::TDispatchConnection* RemoteServer() const;
    void SetRemoteServer(remote::TDispatchConnection* server);
    // Replaces the provider's own statement where the provider allows it; empty:
    // the provider's statement.
    QString CommandText() const { return commandText_; }
    void SetCommandText(const QString& text) { commandText_ = text; }
    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }

    // Rows waiting in the change log.
    int ChangeCount() const;
    // Sends the change log to the provider in one delta. All written: the log is
    // emptied and 0 answered. Refused rows: nothing is written, the log is kept, the
    // errors are in ApplyErrors and their number is answered. A failure of the
    // server or the connection raises and keeps the log.
    int ApplyUpdates();
    const std::vector<remote::ApplyError>& ApplyErrors() const { return applyErrors_; }
    // Undoes every change of the log.
    void CancelUpdates();

    // The columns of the records with the flags a provider uses to write them:
    // the fields' flags for the columns they are bound to.
    std::vector<remote::ColumnDef> DeltaColumns() const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    // Fetches again; refused while the change log holds rows.
    void InternalRefresh() override;
    void InternalPost(int row, bool inserting, const remote::Row& values) override;
    void InternalDelete(int row) override;

    // Where a posted or deleted row goes. The base keeps it in the change log and
    // answers true. A derived class may send it to the provider at once and answer
    // false; raising refuses the change, and nothing is stored.
    virtual bool WriteChange(const remote::RowChange& change);
    // The table the provider writes, named in the delta; empty: the provider's own.
    virtual QString UpdateTableName() const { return {}; }

    remote::Delta MakeDelta(std::vector<remote::RowChange> changes) const;
    // Sends a delta; answers the refused rows.
    std::vector<remote::ApplyError> SendDelta(const remote::Delta& delta);
    // The values a record had when it was fetched or last applied.
    const remote::Row& OriginalRow(int row) const;

private:
    struct LogEntry {
        remote::RowChange change;
        int position = -1; // where a deleted row stood
        bool live = true;
    };

    remote::IAppServer& Server() const;
    remote::DataPacket Fetch();
    void Log(int row, remote::RowChange change);
    void ClearLog();

    QString providerName_;
    QString commandText_;
    QPointer<remote::TDispatchConnection> remoteServer_;
    TParams params_;
    remote::ParamList paramList_; // reused by every fetch
    std::vector<LogEntry> log_;
    std::vector<int> rowLog_; // per record: its entry in the log, -1 when unchanged
    std::vector<remote::ApplyError> applyErrors_;
};

} // namespace db
