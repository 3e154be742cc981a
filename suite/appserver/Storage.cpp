#include "suite/appserver/Storage.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Demo.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/StorageFault.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace appserver {

namespace {

// Enough for every statement a session uses; a client that keeps inventing new
// texts only costs their preparation again.
constexpr qsizetype kStatementLimit = 512;

// Qt keeps connections by name in one process-wide list, and adding a name again replaces the
// earlier connection; the counter gives each Storage its own.
QString NextConnectionName()
{
    static int count = 0;
    return QStringLiteral("appserver-%1").arg(++count);
}

// Called before a connection is registered, so a refused protocol leaves nothing to undo. Blanks
// around the name and letter case do not matter: " SQLite " is accepted.
QString DriverFor(const QString& protocol)
{
    const QString p = protocol.trimmed();
    if (p.isEmpty() || p.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("QSQLITE");
    throw rtl::EDatabaseError(QStringLiteral("Protocolo no soportado: %1").arg(protocol));
}

void RunPlain(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw rtl::EDatabaseError(StorageFault(q.lastError()));
}

// A folder that is already there is only looked at: making it costs a failing call.
void EnsureFolderOf(const QString& file)
{
    const QDir folder = QFileInfo(file).absoluteDir();
    if (!folder.exists())
        folder.mkpath(QStringLiteral("."));
}

sqlite3* HandleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        throw rtl::EDatabaseError(QStringLiteral("La conexión no es de SQLite"));
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.data());
    if (!raw)
        throw rtl::EDatabaseError(QStringLiteral("La conexión no es de SQLite"));
    return raw;
}

} // namespace

Storage::Storage(const StorageSettings& settings)
{
    const QString driver = DriverFor(settings.protocol);
    if (settings.alias.trimmed().isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("Falta el alias de la base de datos"));
    EnsureFolderOf(settings.alias);
    connectionName_ = NextConnectionName();
    db_ = QSqlDatabase::addDatabase(driver, connectionName_);
    db_.setDatabaseName(settings.alias);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings.busyMilliseconds));
    limits_ = settings.limits;
    try {
        if (!db_.open())
            throw rtl::EDatabaseError(QStringLiteral("No se pudo abrir la base de datos %1: %2")
                                          .arg(settings.alias, StorageCause(db_.lastError())));
        Configure();
        CreateMissingTables(settings.seedDemo);
    } catch (...) {
        Close();
        throw;
    }
}

Storage::~Storage() { Close(); }

// Readers must not wait for a writer: the write-ahead journal where the file and its
// file system allow it; where they do not (a read-only file, no shared memory) SQLite
// keeps the rollback journal, and the database still works.
void Storage::Configure()
{
    handle_ = HandleOf(db_);
    StatementGuard::Harden(handle_);
    StatementGuard::Watch(handle_, guard_);
    QSqlQuery wal(db_);
    wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

void Storage::Close()
{
    handle_ = nullptr;
    statements_.clear();
    compiled_.clear(); // the engine closes a connection only when its statements are gone
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    if (!connectionName_.isEmpty())
        QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

void Storage::CreateMissingTables(bool seedDemo)
{
    const auto missing = [](const auto& present) {
        std::vector<const TableSpec*> tables;
        for (const TableSpec& t : Schema())
            if (!present(t.name))
                tables.push_back(&t);
        return tables;
    };
    // The schema the engine read on opening answers for a complete database.
    if (missing([this](const QString& name) { return HasTable(name); }).empty())
        return; // an existing database is only read here, so a read-only file opens
    // Another server may be creating the same file: take the write lock first and
    // look again, in the file itself (what the engine read before the lock may be old).
    RunPlain(db_, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const QStringList present = db_.tables();
        const auto tables = missing([&present](const QString& name) { return present.contains(name, Qt::CaseInsensitive); });
        const bool fresh = std::any_of(tables.begin(), tables.end(),
                                       [](const TableSpec* t) { return t->name == QLatin1String("GN_EMPRE"); });
        for (const TableSpec* t : tables)
            RunPlain(db_, t->CreateStatement());
        if (fresh && seedDemo)
            SeedDemo(*this);
        RunPlain(db_, QStringLiteral("COMMIT"));
    } catch (...) {
        Rollback();
        throw;
    }
}

// The engine holds the schema it has read: asking it compiles no statement. A view of
// the same name is not the table, and a file that is no database has none.
bool Storage::HasTable(const QString& name) const
{
    return sqlite3_table_column_metadata(handle_, nullptr, name.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr)
           == SQLITE_OK;
}

std::shared_ptr<QSqlQuery> Storage::Prepared(const QString& sql)
{
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return *it;
    auto query = std::make_shared<QSqlQuery>(db_);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw rtl::EDatabaseError(StorageFault(query->lastError()));
    if (statements_.size() >= kStatementLimit)
        statements_.clear();
    statements_.insert(sql, query);
    return query;
}

std::shared_ptr<sqlite3_stmt> Storage::Compiled(const QString& sql)
{
    auto it = compiled_.find(sql);
    if (it != compiled_.end())
        return *it;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(handle_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    std::shared_ptr<sqlite3_stmt> statement(raw, sqlite3_finalize);
    if (rc != SQLITE_OK)
        throw rtl::EDatabaseError(
            StorageFault(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_))));
    Keep(sql, statement);
    return statement;
}

void Storage::Keep(const QString& sql, std::shared_ptr<sqlite3_stmt> statement)
{
    if (compiled_.contains(sql))
        return;
    if (compiled_.size() >= kStatementLimit)
        compiled_.clear();
    compiled_.insert(sql, std::move(statement));
}

void Storage::Run(QSqlQuery& query)
{
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        throw rtl::EDatabaseError(StorageFault(error));
    }
}

int Storage::Run(const QString& sql, const QVariantList& values)
{
    const std::shared_ptr<QSqlQuery> q = Prepared(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q->bindValue(static_cast<int>(i), values[i]);
    Run(*q);
    const int written = q->numRowsAffected();
    q->finish();
    return written;
}

// IMMEDIATE takes the write lock now instead of at the first write, so a clash with another writer
// shows up here, before any work is done.
void Storage::Begin() { RunPlain(db_, QStringLiteral("BEGIN IMMEDIATE")); }

void Storage::Commit() { RunPlain(db_, QStringLiteral("COMMIT")); }

// The outcome is ignored so that a failed rollback cannot hide the error that led to it.
void Storage::Rollback() noexcept
{
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
}

// Both forms hold exactly one placeholder, so callers bind the same way. julianday makes a stamp
// with ".000" equal to one without milliseconds. Neither form matches a null.
QString Storage::Equals(const ColumnSpec& column)
{
    if (column.type == remote::FieldType::DateTime)
        return QStringLiteral("julianday(%1) = julianday(?)").arg(column.name);
    return QStringLiteral("%1 = ?").arg(column.name);
}

} // namespace appserver
