// A client's command text runs only as one read-only statement, and a person's
// values reach the storage only as bound parameters.
#include "ServerFixture.h"

#include "platform/rtl/Exceptions.h"

namespace apptest {
namespace {

using SqlSafetyTest = ServerFixture;

// Kept as UTF-8 and converted with fromUtf8 before comparing, because of the accented letters.
const char* const kReadOnly = "Sólo se permiten consultas de lectura";
const char* const kOneStatement = "Sólo se permite una sentencia por consulta";

TEST_F(SqlSafetyTest, AnythingButOneReadingStatementIsRefusedAndChangesNothing)
{
    struct Case { const char* text; const char* message; };
    // The refused texts include a second statement after a comment, a write hidden behind blanks,
    // a comment or a WITH clause, and SELECT INTO, which starts like a query. The text starting
    // with a literal is refused as not reading, although it also holds two statements. Blank text
    // counts as no text at all, while a lone comment is an empty query, so their messages differ.
    const Case cases[] = {
        {"SELECT * FROM NM_TURNO; DELETE FROM NM_TURNO", kOneStatement},
        {"SELECT 1;\nSELECT 2", kOneStatement},
        {"SELECT 1; -- fin\n; DROP TABLE NM_TURNO", kOneStatement},
        {"UPDATE NM_TURNO SET NOM_TURN = 'x'", kReadOnly},
        {"  delete from NM_TURNO", kReadOnly},
        {"/* consulta */ INSERT INTO NM_TURNO VALUES (9, 9, 'x')", kReadOnly},
        {"WITH t AS (SELECT 1) DELETE FROM NM_TURNO", kReadOnly},
        {"WITH t AS (SELECT 1) REPLACE INTO NM_TURNO VALUES (1, 1, 'x')", kReadOnly},
        {"SELECT * INTO COPIA FROM NM_TURNO", kReadOnly},
        {"DROP TABLE NM_TURNO", kReadOnly},
        {"PRAGMA writable_schema = 1", kReadOnly},
        {"ATTACH DATABASE 'otra.db' AS otra", kReadOnly},
        {"(SELECT 1)", kReadOnly},
        {"'x'; DELETE FROM NM_TURNO", kReadOnly},
        {"   ", "El proveedor DtsPTemporal necesita el texto de la consulta"},
        {"-- nada", "La consulta está vacía"},
    };
    for (const Case& c : cases) {
        try {
            Fetch("DtsPTemporal", QString::fromUtf8(c.text));
            // ADD_FAILURE records the case and lets the loop go on, where FAIL would end the test
            // at the first one.
            ADD_FAILURE() << c.text;
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.text;
        }
    }
    // The demo has 12 shifts for each of two companies, so 24 means that nothing was deleted or
    // inserted.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO")).toInt(), 24);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO WHERE NOM_TURN = 'x'")).toInt(), 0);
}

TEST_F(SqlSafetyTest, ReadingStatementsWithLookalikeTextRun)
{
    struct Case { const char* text; int rows; };
    // Each text holds something a crude word search would refuse: REPLACE as a function, a
    // semicolon or DELETE inside a literal, or a closing semicolon followed by a comment. The last
    // one gives 4 rows, shifts 1 and 2 in both companies.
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
    // No parameter is supplied, so taking :CODEMPR for one would end in the missing value error
    // instead of a row.
    ASSERT_EQ(literal.rows.size(), 1u);
    EXPECT_EQ(literal.rows[0][0].AsString(), QStringLiteral(":CODEMPR"));
}

TEST_F(SqlSafetyTest, AValueWithQuotesAndSqlWordsIsOnlyAValue)
{
    const QString query = QStringLiteral("SELECT * FROM NM_TURNO WHERE NOM_TURN = :NOMBRE");
    // Pasted into the statement, these values would match every row, delete the table's rows,
    // comment out the closing quote or add a row of three columns. As bound values they are just
    // names that no shift has.
    for (const char* value : {"x' OR '1'='1", "x'; DELETE FROM NM_TURNO; --", "Noche' --", "' UNION SELECT 1, 1, 'x"}) {
        const remote::DataPacket p = Fetch("DtsPTemporal", query, {Param("NOMBRE", remote::FieldType::Text, QString::fromUtf8(value))});
        EXPECT_TRUE(p.rows.empty()) << value;
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO")).toInt(), 24);
    // The same parameter finds a real name.
    EXPECT_EQ(Fetch("DtsPTemporal", query, {Param("NOMBRE", remote::FieldType::Text, "Mantenimiento")}).rows.size(), 2u);
}

TEST_F(SqlSafetyTest, PositionalMarkersAreRefusedSoThatNoValueIsBoundOutOfPlace)
{
    // Parameters are matched by name and a question mark has none, so the statement is refused
    // instead of being run with a guessed order.
    EXPECT_THROW(Fetch("DtsPTemporal", QStringLiteral("SELECT * FROM NM_TURNO WHERE COD_TURN = ?")), rtl::EDatabaseError);
}

} // namespace
} // namespace apptest
