#pragma once
// The database behind one server object: its own connection, the schema created on
// first use, and every statement prepared once and kept for reuse.

#include "suite/appserver/StorageSettings.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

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

    // The statement compiled once; later calls with the same text reuse it.
    QSqlQuery& Prepared(const QString& sql);
    // Runs a prepared statement; a failure raises rtl::EDatabaseError with the
    // storage's reason.
    void Run(QSqlQuery& query);
    // Runs `sql` with `values` bound in order; answers the number of rows it wrote.
    int Run(const QString& sql, const QVariantList& values);

    void Begin();
    void Commit();
    void Rollback() noexcept;

    // The condition that a column holds the bound value (date-times compare by
    // their instant, whatever text a tool stored them with).
    static QString Equals(const ColumnSpec& column);

private:
    void CreateMissingTables(bool seedDemo);
    void Close();

    QString connectionName_;
    QSqlDatabase db_;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
};

} // namespace appserver
