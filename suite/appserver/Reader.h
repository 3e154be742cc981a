#pragma once
// Fetch of a provider: the statement checked and prepared once per text, every value
// bound, and the columns described with the types and widths the schema gives them.

#include "platform/remote/DataPacket.h"
#include "suite/appserver/ClientStatement.h"

#include <QHash>
#include <memory>

struct sqlite3_stmt;

namespace appserver {

class Storage;
class StatementGuard;
struct ProviderSpec;
struct TableSpec;

class Reader {
public:
    explicit Reader(Storage& storage) : storage_(storage) {}

    // Raises rtl::EDatabaseError for a refused text, a missing parameter, a limit
    // passed (time, rows, bytes) or a storage failure.
    remote::DataPacket Fetch(const ProviderSpec& provider, const QString& commandText, const remote::ParamList& params);

private:
    struct Plan {
        ClientStatement statement;
        QString narrowedSql;    // the same rows of one company
        bool aloneKept = false; // the text alone is prepared and kept to run
        bool narrowedChecked = false;
        std::vector<remote::ColumnDef> columns;
        bool columnsKnown = false; // every column is one of the schema's
    };
    // A plan stays alive for its fetch even when the cache lets it go.
    using PlanPtr = std::shared_ptr<Plan>;

    PlanPtr PlanFor(const QString& text, bool runsAlone, StatementGuard& guard);
    const QString& SqlFor(Plan& plan, bool narrowed, StatementGuard& guard);
    void KeepAlone(Plan& plan, StatementGuard& guard);
    static QString StatementText(const ProviderSpec& provider, const QString& commandText);
    static const remote::Param* CompanyParam(const ProviderSpec& provider, const Plan& plan,
                                             const remote::ParamList& params);
    static const remote::Param* CompanyValue(const ProviderSpec& provider, const remote::ParamList& params);
    static void Bind(sqlite3_stmt* statement, const Plan& plan, const remote::ParamList& params,
                     const remote::Param* company, const StatementGuard& guard);
    static void Collect(sqlite3_stmt* statement, int step, remote::DataPacket& packet, const StatementGuard& guard);
    static std::vector<remote::ColumnDef> Describe(sqlite3_stmt* statement, int step, const TableSpec* table,
                                                   bool& allKnown);
    static void FitInferredWidths(remote::DataPacket& packet);

    Storage& storage_;
    QHash<QString, PlanPtr> plans_;
};

} // namespace appserver
