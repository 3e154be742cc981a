/*
 * Turns a provider, an optional client text and its parameters into a data packet. Fetch picks the
 * text, takes or builds its plan, binds the parameters by position, runs the query and converts
 * each value by its column's type. Plans are kept per text, so parsing happens once, and column
 * definitions are kept too when the schema knows them all. Otherwise they are worked out again on
 * each fetch, because inferred widths depend on the rows.
 */
#include "suite/appserver/Reader.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Providers.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/Storage.h"
#include "suite/appserver/Values.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace appserver {

namespace {

// On reaching this many plans the whole cache is dropped; a dropped text is simply parsed again
// when it returns.
constexpr qsizetype kPlanLimit = 512;

// Lets ":COD_EMPR" and "COD_EMPR" name the same parameter.
QString Bare(const QString& name) { return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name; }

// The first match wins when a name is sent twice.
const remote::Param* FindParam(const remote::ParamList& params, const QString& name)
{
    for (const remote::Param& p : params)
        if (Bare(p.name).compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Only an absent parameter raises; one that is present with a null value passes and is bound as
// null.
const remote::Param& RequireParam(const remote::ParamList& params, const QString& name)
{
    const remote::Param* p = FindParam(params, name);
    if (!p)
        throw rtl::EDatabaseError(QStringLiteral("Falta el valor del parámetro %1").arg(name));
    return *p;
}

} // namespace

QString Reader::StatementText(const ProviderSpec& provider, const QString& commandText)
{
    // A blank text counts as none, and a provider that does not take client text ignores it
    // silently.
    if (provider.takesCommandText && !commandText.trimmed().isEmpty())
        return commandText;
    if (provider.ownStatement.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("El proveedor %1 necesita el texto de la consulta").arg(provider.name));
    return provider.ownStatement;
}

// The reference points into the cache, so it must not be held across another call, which may
// insert or clear. If Parse throws, the cache is left as it was.
Reader::Plan& Reader::PlanFor(const QString& text)
{
    auto it = plans_.find(text);
    if (it != plans_.end())
        return *it;
    Plan plan{ClientStatement::Parse(text), {}, {}, false};
    // The line breaks keep a trailing line comment of the client's text inside it.
    plan.narrowedSql = QStringLiteral("SELECT * FROM (\n%1\n) WHERE COD_EMPR = ?").arg(plan.statement.Sql());
    if (plans_.size() >= kPlanLimit)
        plans_.clear();
    return *plans_.insert(text, std::move(plan));
}

// A company parameter narrows the rows only when the statement does not use it
// already.
const remote::Param* Reader::CompanyParam(const ProviderSpec& provider, const Plan& plan, const remote::ParamList& params)
{
    // Names are tried in the provider's order, so COD_EMPR goes before P_COD_EMPR. A name the
    // statement already uses is skipped, since its value is bound there as an ordinary
    // placeholder.
    for (const QString& name : provider.companyParams)
        if (const remote::Param* p = FindParam(params, name); p && !plan.statement.Uses(name))
            return p;
    return nullptr;
}

// Each result column is looked up first in the provider's own table, then in the whole schema, and
// only then typed from the result. A single column left to that last way clears allKnown, which
// keeps Fetch from caching the list.
std::vector<remote::ColumnDef> Reader::Describe(const QSqlRecord& record, const TableSpec* table, bool& allKnown)
{
    allKnown = true;
    std::vector<remote::ColumnDef> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const TableSpec* owner = table;
        const ColumnSpec* spec = table ? table->Column(name) : nullptr;
        if (!spec)
            spec = FindColumnAnywhere(name, &owner);
        if (spec) {
            columns.push_back(owner->Definition(*spec));
            continue;
        }
        allKnown = false; // an expression or an alias: typed by what the storage reports
        remote::ColumnDef d;
        d.name = name;
        d.type = TypeOfStored(record.field(i).metaType());
        columns.push_back(d);
    }
    return columns;
}

// A text column that no table describes is as wide as its longest value.
void Reader::FitInferredWidths(remote::DataPacket& packet)
{
    for (std::size_t c = 0; c < packet.columns.size(); ++c) {
        remote::ColumnDef& d = packet.columns[c];
        if (d.type != remote::FieldType::Text || d.size > 0)
            continue;
        // Starts at 1 so that a column of empty or null values still has a usable width: lengths
        // 0, 2 and 5 give 5, no rows give 1.
        int width = 1;
        for (const remote::Row& row : packet.rows)
            width = std::max(width, static_cast<int>(row[c].ToStringOrEmpty().size()));
        d.size = width;
    }
}

remote::DataPacket Reader::Fetch(const ProviderSpec& provider, const QString& commandText, const remote::ParamList& params)
{
    Plan& plan = PlanFor(StatementText(provider, commandText));
    const remote::Param* company = CompanyParam(provider, plan, params);
    QSqlQuery& q = storage_.Prepared(company ? plan.narrowedSql : plan.statement.Sql());
    const QStringList& names = plan.statement.Placeholders();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const remote::Param& p = RequireParam(params, names[i]);
        q.bindValue(static_cast<int>(i), ToStorage(p.value, p.type));
    }
    // The narrowing condition comes after the client's statement, so its placeholder is the last:
    // with two names at positions 0 and 1, the company goes to 2.
    if (company)
        q.bindValue(static_cast<int>(names.size()), ToStorage(company->value, company->type));
    storage_.Run(q);

    const TableSpec* table = provider.table.isEmpty() ? nullptr : FindTable(provider.table);
    remote::DataPacket packet;
    if (plan.columnsKnown) {
        packet.columns = plan.columns;
    } else {
        // Describe writes straight into the plan's flag, which decides both the caching below and
        // the width pass at the end.
        packet.columns = Describe(q.record(), table, plan.columnsKnown);
        if (plan.columnsKnown)
            plan.columns = packet.columns;
    }
    const std::size_t count = packet.columns.size();
    while (q.next()) {
        remote::Row row;
        row.reserve(count);
        for (std::size_t c = 0; c < count; ++c)
            row.push_back(FromStorage(q.value(static_cast<int>(c)), packet.columns[c].type));
        packet.rows.push_back(std::move(row));
    }
    // The error is copied before finish(), which clears it. A loop that ended on a failure looks
    // like the end of the rows, so without this check a partial packet would pass as complete.
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        throw rtl::EDatabaseError(QStringLiteral("Error de la base de datos: %1").arg(error.databaseText()));
    if (!plan.columnsKnown)
        FitInferredWidths(packet);
    return packet;
}

} // namespace appserver
