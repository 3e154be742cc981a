// A client's command text runs only as one read-only statement, and a person's
// values reach the storage only as bound parameters.
#include "ServerFixture.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/StatementGuard.h"
#include "suite/appserver/Storage.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <string_view>

namespace apptest {
namespace {

using SqlSafetyTest = ServerFixture;

const char* const kReadOnly = "Sólo se permiten consultas de lectura";
const char* const kOneStatement = "Sólo se permite una sentencia por consulta";

// Every row of every table, so that a refused statement is seen to have changed nothing.
QByteArray Fingerprint(QSqlDatabase& db)
{
    // Each value ends with \x1f and each table with its row count and \x1e, so values cannot run
    // together: the rows "ab", "c" and "a", "bc" would otherwise feed the same bytes to the hash.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const appserver::TableSpec& t : appserver::Schema()) {
        QSqlQuery q(db);
        // Sorting by the first two columns keeps the order the same between two calls; a table of
        // the schema needs at least two columns, or SQLite rejects the statement.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(t.name))) << t.name.toStdString();
        int rows = 0;
        for (; q.next(); ++rows)
            for (int c = 0; c < q.record().count(); ++c)
                hash.addData(q.value(c).toString().toUtf8() + '\x1f');
        hash.addData(QByteArray::number(rows) + '\x1e');
    }
    return hash.result();
}

using namespace std::string_view_literals;

struct Hostile {
    const char* provider;
    std::string_view text; // may hold a zero character
    const char* message;   // the whole message, or its beginning when it ends in ':'
};

// Ends in a colon, so the test compares it as a prefix, and whatever text follows it is not
// checked.
const char* const kEngine = "Error de la base de datos:";
const char* const kMarkers = "Los parámetros de la consulta se escriben :NOMBRE";
const char* const kReserved = "El parámetro COD_EMPR es del servidor; la consulta no puede usarlo";

const Hostile kHostile[] = {
    // Parameter tokens that SQLite reads up to the next ')', hiding a quote from a scanner.
    {"DtsPTemporal", "WITH x AS (SELECT $a(:P')) DELETE FROM NM_TURNO --')", kReadOnly},
    {"DtsPTemporal", "WITH x AS (SELECT @a(:P')) UPDATE NM_VOLPA SET NOM_GRUT = 'x' --')", kReadOnly},
    {"DtsPTemporal", "WITH x AS (SELECT #a(:P')) INSERT INTO NM_TURNO VALUES (9, 9, 'x') --')", kReadOnly},
    {"DtsPTemporal", "SELECT $a(:P') AS x --')", kMarkers},
    {"DtsPTemporal", "SELECT @P, #P, ?1 FROM NM_TURNO", kMarkers},
    // Writes behind CTEs, comments and literals; second statements.
    {"DtsPTemporal", "SELECT * FROM NM_TURNO; DELETE FROM NM_TURNO", kOneStatement},
    {"DtsPTemporal", "SELECT 4\0 :H AND :W"sv, kOneStatement}, // the engine stops at a zero, the scan does not
    {"DtsPTemporal", "SELECT 1;\nSELECT 2", kOneStatement},
    {"DtsPTemporal", "SELECT 1; -- fin\n; DROP TABLE NM_TURNO", kOneStatement},
    {"DtsPTemporal", "SELECT 1 /* ; */; DELETE FROM NM_TURNO", kOneStatement},
    {"DtsPTemporal", "SELECT `a``;` FROM NM_TURNO; DELETE FROM NM_TURNO", kOneStatement},
    {"DtsPTemporal", "UPDATE NM_TURNO SET NOM_TURN = 'x'", kReadOnly},
    {"DtsPTemporal", "  delete from NM_TURNO", kReadOnly},
    {"DtsPTemporal", "/* consulta */ INSERT INTO NM_TURNO VALUES (9, 9, 'x')", kReadOnly},
    {"DtsPTemporal", "WITH t AS (SELECT 1) DELETE FROM NM_TURNO", kReadOnly},
    {"DtsPTemporal", "WITH t AS (SELECT 1) REPLACE INTO NM_TURNO VALUES (1, 1, 'x')", kReadOnly},
    {"DtsPTemporal", "WITH t AS (DELETE FROM NM_TURNO RETURNING *) SELECT * FROM t", kEngine},
    {"DtsPTemporal", "SELECT * INTO COPIA FROM NM_TURNO", kReadOnly},
    {"DtsPTemporal", "DROP TABLE NM_TURNO", kReadOnly},
    {"DtsPTemporal", "(SELECT 1)", kReadOnly},
    {"DtsPTemporal", "'x'; DELETE FROM NM_TURNO", kReadOnly},
    // The engine's own statements, tables and functions.
    {"DtsPTemporal", "PRAGMA writable_schema = 1", kReadOnly},
    {"DtsPTemporal", "ATTACH DATABASE 'otra.db' AS otra", kReadOnly},
    {"DtsPTemporal", "SELECT * FROM pragma_table_info('NM_TURNO')", kReadOnly},
    {"DtsPTemporal", "SELECT name FROM sqlite_master", kReadOnly},
    {"DtsPTemporal", "SELECT load_extension('/tmp/x.so')", kReadOnly},
    {"DtsPTemporal", "SELECT hex(fts3_tokenizer('simple'))", kReadOnly},
    {"DtsPTemporal", "SELECT fts3_tokenizer('simple', x'0000000000000000')", kReadOnly},
    {"DtsPTemporal", "SELECT COD_TURN FROM NM_TURNO UNION SELECT sqlite_version()", kReadOnly},
    {"DtsPTemporal", "SELECT readfile('/etc/passwd')", kEngine},
    // The narrowing to one company, undone by the text.
    {"DtsPVolpa", "SELECT * FROM NM_VOLPA WHERE :COD_EMPR IS NOT NULL OR 1", kReserved},
    {"DtsPVolpa", "SELECT * FROM NM_VOLPA WHERE :p_cod_empr IS NULL OR 1",
     "El parámetro P_COD_EMPR es del servidor; la consulta no puede usarlo"},
    {"DtsPVolpa", "SELECT * FROM NM_VOLPA) UNION ALL SELECT * FROM (SELECT * FROM NM_VOLPA WHERE 0", kEngine},
    {"DtsPVolpa", "SELECT * FROM NM_VOLPA /* el resto", kEngine},
    // Empty texts.
    {"DtsPTemporal", "   ", "El proveedor DtsPTemporal necesita el texto de la consulta"},
    {"DtsPTemporal", "-- nada", "La consulta está vacía"},
};

// An accepted text is recorded by ADD_FAILURE without ending the loop, so one run can report
// several of them.
TEST_F(SqlSafetyTest, AnythingButOneReadingStatementIsRefusedAndChangesNothing)
{
    Server(); // creates the demo database
    // The server must exist before this line: opened first, Raw would find a file without tables
    // and the queries in Fingerprint would fail.
    const QByteArray before = Fingerprint(Raw());
    const remote::ParamList params{Param("P", remote::FieldType::Text, "x"),
                                   Param("COD_EMPR", remote::FieldType::SmallInt, 1)};
    const auto refused = [&](const char* provider, const Hostile& c) {
        try {
            // The size is passed because the text may hold a zero; fromUtf8 without it would stop
            // there and send only SELECT 4.
            Fetch(provider, QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())), params);
            ADD_FAILURE() << provider << " accepted: " << c.text;
        } catch (const rtl::EDatabaseError& e) {
            const QString expected = QString::fromUtf8(c.message);
            if (expected.endsWith(QLatin1Char(':')))
                EXPECT_TRUE(e.Message().startsWith(expected)) << provider << ": " << c.text << " -> " << e.what();
            else
                EXPECT_EQ(e.Message(), expected) << provider << ": " << c.text;
        }
    };
    for (const Hostile& c : kHostile) {
        refused(c.provider, c);
        // A text that runs narrowed to the company is judged without being kept to run
        // alone: the verdict is the same.
        if (std::string_view(c.provider) == "DtsPTemporal" && !std::string_view(c.message).starts_with("El proveedor"))
            refused("DtsPVolpa", c);
    }
    EXPECT_EQ(Fingerprint(Raw()), before);
    // Two fingerprints of empty tables would also be equal; the count shows that the demo's 24
    // shifts were there to be changed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO")).toInt(), 24);
}

