/*
 * Turns a storage failure into the sentence the user reads. Qt errors are first reduced to a
 * result code and a text, then take the same path as codes that come straight from SQLite: the
 * duplicate-key check, then the table of causes, then the engine's own text.
 */
#include "suite/appserver/StorageFault.h"

#include <QSqlError>
#include <sqlite3.h>

namespace appserver {

namespace {

struct Cause {
    int code;
    const char* text;
};

// Primary codes; the extended ones carry them in their low byte.
constexpr Cause kCauses[] = {
    {SQLITE_BUSY, "la base de datos está ocupada por otro usuario; intente de nuevo"},
    {SQLITE_LOCKED, "la base de datos está ocupada por otro usuario; intente de nuevo"},
    {SQLITE_READONLY, "la base de datos es de sólo lectura"},
    {SQLITE_PERM, "no hay permiso para usar la base de datos"},
    {SQLITE_IOERR, "falló la lectura o escritura del disco"},
    {SQLITE_CORRUPT, "la base de datos está dañada"},
    {SQLITE_NOTADB, "la base de datos está dañada"},
    {SQLITE_FULL, "la base de datos o el disco están llenos"},
    {SQLITE_CANTOPEN, "no se pudo abrir el archivo de la base de datos"},
};

// Needs the extended code: a bare SQLITE_CONSTRAINT (19) matches neither value and ends as the
// engine's text.
bool IsDuplicateKey(int code) { return code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE; }

QString CauseOf(int code, const QString& engineText)
{
    // The mask drops the extended part: SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xff = 5, which is
    // SQLITE_BUSY.
    for (const Cause& c : kCauses)
        if ((code & 0xff) == c.code)
            return QString::fromUtf8(c.text);
    return engineText;
}

int CodeOf(const QSqlError& error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // An empty or non-numeric native code becomes SQLITE_ERROR, which has no row in kCauses, so
    // the error's own text is shown.
    return numeric ? code : SQLITE_ERROR;
}

QString TextOf(const QSqlError& error) { return error.databaseText().isEmpty() ? error.driverText() : error.databaseText(); }

} // namespace

QString StorageFault(int code, const QString& engineText)
{
    if (IsDuplicateKey(code))
        return QStringLiteral("Ya existe un registro con la misma llave");
    return QStringLiteral("Error de la base de datos: %1").arg(CauseOf(code, engineText));
}

QString StorageFault(const QSqlError& error) { return StorageFault(CodeOf(error), TextOf(error)); }

// Skips the duplicate-key check and the prefix, since the caller supplies the sentence around the
// cause.
QString StorageCause(const QSqlError& error) { return CauseOf(CodeOf(error), TextOf(error)); }

} // namespace appserver
