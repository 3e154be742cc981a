// What each provider answers: columns with their types and widths, rows as variants.
#include "ServerFixture.h"

#include "platform/rtl/Exceptions.h"

#include <QImage>
#include <limits>

namespace apptest {
namespace {

using remote::FieldType;
using ProviderTest = ServerFixture;

// Fetches from the server's providers and checks the packets they return: column definitions, row
// counts, and the variant type and value of single fields. Some providers run the statement they
// are sent, DtsGnEmpre keeps to its own, and DtsPTemporal has none and so needs one. That last
// provider also serves as a probe, because a bare SELECT through it shows how a parameter is bound
// or how a stored value is read. Expected rows come from the demo data, and errors are compared by
// message where the text matters to the user.
const QString kShiftQuery = QStringLiteral(
    "SELECT COD_EMPR, COD_TURN, NOM_TURN\r\nFROM NM_TURNO\r\nWHERE COD_EMPR = :CODEMPR\r\n  AND COD_TURN = :CODTURN\r\n");

TEST_F(ProviderTest, WorkGroupsComeWithTheirColumnsTypesAndNulls)
{
    const remote::DataPacket p = Fetch("DtsPVolpa", QStringLiteral("SELECT * FROM NM_VOLPA\r\n"));
    ASSERT_EQ(p.columns.size(), 112u);
    EXPECT_EQ(p.rows.size(), 5u);
    // Width counts for text columns and is 0 for the other types listed. The fixed flag separates
    // texts such as NOM_GRUT from varying ones such as ADJ_GUID.
    struct Expect {
        const char* name;
        FieldType type;
        int size;
        bool fixed;
        bool required;
        bool key;
    };
    for (const Expect& e : {Expect{"COD_EMPR", FieldType::SmallInt, 0, false, true, true},
                            Expect{"ACT_USUA", FieldType::Text, 8, true, false, false},
                            Expect{"ACT_HORA", FieldType::DateTime, 0, false, false, false},
                            Expect{"COD_GRUT", FieldType::SmallInt, 0, false, true, true},
                            Expect{"NOM_GRUT", FieldType::Text, 40, true, false, false},
                            Expect{"MIN_EMPL", FieldType::Integer, 0, false, false, false},
                            Expect{"TUR_RO10", FieldType::SmallInt, 0, false, false, false},
                            Expect{"ADJ_GUID", FieldType::Text, 36, false, false, false},
                            Expect{"ROT_DESC", FieldType::Text, 1, false, false, false},
                            Expect{"INT_HORA", FieldType::Float, 0, false, false, false}}) {
        const int i = p.ColumnIndex(QString::fromLatin1(e.name));
        ASSERT_GE(i, 0) << e.name;
        const remote::ColumnDef& c = p.columns[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.type, e.type) << e.name;
        EXPECT_EQ(c.size, e.size) << e.name;
        EXPECT_EQ(c.fixed, e.fixed) << e.name;
        EXPECT_EQ(c.required, e.required) << e.name;
        // The flags are a bit set, so a single bit is tested. The key bit must be on for COD_EMPR
        // and COD_GRUT and off for the other columns listed.
        EXPECT_EQ((c.providerFlags & remote::pfInKey) != 0, e.key) << e.name;
        // Non-key columns take part in the search too; that is what lets an update notice that
        // someone else changed one of them.
        EXPECT_TRUE(c.providerFlags & remote::pfInWhere) << e.name;
    }
    // Looked up by key, as the statement has no ORDER BY and promises no row order.
    const int row = FindRow(p, "COD_EMPR", 1, "COD_GRUT", 3);
    ASSERT_GE(row, 0);
    const remote::Row& r = p.rows[static_cast<std::size_t>(row)];
    EXPECT_EQ(r[p.ColumnIndex(QStringLiteral("NOM_GRUT"))].AsString(), QStringLiteral("Vigilancia"));
    EXPECT_EQ(r[p.ColumnIndex(QStringLiteral("ACT_HORA"))].Type(), rtl::VarType::DateTime);
    EXPECT_EQ(r[p.ColumnIndex(QStringLiteral("ACT_HORA"))].AsDateTime(), QDateTime(QDate(2024, 1, 15), QTime(8, 0)));
    // An unused shift position is null, not 0: this group has a value in TUR_ROT2 and none in
    // TUR_ROT3.
    EXPECT_EQ(r[p.ColumnIndex(QStringLiteral("TUR_ROT2"))].AsInteger(), 10);
    EXPECT_TRUE(r[p.ColumnIndex(QStringLiteral("TUR_ROT3"))].IsNull());
    EXPECT_TRUE(r[p.ColumnIndex(QStringLiteral("CAS_CONT"))].IsNull());
    EXPECT_DOUBLE_EQ(r[p.ColumnIndex(QStringLiteral("INT_HORA"))].AsFloat(), 8.0);
}

TEST_F(ProviderTest, WorkGroupsNarrowToTheCompanyOfABoundParameter)
{
    // The statement has no placeholder for either name, yet both spellings must narrow the result
    // to company 2.
    for (const char* name : {"COD_EMPR", "P_COD_EMPR"}) {
        const remote::DataPacket p =
            Fetch("DtsPVolpa", QStringLiteral("SELECT * FROM NM_VOLPA\r\n"), {Param(name, FieldType::SmallInt, 2)});
        EXPECT_EQ(p.columns.size(), 112u) << name;
        ASSERT_EQ(p.rows.size(), 2u) << name;
        // COD_EMPR is the table's first column, hence index 0.
        for (const remote::Row& r : p.rows)
            EXPECT_EQ(r[0].AsInteger(), 2) << name;
    }
    // The statement ends in a line comment, so a condition appended on the same line would be
    // commented out and all 5 rows would return instead of company 1's 3.
    EXPECT_EQ(
        Fetch("DtsPVolpa", QStringLiteral("SELECT * FROM NM_VOLPA -- todos"), {Param("COD_EMPR", FieldType::SmallInt, 1)})
            .rows.size(),
        3u);
    EXPECT_EQ(Fetch("DtsPVolpa").rows.size(), 5u); // its own statement, every company
}

TEST_F(ProviderTest, ShiftLookupAnswersTheRowOfEachCodeWithTheSameStatement)
{
    struct Case {
        int company, shift;
        const char* name;
    };
    // A null name marks a lookup that must find nothing: shift 0, a negative shift, and a company
    // that does not exist. Finding cases stand before and after them, so an empty answer must not
    // affect the next lookup.
    for (const Case& c : {Case{1, 3, "Noche 22:00 a 06:00"}, Case{2, 12, "Disponibilidad"}, Case{1, 0, nullptr},
                          Case{1, -4, nullptr}, Case{3, 1, nullptr}, Case{1, 1, "Mañana 06:00 a 14:00"}}) {
        const remote::DataPacket p =
            Fetch("DtsPTurno", kShiftQuery,
                  {Param("CODEMPR", FieldType::SmallInt, c.company), Param("CODTURN", FieldType::SmallInt, c.shift)});
        // Checked ahead of the row test, so the columns must arrive even when no row matches. The
        // width of 25 therefore cannot come from the data.
        ASSERT_EQ(p.columns.size(), 3u);
        EXPECT_EQ(p.columns[2].name, QStringLiteral("NOM_TURN"));
        EXPECT_EQ(p.columns[2].size, 25);
        EXPECT_TRUE(p.columns[2].fixed);
        if (!c.name) {
            EXPECT_TRUE(p.rows.empty()) << c.company << "/" << c.shift;
            continue;
        }
        ASSERT_EQ(p.rows.size(), 1u);
        EXPECT_EQ(p.rows[0][1].AsInteger(), c.shift);
        EXPECT_EQ(p.rows[0][2].AsString(), QString::fromUtf8(c.name));
    }
}

// A text or blob sent without a value binds null, as the storage's driver bound it;
// only an empty one binds an empty value.
TEST_F(ProviderTest, EachParameterBindsAsTheStoragesDriverBoundIt)
{
    struct Case {
        FieldType type;
        rtl::Variant value;
        const char* stored; // as the storage quotes it
    };
    // QString() is a null string and QStringLiteral("") an empty one; the pairs check that this
    // difference reaches the storage. The two 64-bit limits would lose digits if they passed
    // through a floating-point number on the way.
    const Case cases[] = {
        {FieldType::Text, rtl::Variant(QString()), "NULL"},
        {FieldType::Text, rtl::Variant(QStringLiteral("")), "''"},
        {FieldType::Blob, rtl::Variant(QString()), "NULL"},
        {FieldType::Blob, rtl::Variant(QStringLiteral("")), "X''"},
        {FieldType::DateTime, rtl::Variant(QDateTime()), "NULL"},
        {FieldType::Integer, rtl::Variant(rtl::Variant::Null), "NULL"},
        {FieldType::Integer, rtl::Variant(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {FieldType::Integer, rtl::Variant(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
    };
    for (const Case& c : cases) {
        // SQLite's quote() returns its argument as an SQL literal, so NULL, '' and X'' can be told
        // apart, which a plain SELECT of the value would blur.
        const remote::DataPacket p =
            Fetch("DtsPTemporal", QStringLiteral("SELECT quote(:A) AS Q"), {Param("A", c.type, c.value)});
        ASSERT_EQ(p.rows.size(), 1u) << c.stored;
        EXPECT_EQ(p.rows[0][0].AsString(), QString::fromUtf8(c.stored));
    }
}

TEST_F(ProviderTest, AMissingParameterIsAnErrorNamingIt)
{
    try {
        // CODTURN is left out on purpose. The fetch must fail rather than bind null, which would
        // look like a shift that was not found.
        Fetch("DtsPTurno", kShiftQuery, {Param("CODEMPR", FieldType::SmallInt, 1)});
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Falta el valor del parámetro CODTURN"));
    }
}

TEST_F(ProviderTest, CompanyProviderRunsItsOwnQueryForTheParameter)
{
    // A command text does not replace this provider's statement.
    const remote::DataPacket p =
        Fetch("DtsGnEmpre", QStringLiteral("SELECT * FROM NM_TURNO"), {Param("PSM_COD_EMPR", FieldType::SmallInt, 2)});
    // The NM_TURNO statement would give 12 rows for company 2; one row shows that the provider ran
    // its own.
    ASSERT_EQ(p.rows.size(), 1u);
    for (const char* column : {"COD_EMPR", "INI_EMPR", "NOM_EMPR", "BMP_REPO", "NIT_EMPR", "PAI_EMPR"})
        EXPECT_GE(p.ColumnIndex(QString::fromLatin1(column)), 0) << column;
    EXPECT_EQ(p.rows[0][p.ColumnIndex(QStringLiteral("NOM_EMPR"))].AsString(), QStringLiteral("Servicios Andinos Ltda."));
    const int logo = p.ColumnIndex(QStringLiteral("BMP_REPO"));
    EXPECT_EQ(p.columns[static_cast<std::size_t>(logo)].type, FieldType::Blob);
    QImage image;
    // Decoding the bytes as PNG checks that the picture passes through the variant undamaged.
    EXPECT_TRUE(image.loadFromData(remote::VariantToBlob(p.rows[0][logo]), "PNG"));

    // A company that does not exist is an empty answer, while a missing parameter is an error.
    EXPECT_TRUE(Fetch("DtsGnEmpre", {}, {Param("PSM_COD_EMPR", FieldType::SmallInt, 0)}).rows.empty());
    EXPECT_THROW(Fetch("DtsGnEmpre"), rtl::EDatabaseError);
}

TEST_F(ProviderTest, LookupProviderRunsTheLookupQueryAndTypesItsExpressions)
{
    const remote::DataPacket p = Fetch("DtsPTemporal",
                                       QStringLiteral("SELECT COD_TURN, NOM_TURN AS NOMBRE, COD_TURN * 2 AS DOBLE FROM "
                                                      "NM_TURNO WHERE COD_EMPR = :EMP ORDER BY COD_TURN"),
                                       {Param("EMP", FieldType::Integer, 1)});
    ASSERT_EQ(p.rows.size(), 12u);
    // A plain column keeps its declared type, while the product, which has no declaration, is
    // typed as Integer.
    EXPECT_EQ(p.columns[0].type, FieldType::SmallInt);
    EXPECT_EQ(p.columns[1].type, FieldType::Text);
    // Here the width follows the data: the longest name has 20 characters, against the 25 that the
    // shift lookup reports for the same table column.
    EXPECT_EQ(p.columns[1].size, QStringLiteral("Mañana 06:00 a 14:00").size()); // the longest name
    EXPECT_EQ(p.columns[2].type, FieldType::Integer);
    // The rows are ordered by code, so the twelfth holds shift 12 and its double is 24.
    EXPECT_EQ(p.rows[11][2].AsInteger(), 24);
    EXPECT_THROW(Fetch("DtsPTemporal"), rtl::EDatabaseError); // it has no statement of its own
}

// A value the file holds in another storage class than its column's type reads as the
// variant the storage's driver gives for it would read.
TEST_F(ProviderTest, AValueOfAnotherStorageClassReadsByItsColumnsType)
{
    struct Case {
        const char* value;
        const char* column;
        rtl::VarType type;
        const char* text; // the value as text
    };
    // Text that converts takes the column's type, so '7' becomes an integer; text that does not,
    // such as 'siete' or 'mañana', stays text instead of failing or turning null. In the byte case
    // BA cannot start a UTF-8 character, so the bytes read as Latin-1.
    const Case cases[] = {
        {"'7'", "COD_TURN", rtl::VarType::Integer, "7"},
        {"'siete'", "COD_TURN", rtl::VarType::Text, "siete"},
        {"3", "INT_HORA", rtl::VarType::Float, "3"},
        {"'2.5'", "INT_HORA", rtl::VarType::Float, "2.5"},
        {"42", "NOM_TURN", rtl::VarType::Text, "42"},
        {"x'4142'", "NOM_TURN", rtl::VarType::Text, "AB"},
        {"'AB'", "BMP_REPO", rtl::VarType::Text, "AB"},
        {"'2024-05-06 07:08:09'", "ACT_HORA", rtl::VarType::DateTime, "2024-05-06 07:08:09"},
        {"'mañana'", "ACT_HORA", rtl::VarType::Text, "mañana"},
        {"CAST(x'4EBA2031' AS TEXT)", "NOM_TURN", rtl::VarType::Text, "Nº 1"}, // Latin-1 bytes
        {"NULL", "NOM_TURN", rtl::VarType::Null, ""},
    };
    for (const Case& c : cases) {
        // The value is written into the statement, since its literal form decides the storage
        // class. The alias supplies the column name, and with it the type the server reads by.
        const QString text = QStringLiteral("SELECT %1 AS %2").arg(QString::fromUtf8(c.value), QLatin1String(c.column));
        const remote::DataPacket p = Fetch("DtsPTemporal", text);
        ASSERT_EQ(p.rows.size(), 1u) << c.value;
        const rtl::Variant& v = p.rows[0][0];
        EXPECT_EQ(v.Type(), c.type) << c.value << " " << c.column;
        // Dates are formatted explicitly so that they compare in one fixed form; a null shows as
        // empty text, which matches its case in the table.
        const QString shown = v.Type() == rtl::VarType::DateTime
                                  ? v.AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  : v.ToStringOrEmpty();
        EXPECT_EQ(shown, QString::fromUtf8(c.text)) << c.value << " " << c.column;
    }
}

TEST_F(ProviderTest, SmallProvidersAnswerTheirTables)
{
    // Row counts differ by table: the error table starts empty, while the user table comes with
    // two demo rows.
    EXPECT_EQ(Fetch("DtsPError").rows.size(), 0u);
    const remote::DataPacket users = Fetch("DtsPGnUempr");
    EXPECT_EQ(users.rows.size(), 2u);
    EXPECT_EQ(users.ColumnIndex(QStringLiteral("COD_USUA")), 0);
    EXPECT_EQ(Fetch("DtsPGnNotas").columns.size(), 5u);
}

TEST_F(ProviderTest, UnknownProviderIsAnError)
{
    try {
        Fetch("DtsPNinguno");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Proveedor desconocido: DtsPNinguno"));
    }
}

} // namespace
} // namespace apptest