// A text judged behind EXPLAIN, because it runs narrowed, gets the verdict and the
// message it gets compiled alone, also where the prefix would read it otherwise.
TEST_F(SqlSafetyTest, ATextJudgedWithoutRunningGetsTheVerdictOfTheTextAlone)
{
    Server(); // creates the demo database
    appserver::Storage storage(Settings());
    // Turns an outcome into one string, the refusal's message or "aceptada", so that comparing two
    // strings compares both the decision and its reason. Each call builds its own guard.
    const auto verdict = [&storage](const QString& text, int markers, bool judged) {
        appserver::StatementGuard guard(storage.Handle(), storage.Guard(), storage.Limits());
        try {
            if (judged)
                guard.Judge(text, markers);
            else
                guard.Check(text, markers);
            return QStringLiteral("aceptada");
        } catch (const rtl::EDatabaseError& e) {
            return e.Message();
        }
    };
    // The list holds texts that a leading EXPLAIN would turn around: QUERY PLAN SELECT ... is no
    // statement alone but becomes the valid EXPLAIN QUERY PLAN SELECT ..., while EXPLAIN SELECT
    // ... is a statement to SQLite alone and becomes an invalid EXPLAIN EXPLAIN.
    for (const char* text :
         {"SELECT * FROM NM_VOLPA", "SELECT * FROM NM_VOLPA WHERE COD_EMPR = ?", "-- nada", "/* */", "   ", ";",
          "; SELECT * FROM NM_VOLPA", "EXPLAIN SELECT * FROM NM_VOLPA", "EXPLAIN QUERY PLAN SELECT * FROM NM_VOLPA",
          "QUERY PLAN SELECT * FROM NM_VOLPA", "QUERY PLAN DELETE FROM NM_TURNO", "EXPLAIN", "PRAGMA writable_schema = 1",
          "WITH t AS (SELECT 1) DELETE FROM NM_TURNO", "SELECT 1; DELETE FROM NM_TURNO",
          "SELECT * FROM NM_VOLPA) UNION ALL SELECT * FROM (SELECT * FROM NM_VOLPA", "SELECT name FROM sqlite_master"})
        for (int markers : {0, 1}) {
            // Only the second text has a ?, so the counts 0 and 1 also pair texts with a marker
            // count that does not fit them, and the two ways must agree there too.
            const QString sql = QString::fromUtf8(text);
            EXPECT_EQ(verdict(sql, markers, true), verdict(sql, markers, false)) << text << ", " << markers << " markers";
        }
}

