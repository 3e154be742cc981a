#pragma once
// The database behind one server object: its own connection, the schema created on
// first use, and every statement prepared once and kept for reuse.

#include "suite/appserver/StorageSettings.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace appserver {

struct ColumnSpec;

class Storage {
public:
    // Opens the storage the settings name, creating the tables (and the demo when
    // asked) in a database that lacks them. Raises rtl::EDatabaseError on failure,
    // "Protocolo no soportado: ..." for a protocol other than SQLite.
    explicit Storage(const StorageSettings& settings);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The statement compiled once; later calls with the same text reuse it. The
    // handle keeps the statement alive even when the cache lets it go.
    std::shared_ptr<QSqlQuery> Prepared(const QString& sql);
    // The same for the engine's own interface, which reads a row without a variant per
    // value. Raises rtl::EDatabaseError when the engine cannot compile the text.
    std::shared_ptr<sqlite3_stmt> Compiled(const QString& sql);
    // Keeps a statement prepared elsewhere on this connection as the one of its text.
    void Keep(const QString& sql, std::shared_ptr<sqlite3_stmt> statement);
    // Runs a prepared statement; a failure raises rtl::EDatabaseError with the
    // storage's reason.
    void Run(QSqlQuery& query);
    // Runs `sql` with `values` bound in order; answers the number of rows it wrote.
    int Run(const QString& sql, const QVariantList& values);

    // The connection's own handle, for what only the engine's interface offers.
    sqlite3* Handle() const { return handle_; }
    const StatementLimits& Limits() const { return limits_; }
    GuardSlot& Guard() { return guard_; }

    void Begin();
    void Commit();
    void Rollback() noexcept;

    // The condition that a column holds the bound value (date-times compare by
    // their instant, whatever text a tool stored them with).
    static QString Equals(const ColumnSpec& column);

private:
    void Configure();
    void CreateMissingTables(bool seedDemo);
    bool HasTable(const QString& name) const;
    void Close();

    QString connectionName_;
    QSqlDatabase db_;
    sqlite3* handle_ = nullptr;
    StatementLimits limits_;
    GuardSlot guard_;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    QHash<QString, std::shared_ptr<sqlite3_stmt>> compiled_;
};

} // namespace appserver
