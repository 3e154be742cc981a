#pragma once
// What the user reads when the storage fails: the cause in Spanish for the faults a
// person can act on (full, busy, read-only, damaged, disk), the engine's own text
// otherwise.

#include <QString>

class QSqlError;

namespace appserver {

// `code` is SQLite's result code, extended or primary.
QString StorageFault(int code, const QString& engineText);
QString StorageFault(const QSqlError& error);
// The cause alone, for a message of its own ("No se pudo abrir la base de datos ...").
QString StorageCause(const QSqlError& error);

} // namespace appserver
