#include "suite/appserver/Reader.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Providers.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/StatementGuard.h"
#include "suite/appserver/Storage.h"
#include "suite/appserver/Values.h"

#include <new>
#include <sqlite3.h>

namespace appserver {

namespace {

// On reaching this many plans the whole cache is dropped; a dropped text is simply parsed again
// when it returns.
constexpr qsizetype kPlanLimit = 512;

QStringView Bare(const QString& name)
{
    return name.startsWith(QLatin1Char(':')) ? QStringView(name).mid(1) : QStringView(name);
}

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

// Null as Qt's driver binds it: a null variant, or one that holds a null text or a
// null byte array (a text or a blob the client sent without a value).
bool BindsNull(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().isNull();
    case QMetaType::QByteArray: return value.toByteArray().isNull();
    default: return value.isNull();
    }
}

// Binds one stored value as Qt's driver does.
int BindStored(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (BindsNull(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::LongLong: return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double: return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// Ends a run of a kept statement whatever happens: the engine keeps a read
// transaction open until then.
class RunOf {
public:
    explicit RunOf(sqlite3_stmt* statement) : statement_(statement) {}
    ~RunOf() { sqlite3_reset(statement_); }
    RunOf(const RunOf&) = delete;
    RunOf& operator=(const RunOf&) = delete;

private:
    sqlite3_stmt* statement_;
};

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

// The storage itself judges the text alone, before anything wraps it: so a text that
// closes a parenthesis it did not open never reaches the narrowing.
Reader::PlanPtr Reader::PlanFor(const QString& text, bool runsAlone, StatementGuard& guard)
{
    auto it = plans_.find(text);
    if (it != plans_.end())
        return *it;
    auto plan = std::make_shared<Plan>(Plan{ClientStatement::Parse(text), {}, false, false, {}, false});
    if (runsAlone)
        KeepAlone(*plan, guard);
    else // a text that runs narrowed is only judged: compiling it to run would be wasted
        guard.Judge(plan->statement.Sql(), static_cast<int>(plan->statement.Placeholders().size()));
    // The line breaks keep a trailing line comment of the client's text inside it.
    plan->narrowedSql = QStringLiteral("SELECT * FROM (\n%1\n) WHERE COD_EMPR = ?").arg(plan->statement.Sql());
    if (plans_.size() >= kPlanLimit)
        plans_.clear();
    plans_.insert(text, plan);
    return plan;
}

// The judged statement is the one that runs: the text is prepared once.
void Reader::KeepAlone(Plan& plan, StatementGuard& guard)
{
    storage_.Keep(plan.statement.Sql(),
                  guard.Check(plan.statement.Sql(), static_cast<int>(plan.statement.Placeholders().size())));
    plan.aloneKept = true;
}

const QString& Reader::SqlFor(Plan& plan, bool narrowed, StatementGuard& guard)
{
    if (!narrowed) {
        if (!plan.aloneKept)
            KeepAlone(plan, guard);
        return plan.statement.Sql();
    }
    if (!plan.narrowedChecked) {
        storage_.Keep(plan.narrowedSql,
                      guard.Check(plan.narrowedSql, static_cast<int>(plan.statement.Placeholders().size()) + 1));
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
    return CompanyValue(provider, params);
}

// The company a fetch is narrowed to, when the client sends one.
const remote::Param* Reader::CompanyValue(const ProviderSpec& provider, const remote::ParamList& params)
{
    for (const QString& name : provider.companyParams)
        if (const remote::Param* p = FindParam(params, name))
            return p;
    return nullptr;
}

void Reader::Bind(sqlite3_stmt* statement, const Plan& plan, const remote::ParamList& params, const remote::Param* company,
                  const StatementGuard& guard)
{
    const QStringList& names = plan.statement.Placeholders();
    const auto bind = [&](qsizetype at, const remote::Param& p) {
        if (BindStored(statement, static_cast<int>(at) + 1, ToStorage(p.value, p.type)) != SQLITE_OK)
            throw rtl::EDatabaseError(guard.Fault());
    };
    for (qsizetype i = 0; i < names.size(); ++i)
        bind(i, RequireParam(params, names[i]));
    if (company)
        bind(names.size(), *company);
}

// The rows of a run statement from the one `step` stands on, held to the answer's
// limits.
void Reader::Collect(sqlite3_stmt* statement, int step, remote::DataPacket& packet, const StatementGuard& guard)
{
    const int count = static_cast<int>(packet.columns.size());
    qsizetype bytes = 0;
    for (; step == SQLITE_ROW; step = sqlite3_step(statement)) {
        if (static_cast<qsizetype>(packet.rows.size()) >= guard.Limits().rows)
            throw rtl::EDatabaseError(guard.TooManyRows());
        remote::Row& row = packet.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) {
            sqlite3_value* value = sqlite3_column_value(statement, c);
            bytes += StoredBytes(value);
            if (bytes > guard.Limits().bytes)
                throw rtl::EDatabaseError(guard.TooManyBytes());
            row.push_back(FromStorage(value, packet.columns[static_cast<std::size_t>(c)].type));
        }
    }
    if (step != SQLITE_DONE)
        throw rtl::EDatabaseError(guard.Fault());
}

// The columns as the statement names them; one that no table describes is typed by
// what the storage reports for the first row (`step`).
std::vector<remote::ColumnDef> Reader::Describe(sqlite3_stmt* statement, int step, const TableSpec* table, bool& allKnown)
{
    allKnown = true;
    std::vector<remote::ColumnDef> columns;
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"'));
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
        d.type =
            TypeOfStored(sqlite3_column_decltype(statement, i), step == SQLITE_ROW ? sqlite3_column_type(statement, i) : -1);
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
    StatementGuard guard(storage_.Handle(), storage_.Guard(), storage_.Limits());
    const PlanPtr plan = PlanFor(StatementText(provider, commandText), !CompanyValue(provider, params), guard);
    const remote::Param* company = CompanyParam(provider, *plan, params);
    const std::shared_ptr<sqlite3_stmt> statement = storage_.Compiled(SqlFor(*plan, company != nullptr, guard));
    const RunOf run(statement.get());
    Bind(statement.get(), *plan, params, company, guard);
    remote::DataPacket packet;
    try {
        const int step = sqlite3_step(statement.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            throw rtl::EDatabaseError(guard.Fault());
        if (plan->columnsKnown) {
            packet.columns = plan->columns;
        } else {
            const TableSpec* table = provider.table.isEmpty() ? nullptr : FindTable(provider.table);
            packet.columns = Describe(statement.get(), step, table, plan->columnsKnown);
            if (plan->columnsKnown)
                plan->columns = packet.columns;
        }
        Collect(statement.get(), step, packet, guard);
    } catch (const std::bad_alloc&) {
        throw rtl::EDatabaseError(guard.TooManyBytes());
    }
    if (!plan->columnsKnown)
        FitInferredWidths(packet);
    return packet;
}

} // namespace appserver