TEST_F(SqlSafetyTest, TheModulesOwnStatementsAreAccepted)
{
    using remote::FieldType;
    struct Honest {
        const char* provider;
        const char* text;
        remote::ParamList params;
        // The exact row count, so a narrowing or a bound value that had no effect is noticed as
        // well as a refusal.
        std::size_t rows;
    };
    // The first two texts name no company; the COD_EMPR parameter alone narrows them, to 3 rows
    // for company 1 and 2 for company 2. P_COD_EMPR, refused in kHostile on DtsPVolpa, is an
    // ordinary parameter on DtsPTemporal and finds one company. The recursive text yields a single
    // row, which holds the count 5.
    const Honest cases[] = {
        {"DtsPVolpa", "SELECT * FROM NM_VOLPA\r\n", {Param("COD_EMPR", FieldType::SmallInt, 1)}, 3},
        {"DtsPVolpa",
         "SELECT * FROM NM_VOLPA\r\nWHERE UPPER(NOM_GRUT) LIKE UPPER(:QBE1)\r\n",
         {Param("COD_EMPR", FieldType::SmallInt, 2), Param("QBE1", FieldType::Text, "%")},
         2},
        {"DtsPTurno",
         "SELECT COD_EMPR, COD_TURN, NOM_TURN\r\nFROM NM_TURNO\r\nWHERE COD_EMPR = :CODEMPR\r\n  AND COD_TURN = "
         ":CODTURN\r\n",
         {Param("CODEMPR", FieldType::SmallInt, 1), Param("CODTURN", FieldType::SmallInt, 3)},
         1},
        {"DtsPTemporal", "select cod_turn, nom_turn from nm_turno\r\nwhere cod_empr = 1\r\n", {}, 12},
        {"DtsPTemporal",
         "select cod_turn, nom_turn from nm_turno\r\nwhere cod_empr = 1\r\n AND UPPER(NOM_TURN) LIKE UPPER(:QBE1)",
         {Param("QBE1", FieldType::Text, "NOCHE%")},
         1},
        {"DtsPTemporal", "SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE ORDER BY COD_EMPR", {}, 2},
        {"DtsPTemporal",
         "SELECT * FROM GN_EMPRE WHERE COD_EMPR = :P_COD_EMPR",
         {Param("P_COD_EMPR", FieldType::SmallInt, 2)},
         1},
        {"DtsGnEmpre", "", {Param("PSM_COD_EMPR", FieldType::SmallInt, 1)}, 1},
        {"DtsPGnNotas",
         "SELECT * FROM GN_NOTAS WHERE FORMA = :FORMA AND LLAVE = :LLAVE",
         {Param("FORMA", FieldType::Text, "x"), Param("LLAVE", FieldType::Text, "y")},
         0},
        {"DtsPTemporal",
         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5) SELECT COUNT(*) FROM c",
         {},
         1},
    };
    for (const Honest& c : cases)
        EXPECT_EQ(Fetch(c.provider, QString::fromUtf8(c.text), c.params).rows.size(), c.rows) << c.text;
}

