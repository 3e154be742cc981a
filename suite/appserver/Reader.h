#pragma once
// Fetch of a provider: the statement checked and prepared once per text, every value
// bound, and the columns described with the types and widths the schema gives them.

#include "platform/remote/DataPacket.h"
#include "suite/appserver/ClientStatement.h"

#include <QHash>

class QSqlRecord;

namespace appserver {

class Storage;
struct ProviderSpec;
struct TableSpec;

class Reader {
public:
    explicit Reader(Storage& storage) : storage_(storage) {}

    // Raises rtl::EDatabaseError for a refused text, a missing parameter or a
    // storage failure.
    remote::DataPacket Fetch(const ProviderSpec& provider, const QString& commandText, const remote::ParamList& params);

private:
    struct Plan {
        ClientStatement statement;
        QString narrowedSql;                 // the same rows of one company
        std::vector<remote::ColumnDef> columns;
        bool columnsKnown = false;           // every column is one of the schema's
    };

    Plan& PlanFor(const QString& text);
    static QString StatementText(const ProviderSpec& provider, const QString& commandText);
    static const remote::Param* CompanyParam(const ProviderSpec& provider, const Plan& plan, const remote::ParamList& params);
    static std::vector<remote::ColumnDef> Describe(const QSqlRecord& record, const TableSpec* table, bool& allKnown);
    static void FitInferredWidths(remote::DataPacket& packet);

    Storage& storage_;
    QHash<QString, Plan> plans_;
};

} // namespace appserver
