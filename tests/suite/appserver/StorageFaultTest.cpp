// The storage's faults as a person reads them: the cause in Spanish, whether the
// engine gives its primary code or an extended one.
#include "suite/appserver/StorageFault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(StorageFault, NamesTheCauseInSpanishForPrimaryAndExtendedCodes)
{
    struct Case {
        int code;
        const char* message;
    };
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_IOERR_WRITE is 778,
    // and 778 & 255 gives 10, SQLITE_IOERR. The constraint codes need the whole value, since
    // SQLITE_CONSTRAINT_PRIMARYKEY has a message of its own while SQLITE_CONSTRAINT_NOTNULL shows
    // the engine's text.
    const Case cases[] = {
        {SQLITE_FULL, "Error de la base de datos: la base de datos o el disco están llenos"},
        {SQLITE_IOERR_WRITE, "Error de la base de datos: falló la lectura o escritura del disco"},
        {SQLITE_BUSY_SNAPSHOT,
         "Error de la base de datos: la base de datos está ocupada por otro usuario; intente de nuevo"},
        {SQLITE_READONLY_DBMOVED, "Error de la base de datos: la base de datos es de sólo lectura"},
        {SQLITE_CORRUPT, "Error de la base de datos: la base de datos está dañada"},
        {SQLITE_NOTADB, "Error de la base de datos: la base de datos está dañada"},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "Ya existe un registro con la misma llave"},
        {SQLITE_CONSTRAINT_NOTNULL, "Error de la base de datos: texto del motor"},
        {SQLITE_ERROR, "Error de la base de datos: texto del motor"},
    };
    // The same engine text goes with all the codes, so it shows up only in the messages that pass
    // it on.
    for (const Case& c : cases)
        EXPECT_EQ(appserver::StorageFault(c.code, QStringLiteral("texto del motor")), QString::fromUtf8(c.message))
            << c.code;
}

} // namespace
