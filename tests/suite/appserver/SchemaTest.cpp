// The database a server creates on first use: tables, key, demo, and a second open.
#include "ServerFixture.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace apptest {
namespace {

using SchemaTest = ServerFixture;

// Opens servers on new, existing and unusable databases and inspects the result through a separate
// raw connection. Constructing a server is what creates the folder, tables and demo rows, so tests
// construct one before they query, and construct it again to check that reopening changes nothing.
// ColumnsOf lists a table's columns in their stored order and, when given a list, appends the key
// columns to it. Failures to open are compared by their full message.
QStringList ColumnsOf(QSqlDatabase& db, const QString& table, QStringList* key = nullptr)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
    QStringList names;
    while (q.next()) {
        names << q.value(1).toString();
        // The sixth field of table_info is the column's place in the primary key, counted from 1,
        // and 0 for columns outside it.
        if (key && q.value(5).toInt() > 0)
            *key << q.value(1).toString();
    }
    return names;
}

TEST_F(SchemaTest, WorkGroupTableHasTheColumnsOfTheStoredFieldDefinitionsInOrder)
{
    Server();
    QStringList key;
    const QStringList columns = ColumnsOf(Raw(), QStringLiteral("NM_VOLPA"), &key);
    ASSERT_EQ(columns.size(), 112);
    // Positions count from 1. Each numbered step takes three columns: TUR_ROT1 is at 11, so
    // TUR_RO10 is at 11 + 9 * 3 = 38. TOM_DEEM at 47 comes between steps 12 and 13 and shifts the
    // later ones by one, which puts TUR_RO13 at 48.
    const std::pair<int, const char*> positions[] = {
        {1, "COD_EMPR"},   {5, "COD_GRUT"},   {10, "DIA_ROTT"},  {11, "TUR_ROT1"},  {37, "DIA_DES9"},
        {38, "TUR_RO10"},  {46, "DIA_DE12"},  {47, "TOM_DEEM"},  {48, "TUR_RO13"},  {107, "DIA_DE32"},
        {108, "CAS_CONT"}, {109, "ADJ_GUID"}, {110, "ROT_DESC"}, {111, "DIA_DESC"}, {112, "INT_HORA"}};
    for (const auto& [position, name] : positions)
        EXPECT_EQ(columns[position - 1], QLatin1String(name)) << position;
    EXPECT_EQ(key, (QStringList{QStringLiteral("COD_EMPR"), QStringLiteral("COD_GRUT")}));
}

TEST_F(SchemaTest, EveryTableExistsWithItsKey)
{
    Server();
    // Compares the created tables with the specification they are built from, key included, so a
    // table added there is covered without a change here.
    for (const appserver::TableSpec& t : appserver::Schema()) {
        QStringList key;
        EXPECT_EQ(static_cast<std::size_t>(ColumnsOf(Raw(), t.name, &key).size()), t.columns.size()) << t.name.toStdString();
        EXPECT_EQ(key, t.key) << t.name.toStdString();
    }
    QStringList key;
    EXPECT_EQ(ColumnsOf(Raw(), QStringLiteral("NM_TURNO"), &key),
              (QStringList{QStringLiteral("COD_EMPR"), QStringLiteral("COD_TURN"), QStringLiteral("NOM_TURN")}));
}

