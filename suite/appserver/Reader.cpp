#include "suite/appserver/Reader.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Providers.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/StatementGuard.h"
#include "suite/appserver/Storage.h"
#include "suite/appserver/Values.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <new>

namespace appserver {

namespace {

constexpr qsizetype kPlanLimit = 512;

QString Bare(const QString& name) { return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name; }

const remote::Param* FindParam(const remote::ParamList& params, const QString& name)
{
    for (const remote::Param& p : params)
        if (Bare(p.name).compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const remote::Param& RequireParam(const remote::ParamList& params, const QString& name)
{
    const remote::Param* p = FindParam(params, name);
    if (!p)
        throw rtl::EDatabaseError(QStringLiteral("Falta el valor del parámetro %1").arg(name));
    return *p;
}

// What a value costs in the answer: its variant and what it holds.
qsizetype BytesOf(const QVariant& value)
{
    constexpr qsizetype kVariant = 16;
    switch (value.typeId()) {
    case QMetaType::QString: return kVariant + 2 * value.toString().size();
    case QMetaType::QByteArray: return kVariant + value.toByteArray().size();
    default: return kVariant;
    }
}

} // namespace

QString Reader::StatementText(const ProviderSpec& provider, const QString& commandText)
{
    if (provider.takesCommandText && !commandText.trimmed().isEmpty())
        return commandText;
    if (provider.ownStatement.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("El proveedor %1 necesita el texto de la consulta").arg(provider.name));
    return provider.ownStatement;
}

// The storage itself judges the text alone, before anything wraps it: so a text that
// closes a parenthesis it did not open never reaches the narrowing.
Reader::PlanPtr Reader::PlanFor(const QString& text, StatementGuard& guard)
{
    auto it = plans_.find(text);
    if (it != plans_.end())
        return *it;
    auto plan = std::make_shared<Plan>(Plan{ClientStatement::Parse(text), {}, false, {}, false});
    guard.Check(plan->statement.Sql(), static_cast<int>(plan->statement.Placeholders().size()));
    // The line breaks keep a trailing line comment of the client's text inside it.
    plan->narrowedSql = QStringLiteral("SELECT * FROM (\n%1\n) WHERE COD_EMPR = ?").arg(plan->statement.Sql());
    if (plans_.size() >= kPlanLimit)
        plans_.clear();
    plans_.insert(text, plan);
    return plan;
}

const QString& Reader::SqlFor(Plan& plan, bool narrowed, StatementGuard& guard)
{
    if (!narrowed)
        return plan.statement.Sql();
    if (!plan.narrowedChecked) {
        guard.Check(plan.narrowedSql, static_cast<int>(plan.statement.Placeholders().size()) + 1);
        plan.narrowedChecked = true;
    }
    return plan.narrowedSql;
}

// The company parameters belong to the server: a text that names one could make the
// narrowing condition true for every company, so it is refused.
const remote::Param* Reader::CompanyParam(const ProviderSpec& provider, const Plan& plan, const remote::ParamList& params)
{
    for (const QString& name : provider.companyParams)
        if (plan.statement.Uses(name))
            throw rtl::EDatabaseError(
                QStringLiteral("El parámetro %1 es del servidor; la consulta no puede usarlo").arg(name));
    for (const QString& name : provider.companyParams)
        if (const remote::Param* p = FindParam(params, name))
            return p;
    return nullptr;
}

void Reader::Bind(QSqlQuery& q, const Plan& plan, const remote::ParamList& params, const remote::Param* company)
{
    const QStringList& names = plan.statement.Placeholders();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const remote::Param& p = RequireParam(params, names[i]);
        q.bindValue(static_cast<int>(i), ToStorage(p.value, p.type));
    }
    if (company)
        q.bindValue(static_cast<int>(names.size()), ToStorage(company->value, company->type));
}

// The rows of a run statement, held to the answer's limits.
void Reader::Collect(QSqlQuery& q, remote::DataPacket& packet, const StatementGuard& guard)
{
    const std::size_t count = packet.columns.size();
    qsizetype bytes = 0;
    while (q.next()) {
        if (static_cast<qsizetype>(packet.rows.size()) >= guard.Limits().rows)
            throw rtl::EDatabaseError(guard.TooManyRows());
        remote::Row row;
        row.reserve(count);
        for (std::size_t c = 0; c < count; ++c) {
            const QVariant value = q.value(static_cast<int>(c));
            bytes += BytesOf(value);
            if (bytes > guard.Limits().bytes)
                throw rtl::EDatabaseError(guard.TooManyBytes());
            row.push_back(FromStorage(value, packet.columns[c].type));
        }
        packet.rows.push_back(std::move(row));
    }
    if (const QSqlError error = q.lastError(); error.isValid())
        throw rtl::EDatabaseError(guard.Fault(error));
}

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
        int width = 1;
        for (const remote::Row& row : packet.rows)
            width = std::max(width, static_cast<int>(row[c].ToStringOrEmpty().size()));
        d.size = width;
    }
}

remote::DataPacket Reader::Fetch(const ProviderSpec& provider, const QString& commandText, const remote::ParamList& params)
{
    StatementGuard guard(storage_.Handle(), storage_.Guard(), storage_.Limits());
    const PlanPtr plan = PlanFor(StatementText(provider, commandText), guard);
    const remote::Param* company = CompanyParam(provider, *plan, params);
    const std::shared_ptr<QSqlQuery> q = storage_.Prepared(SqlFor(*plan, company != nullptr, guard));
    Bind(*q, *plan, params, company);
    remote::DataPacket packet;
    try {
        if (!q->exec())
            throw rtl::EDatabaseError(guard.Fault(q->lastError()));
        const TableSpec* table = provider.table.isEmpty() ? nullptr : FindTable(provider.table);
        if (plan->columnsKnown) {
            packet.columns = plan->columns;
        } else {
            packet.columns = Describe(q->record(), table, plan->columnsKnown);
            if (plan->columnsKnown)
                plan->columns = packet.columns;
        }
        Collect(*q, packet, guard);
    } catch (const std::bad_alloc&) {
        q->finish();
        throw rtl::EDatabaseError(guard.TooManyBytes());
    } catch (...) {
        q->finish();
        throw;
    }
    q->finish();
    if (!plan->columnsKnown)
        FitInferredWidths(packet);
    return packet;
}

} // namespace appserver
