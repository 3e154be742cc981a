#include "suite/appserver/StatementGuard.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/StorageFault.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <sqlite3.h>

namespace appserver {

namespace {

const char* const kReadOnly = "Sólo se permiten consultas de lectura";
const char* const kOneStatement = "Sólo se permite una sentencia por consulta";
const char* const kMarkers = "Los parámetros de la consulta se escriben :NOMBRE";

// How many virtual-machine steps pass between two looks at the clock.
constexpr int kProgressSteps = 1000;

[[noreturn]] void Refuse(const char* message) { throw rtl::EDatabaseError(QString::fromUtf8(message)); }

// Functions that compute a value from their arguments and nothing else. Everything
// outside the list (extension loading, tokenizers, files, the engine's own state)
// is refused.
constexpr const char* kReadingFunctions[] = {
    "abs",        "avg",       "ceil",       "ceiling",     "char",         "coalesce", "count",      "cume_dist",
    "date",       "datetime",  "dense_rank", "first_value", "floor",        "format",   "glob",       "group_concat",
    "hex",        "ifnull",    "iif",        "instr",       "julianday",    "lag",      "last_value", "lead",
    "length",     "like",      "likelihood", "likely",      "lower",        "ltrim",    "max",        "min",
    "mod",        "nth_value", "ntile",      "nullif",      "percent_rank", "printf",   "quote",      "random",
    "randomblob", "rank",      "replace",    "round",       "row_number",   "rtrim",    "sign",       "strftime",
    "substr",     "substring", "sum",        "time",        "total",        "trim",     "trunc",      "typeof",
    "unicode",    "unixepoch", "unlikely",   "upper",       "zeroblob",
};

bool IsReadingFunction(const char* name)
{
    return name && std::any_of(std::begin(kReadingFunctions), std::end(kReadingFunctions), [name](const char* f) {
               return sqlite3_stricmp(f, name) == 0;
           });
}

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

int ClampToInt(qsizetype n) { return static_cast<int>(std::min<qsizetype>(n, INT_MAX)); }

// The engine stops reading at a zero character; what follows would be text that
// nobody judged.
QByteArray JudgedText(const QString& sql)
{
    if (sql.contains(QChar(0)))
        Refuse(kOneStatement);
    return sql.toUtf8();
}

} // namespace

StatementGuard::StatementGuard(sqlite3* db, GuardSlot& slot, const StatementLimits& limits)
    : db_(db), slot_(slot), outer_(slot.active), limits_(limits), deadline_(std::chrono::seconds(limits.seconds)),
      previousLength_(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, ClampToInt(limits.bytes)))
{
    slot_.active = this;
    sqlite3_progress_handler(db_, kProgressSteps, &StatementGuard::Progress, this);
}

StatementGuard::~StatementGuard()
{
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, previousLength_);
    slot_.active = outer_;
}

void StatementGuard::Harden(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
}

void StatementGuard::Watch(sqlite3* db, GuardSlot& slot) { sqlite3_set_authorizer(db, &StatementGuard::Authorize, &slot); }

std::shared_ptr<sqlite3_stmt> StatementGuard::Check(const QString& sql, int markers)
{
    return Compile(JudgedText(sql), markers);
}

// The prefix leaves what the text says alone: it cannot close a parenthesis, and the
// engine reports the read-only flag and the markers of the statement it explains. A
// text that the prefix reads otherwise (none at all, one that opens with an empty
// statement, is itself an EXPLAIN or goes on from QUERY PLAN) is compiled alone, so
// that the verdict and its message are those of the text itself.
void StatementGuard::Judge(const QString& sql, int markers)
{
    const QByteArray text = JudgedText(sql);
    if (!ExplainsAsItStands(text, markers))
        Compile(text, markers);
}

bool StatementGuard::ExplainsAsItStands(const QByteArray& text, int markers)
{
    constexpr int kPlainExplain = 1; // 2 is EXPLAIN QUERY PLAN
    try {
        return sqlite3_stmt_isexplain(Compile(QByteArrayLiteral("EXPLAIN ") + text, markers).get()) == kPlainExplain;
    } catch (const rtl::EDatabaseError&) {
        return false;
    }
}

std::shared_ptr<sqlite3_stmt> StatementGuard::Compile(const QByteArray& text, int markers)
{
    const char* const end = text.constData() + text.size();
    denied_ = false;
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        if (denied_)
            Refuse(kReadOnly);
        throw rtl::EDatabaseError(StorageFault(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))));
    }
    if (!statement)
        Refuse("La consulta está vacía");
    // What follows the statement may only be blanks, comments and empty statements.
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        const int more = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &next, &after);
        const Statement second(next);
        if (more != SQLITE_OK || second)
            Refuse(kOneStatement);
        if (after == tail)
            break;
        tail = after;
    }
    if (!sqlite3_stmt_readonly(statement.get()))
        Refuse(kReadOnly);
    const int parameters = sqlite3_bind_parameter_count(statement.get());
    if (parameters != markers)
        Refuse(kMarkers);
    for (int i = 1; i <= parameters; ++i)
        if (sqlite3_bind_parameter_name(statement.get(), i)) // only bare '?' markers are ours
            Refuse(kMarkers);
    return std::shared_ptr<sqlite3_stmt>(statement.release(), sqlite3_finalize);
}

QString StatementGuard::Fault() const
{
    const int code = sqlite3_extended_errcode(db_);
    if (timedOut_)
        return QStringLiteral("La consulta superó el tiempo máximo de %1 segundos").arg(limits_.seconds);
    if ((code & 0xff) == SQLITE_TOOBIG)
        return TooManyBytes();
    if (denied_)
        return QString::fromUtf8(kReadOnly);
    return StorageFault(code, QString::fromUtf8(sqlite3_errmsg(db_)));
}

QString StatementGuard::TooManyRows() const
{
    return QStringLiteral("La respuesta supera el máximo de %1 registros").arg(limits_.rows);
}

QString StatementGuard::TooManyBytes() const
{
    return QStringLiteral("La respuesta supera el máximo de %1 bytes").arg(limits_.bytes);
}

bool StatementGuard::Allows(int action, const char* a, const char* b, const char* db) const
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: return true;
    case SQLITE_READ:
        // A common table expression has no database; a table must be one of the schema's.
        return !db || (sqlite3_stricmp(db, "main") == 0 && FindTable(QString::fromUtf8(a)));
    case SQLITE_FUNCTION: return IsReadingFunction(b);
    default: return false;
    }
}

int StatementGuard::Authorize(void* slot, int action, const char* a, const char* b, const char* db, const char*)
{
    StatementGuard* guard = static_cast<GuardSlot*>(slot)->active;
    if (!guard || guard->Allows(action, a, b, db))
        return SQLITE_OK;
    guard->denied_ = true;
    return SQLITE_DENY;
}

int StatementGuard::Progress(void* self)
{
    auto* guard = static_cast<StatementGuard*>(self);
    if (!guard->deadline_.hasExpired())
        return 0;
    guard->timedOut_ = true;
    return 1;
}

} // namespace appserver