TEST_F(SchemaTest, ANewDatabaseKeepsTheWriteAheadJournalSoReadersNeverWait)
{
    Server();
    // SQLite records write-ahead mode in the database file, so a connection that did not set it
    // still sees it.
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(SchemaTest, DemoIsSeededOnceAndNotAgainOnReopen)
{
    const auto counts = [this] {
        return std::vector<int>{Scalar(QStringLiteral("SELECT COUNT(*) FROM GN_EMPRE")).toInt(),
                                Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO WHERE COD_EMPR = 1")).toInt(),
                                Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO WHERE COD_EMPR = 2")).toInt(),
                                Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_VOLPA")).toInt()};
    };
    // The server is a temporary that ends with the statement, so the later calls truly reopen the
    // file.
    NewServer();
    const std::vector<int> first = counts();
    EXPECT_EQ(first, (std::vector<int>{2, 12, 12, 5}));
    NewServer();
    {
        // Two servers are open at once here, and neither may seed the data again.
        auto two = NewServer();
        auto three = NewServer();
    }
    EXPECT_EQ(counts(), first);
}

TEST_F(SchemaTest, ATableMissingFromAnExistingDatabaseIsCreatedAndTheRowsStay)
{
    NewServer();
    Exec(QStringLiteral("DROP TABLE GN_NOTAS"));
    NewServer();
    // The table comes back empty, and the counts below show that recreating it neither cleared nor
    // reseeded the others.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GN_NOTAS")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_VOLPA")).toInt(), 5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GN_EMPRE")).toInt(), 2);
}

TEST_F(SchemaTest, TheFolderOfANewDatabaseIsMade)
{
    // Two folder levels are missing, so creating just the last one would not be enough.
    const QString alias = QFileInfo(Path()).absolutePath() + QStringLiteral("/nueva/carpeta/zv.db");
    appserver::TZNmVolpaDmr server({QStringLiteral("sqlite"), alias});
    EXPECT_TRUE(QFileInfo::exists(alias));
}

TEST_F(SchemaTest, WithoutDemoTheTablesStartEmpty)
{
    // False leaves out the demo rows; the tables must still exist, or the counts would fail.
    NewServer(false);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GN_EMPRE")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_VOLPA")).toInt(), 0);
}

TEST_F(SchemaTest, DemoCompaniesCarryALogoThatDecodes)
{
    Server();
    QSqlQuery q(Raw());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT BMP_REPO FROM GN_EMPRE ORDER BY COD_EMPR")));
    int logos = 0;
    while (q.next()) {
        QImage logo;
        ASSERT_TRUE(logo.loadFromData(q.value(0).toByteArray(), "PNG"));
        EXPECT_GT(logo.width(), logo.height());
        // With the width greater than the height, the point at half the height in both directions
        // lies inside the picture, in its left part.
        EXPECT_NE(logo.pixel(0, 0), logo.pixel(logo.height() / 2, logo.height() / 2)); // background and disc
        ++logos;
    }
    // Without this count the test would pass on an empty table, as the loop would never run.
    EXPECT_EQ(logos, 2);
}

TEST_F(SchemaTest, ProtocolOtherThanSqliteIsRefused)
{
    // An empty protocol stands for SQLite, and letter case does not matter.
    for (const char* protocol : {"", "sqlite", "SQLite"})
        EXPECT_NO_THROW(appserver::TZNmVolpaDmr({QString::fromLatin1(protocol), Path()})) << protocol;
    try {
        appserver::TZNmVolpaDmr server({QStringLiteral("oracle"), Path()});
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Protocolo no soportado: oracle"));
    }
}

TEST_F(SchemaTest, AFileThatCannotBeOpenedOrIsDamagedSaysSoInSpanish)
{
    QFile damaged(Path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 4096 bytes of x form no SQLite header. The file can be opened, so the error appears when its
    // content is read, unlike the folder case below, which fails on opening and names the path.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    const QString folder = QFileInfo(Path()).absolutePath();
    struct Case {
        QString alias;
        QString message;
    };
    for (const Case& c :
         {Case{Path(), QStringLiteral("Error de la base de datos: la base de datos está dañada")},
          Case{folder,
               QStringLiteral("No se pudo abrir la base de datos %1: no se pudo abrir el archivo de la base de datos")
                   .arg(folder)}}) {
        try {
            appserver::TZNmVolpaDmr server({QStringLiteral("sqlite"), c.alias});
            // FAIL would leave the test at once; this records the failure and lets the next case
            // run.
            ADD_FAILURE() << c.alias.toStdString();
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(SchemaTest, AnEmptyAliasIsAnError)
{
    // SQLite itself takes an empty file name as a temporary database, so the server has to refuse
    // it explicitly.
    EXPECT_THROW(appserver::TZNmVolpaDmr({QStringLiteral("sqlite"), QString()}), rtl::EDatabaseError);
}

} // namespace
} // namespace apptest
