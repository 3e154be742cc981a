/*
 * Owns one SQLite connection and the statements prepared on it. The constructor opens the file,
 * creates what the schema lists and the file lacks, and may seed the demo, all before the object
 * can be used. Statements are cached by their text and shared by every caller of Prepared, so a
 * caller should finish one use before asking for the next. Failures of the database become
 * rtl::EDatabaseError, except in Rollback, which stays silent.
 */
#include "suite/appserver/Storage.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Demo.h"
#include "suite/appserver/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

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

// A duplicate key gets a message fit for the user; other errors pass on the database's text, or
// the driver's when that is empty.
QString Reason(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("1555") || code == QLatin1String("2067")) // primary key, unique
        return QStringLiteral("Ya existe un registro con la misma llave");
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return QStringLiteral("Error de la base de datos: %1").arg(text);
}

void RunPlain(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw rtl::EDatabaseError(Reason(q.lastError()));
}

} // namespace

Storage::Storage(const StorageSettings& settings)
{
    const QString driver = DriverFor(settings.protocol);
    if (settings.alias.trimmed().isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("Falta el alias de la base de datos"));
    // SQLite creates a missing file but not a missing folder.
    QFileInfo(settings.alias).absoluteDir().mkpath(QStringLiteral("."));
    connectionName_ = NextConnectionName();
    db_ = QSqlDatabase::addDatabase(driver, connectionName_);
    db_.setDatabaseName(settings.alias);
    try {
        if (!db_.open())
            throw rtl::EDatabaseError(QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(settings.alias, db_.lastError().text()));
        CreateMissingTables(settings.seedDemo);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection must be
        // released here.
        Close();
        throw;
    }
}

Storage::~Storage() { Close(); }

// The order matters: removeDatabase expects no query or handle to be using the connection, so the
// statements go first, then db_ is reset. Clearing the name makes a second call do nothing.
void Storage::Close()
{
    statements_.clear();
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    if (!connectionName_.isEmpty())
        QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

void Storage::CreateMissingTables(bool seedDemo)
{
    const auto missing = [this] {
        const QStringList present = db_.tables();
        std::vector<const TableSpec*> tables;
        for (const TableSpec& t : Schema())
            if (!present.contains(t.name, Qt::CaseInsensitive))
                tables.push_back(&t);
        return tables;
    };
    if (missing().empty())
        return; // an existing database is only read here, so a read-only file opens
    // Another server may be creating the same file: take the write lock first and
    // look again.
    RunPlain(db_, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const auto tables = missing();
        // Only a database that lacked GN_EMPRE counts as new. One that merely misses GN_NOTAS gets
        // that table and no demo rows.
        const bool fresh = std::any_of(tables.begin(), tables.end(),
                                       [](const TableSpec* t) { return t->name == QLatin1String("GN_EMPRE"); });
        for (const TableSpec* t : tables)
            RunPlain(db_, t->CreateStatement());
        // Seeding runs inside the same transaction, so a failure in it also undoes the new tables.
        if (fresh && seedDemo)
            SeedDemo(*this);
        RunPlain(db_, QStringLiteral("COMMIT"));
    } catch (...) {
        Rollback();
        throw;
    }
}

// The reference lasts until a new text finds the cache full and clears it. The same text gives the
// same query object, so running it again discards rows still being read. A statement that fails to
// prepare is not kept.
QSqlQuery& Storage::Prepared(const QString& sql)
{
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return **it;
    if (statements_.size() >= kStatementLimit)
        statements_.clear();
    auto query = std::make_shared<QSqlQuery>(db_);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw rtl::EDatabaseError(Reason(query->lastError()));
    return **statements_.insert(sql, std::move(query));
}

void Storage::Run(QSqlQuery& query)
{
    if (!query.exec()) {
        // Copied first because finish() clears the error; finishing leaves the cached query ready
        // for its next use.
        const QSqlError error = query.lastError();
        query.finish();
        throw rtl::EDatabaseError(Reason(error));
    }
}

// Needs one value for each placeholder, in order. The row count is read before finish(), since an
// inactive query answers -1.
int Storage::Run(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = Prepared(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(static_cast<int>(i), values[i]);
    Run(q);
    const int written = q.numRowsAffected();
    q.finish();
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