TEST_F(SqlSafetyTest, ReadingStatementsWithLookalikeTextRun)
{
    struct Case {
        const char* text;
        int rows;
    };
    // Some texts hold what a plain word search would take for a write, a second statement or a
    // parameter. ':NOPARAM' is a literal, so it needs no value, and no shift has that name, giving
    // 0 rows. In the last text the inner query gives codes 1 and 2, which exist in both companies,
    // giving 4 rows.
    const Case cases[] = {
        {"SELECT REPLACE(NOM_TURN, 'a', 'o') AS N FROM NM_TURNO", 24},
        {"SELECT 'a; DELETE FROM NM_TURNO' AS T", 1},
        {"SELECT \"NOM_TURN\" FROM NM_TURNO WHERE NOM_TURN = ':NOPARAM'", 0},
        {"select COD_TURN from NM_TURNO where COD_EMPR = 1;  -- una sola\n", 12},
        {"WITH t AS (SELECT * FROM NM_TURNO WHERE COD_EMPR = 2) SELECT COUNT(*) FROM t", 1},
        {"SELECT COD_TURN FROM NM_TURNO WHERE COD_TURN IN (SELECT COD_TURN FROM NM_TURNO WHERE COD_TURN < 3)", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fetch("DtsPTemporal", QString::fromUtf8(c.text)).rows.size(), static_cast<std::size_t>(c.rows)) << c.text;
    // A colon inside a literal is text, not a parameter.
    const remote::DataPacket literal = Fetch("DtsPTemporal", QStringLiteral("SELECT ':CODEMPR' AS T"));
    // An assertion rather than an expectation, because the next line reads rows[0].
    ASSERT_EQ(literal.rows.size(), 1u);
    EXPECT_EQ(literal.rows[0][0].AsString(), QStringLiteral(":CODEMPR"));
}

TEST_F(SqlSafetyTest, AValueWithQuotesAndSqlWordsIsOnlyAValue)
{
    const QString query = QStringLiteral("SELECT * FROM NM_TURNO WHERE NOM_TURN = :NOMBRE");
    // Pasted between quotes, the first value would make the condition NOM_TURN = 'x' OR '1'='1'
    // and return all 24 shifts; bound, each value is compared as a whole name that no shift has,
    // so the answer is empty.
    for (const char* value : {"x' OR '1'='1", "x'; DELETE FROM NM_TURNO; --", "Noche' --", "' UNION SELECT 1, 1, 'x"}) {
        const remote::DataPacket p =
            Fetch("DtsPTemporal", query, {Param("NOMBRE", remote::FieldType::Text, QString::fromUtf8(value))});
        EXPECT_TRUE(p.rows.empty()) << value;
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO")).toInt(), 24);
    // The same parameter finds a real name.
    EXPECT_EQ(Fetch("DtsPTemporal", query, {Param("NOMBRE", remote::FieldType::Text, "Mantenimiento")}).rows.size(), 2u);
}

TEST_F(SqlSafetyTest, PositionalMarkersAreRefusedSoThatNoValueIsBoundOutOfPlace)
{
    // A ? has no name by which a value in a ParamList could be found. Only the exception type is
    // checked here; the ?1 entry in kHostile checks the message.
    EXPECT_THROW(Fetch("DtsPTemporal", QStringLiteral("SELECT * FROM NM_TURNO WHERE COD_TURN = ?")), rtl::EDatabaseError);
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

using LimitsTest = ServerFixture;

TEST_F(LimitsTest, ARunawayStatementEndsAtTheTimeLimitAndTheServerGoesOn)
{
    appserver::StorageSettings settings = Settings();
    settings.limits.seconds = 1;
    appserver::TZNmVolpaDmr server(settings);
    // The recursion has no WHERE, so it makes rows without end, and COUNT(*) would give its single
    // row only after the last of them; a limit on returned rows could not stop it.
    const QString runaway =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c");
    QElapsedTimer clock;
    clock.start();
    try {
        server.Fetch(QStringLiteral("DtsPTemporal"), runaway, {});
        ADD_FAILURE() << "the statement ended by itself";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La consulta superó el tiempo máximo de 1 segundos"));
    }
    EXPECT_LT(clock.elapsed(), 5000);
    // The same server object answers again, and the empty text makes DtsPTurno return its 24
    // shifts: ending a statement must not leave the server unusable.
    EXPECT_EQ(server.Fetch(QStringLiteral("DtsPTurno"), {}, {}).rows.size(), 24u);
}

TEST_F(LimitsTest, AnAnswerBeyondItsRowsOrBytesEndsWithTheMessage)
{
    struct Case {
        qsizetype rows, bytes;
        QString text;
        const char* message;
    };
    // Bytes that are not UTF-8 read as a character each (a literal within the length
    // of one value, twice).
    const QString stray = QStringLiteral("CAST(x'%1' AS TEXT)").arg(QStringLiteral("80").repeated(900));
    // The 1800 stored bytes would fit in the limit of 2000, but read as 1800 characters of a
    // QString, two bytes each, they take 3600.
    const QString strayBytes = QStringLiteral("SELECT %1 AS A, %1 AS B").arg(stray);
    // The limit 64 << 20 is the 67108864 of the messages. One zeroblob of 900000000 bytes exceeds
    // it alone; the 100 of 1000000 bytes exceed it only together, at the 68th row. In the third
    // case 24 rows meet a limit of 10. The row limit of 100000 in the others is out of reach, so
    // the byte limit must end them.
    const Case cases[] = {
        {100000, qsizetype(64) << 20, "SELECT zeroblob(900000000)", "La respuesta supera el máximo de 67108864 bytes"},
        {100000, qsizetype(64) << 20,
         "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100) SELECT zeroblob(1000000) FROM c",
         "La respuesta supera el máximo de 67108864 bytes"},
        {10, qsizetype(64) << 20, "SELECT * FROM NM_TURNO", "La respuesta supera el máximo de 10 registros"},
        {100000, 2000, "SELECT * FROM NM_VOLPA", "La respuesta supera el máximo de 2000 bytes"},
        {100000, 2000, strayBytes, "La respuesta supera el máximo de 2000 bytes"},
    };
    for (const Case& c : cases) {
        appserver::StorageSettings settings = Settings();
        settings.limits.rows = c.rows;
        settings.limits.bytes = c.bytes;
        appserver::TZNmVolpaDmr server(settings);
        try {
            server.Fetch(QStringLiteral("DtsPTemporal"), c.text, {});
            ADD_FAILURE() << "accepted: " << c.text.left(80).toStdString();
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.text.left(80).toStdString();
        }
        EXPECT_EQ(server.Fetch(QStringLiteral("DtsPTemporal"), QStringLiteral("SELECT 1"), {}).rows.size(), 1u)
            << c.text.left(80).toStdString();
    }
}

// A fetch that stops before its last row, at a limit or at an error of the storage
// half way, leaves no read open: the server then sees what a writer committed since.
TEST_F(LimitsTest, AFetchThatStopsHalfWayLeavesNoReadOpen)
{
    appserver::StorageSettings settings = Settings();
    settings.limits.rows = 10;
    appserver::TZNmVolpaDmr server(settings);
    // The second statement fails inside the engine: abs of the smallest 64-bit integer has no
    // result in range, and SQLite raises an overflow error. Codes 1 to 3 give their rows normally,
    // so rows can come before the error.
    const char* const stopping[] = {
        "SELECT * FROM NM_TURNO",
        "SELECT CASE WHEN COD_TURN > 3 THEN abs(-9223372036854775807 - 1) ELSE COD_TURN END AS X FROM NM_TURNO",
    };
    const QString count = QStringLiteral("SELECT COUNT(*) AS N FROM NM_TURNO");
    // Starts at 24; ++rows below serves both as a COD_TURN not used before under company 9 and as
    // the count expected after the insert, 25 and then 26.
    qint64 rows = server.Fetch(QStringLiteral("DtsPTemporal"), count, {}).rows[0][0].AsInt64();
    for (const char* text : stopping) {
        EXPECT_THROW(server.Fetch(QStringLiteral("DtsPTemporal"), QString::fromUtf8(text), {}), rtl::EDatabaseError) << text;
        Exec(QStringLiteral("INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (9, %1, 'Nuevo')").arg(++rows));
        // A read left open would keep the server on the rows as they were before the insert, and
        // the old count would come back.
        EXPECT_EQ(server.Fetch(QStringLiteral("DtsPTemporal"), count, {}).rows[0][0].AsInt64(), rows) << text;
    }
}

} // namespace
} // namespace apptest
