// Writing a delta: one transaction, rows found by their original values, a row
// changed meanwhile refused, any refusal rolling everything back.
#include "ServerFixture.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Registration.h"

#include <QFile>

namespace apptest {
namespace {

using remote::ChangeKind;

// Drives the server's Apply with hand-built deltas and checks both the errors it returns and what
// the database holds afterwards. A test fetches a packet, takes an original row with RowOf,
// derives a changed copy with Modify, wraps the changes with DeltaOf and sends them through Apply;
// Name, Count and Scalar then read the table back with SQL of their own. An empty error list means
// the delta was written, while a refused row comes back with its index in the delta. A delta that
// does not fit the provider or its table throws instead. A row is identified by the values fetched
// earlier, so the moment of each fetch matters.
const QString kWorkGroups = QStringLiteral("SELECT * FROM NM_VOLPA\r\n");
const char* const kChanged = "El registro fue modificado o borrado por otro usuario";

class ApplyTest : public ServerFixture {
protected:
    // Takes the server as an argument so that a test can read through a second one and play
    // another user.
    remote::DataPacket Groups(appserver::TZNmVolpaDmr& server)
    {
        return server.Fetch(QStringLiteral("DtsPVolpa"), kWorkGroups, {});
    }
    remote::DataPacket Groups() { return Groups(Server()); }

    // Uses EXPECT because ASSERT needs a void function. On a miss it returns a row as wide as the
    // packet, so the Set and Modify calls that follow still index inside it.
    static remote::Row RowOf(const remote::DataPacket& p, int company, int group)
    {
        const int r = FindRow(p, "COD_EMPR", company, "COD_GRUT", group);
        EXPECT_GE(r, 0) << company << "/" << group;
        return r < 0 ? remote::Row(p.columns.size()) : p.rows[static_cast<std::size_t>(r)];
    }
    // The column must belong to the packet, as its index is used without a check; the row must
    // have the width of that packet.
    static void Set(const remote::DataPacket& p, remote::Row& row, const char* column, rtl::Variant value)
    {
        row[static_cast<std::size_t>(p.ColumnIndex(QString::fromLatin1(column)))] = std::move(value);
    }
    // The original stays untouched because it is what the server searches by; the current row
    // differs from it in this one column.
    static remote::RowChange Modify(const remote::DataPacket& p, const remote::Row& original, const char* column,
                                    rtl::Variant value)
    {
        remote::Row current = original;
        Set(p, current, column, std::move(value));
        return {ChangeKind::Modify, original, current};
    }
    // Sends the packet's full column list, so the rows must have their values in the same order.
    // The table name is fixed; a test that needs another one overwrites it in the result.
    static remote::Delta DeltaOf(const remote::DataPacket& p, std::vector<remote::RowChange> rows)
    {
        return {QStringLiteral("NM_VOLPA"), p.columns, std::move(rows)};
    }
    std::vector<remote::ApplyError> Apply(appserver::TZNmVolpaDmr& server, const remote::Delta& delta)
    {
        return server.Apply(QStringLiteral("DtsPVolpa"), delta);
    }
    QString Name(int company, int group)
    {
        return Scalar(QStringLiteral("SELECT NOM_GRUT FROM NM_VOLPA WHERE COD_EMPR = %1 AND COD_GRUT = %2")
                          .arg(company)
                          .arg(group))
            .toString();
    }
    // COUNT(*) yields a row even when nothing matches, so a missing group reads as 0. Company and
    // group form the table's key, so the answer is 0 or 1.
    int Count(int company, int group)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_VOLPA WHERE COD_EMPR = %1 AND COD_GRUT = %2")
                          .arg(company)
                          .arg(group))
            .toInt();
    }
};

TEST_F(ApplyTest, ChangedRowIsWrittenFoundByValuesThatIncludeNulls)
{
    const remote::DataPacket p = Groups();
    const remote::Row original = RowOf(p, 1, 1);
    // The test depends on this null: in SQL a comparison with = NULL is never true, so a search by
    // original values must treat nulls apart or it would miss the row.
    ASSERT_TRUE(original[static_cast<std::size_t>(p.ColumnIndex(QStringLiteral("CAS_CONT")))].IsNull());
    EXPECT_TRUE(Apply(Server(), DeltaOf(p, {Modify(p, original, "NOM_GRUT", "Producción continua")})).empty());
    EXPECT_EQ(Name(1, 1), QStringLiteral("Producción continua"));
    // Group 1 exists in both companies, so this shows that the update did not reach the row
    // sharing the group number.
    EXPECT_EQ(Name(2, 1), QStringLiteral("Operaciones"));
}

TEST_F(ApplyTest, InsertedRowReadsBackAndDeletesByItsValues)
{
    const remote::DataPacket p = Groups();
    // Columns that are not set below go in as nulls.
    remote::Row row(p.columns.size(), rtl::Variant(rtl::Variant::Null));
    // The 345 milliseconds must survive storing and reading, or the comparison below fails.
    const QDateTime stamp(QDate(2025, 3, 4), QTime(17, 45, 12, 345));
    Set(p, row, "COD_EMPR", 1);
    Set(p, row, "COD_GRUT", 9);
    Set(p, row, "NOM_GRUT", "Nuevo");
    Set(p, row, "ACT_HORA", stamp);
    Set(p, row, "INT_HORA", 7.5);
    EXPECT_TRUE(Apply(Server(), DeltaOf(p, {{ChangeKind::Insert, {}, row}})).empty());

    // Fetched again because the delete is to find the row by the values as the server returns
    // them, not by those the test sent.
    const remote::DataPacket again = Groups();
    const remote::Row stored = RowOf(again, 1, 9);
    EXPECT_EQ(stored[static_cast<std::size_t>(again.ColumnIndex(QStringLiteral("ACT_HORA")))].AsDateTime(), stamp);
    EXPECT_TRUE(Apply(Server(), DeltaOf(again, {{ChangeKind::Delete, stored, {}}})).empty());
    EXPECT_EQ(Count(1, 9), 0);
}

TEST_F(ApplyTest, RowChangedOrDeletedMeanwhileIsRefusedAndNothingIsOverwritten)
{
    const remote::DataPacket mine = Groups();
    // Read before the other server writes, so this copy keeps the old NOM_GRUT.
    const remote::Row stale = RowOf(mine, 1, 2);

    auto other = NewServer();
    const remote::DataPacket theirs = Groups(*other);
    ASSERT_TRUE(Apply(*other, DeltaOf(theirs, {Modify(theirs, RowOf(theirs, 1, 2), "NOM_GRUT", "Del otro")})).empty());

    // The modification touches MAX_EMPL, which the other server left alone. It is refused all the
    // same, because the outdated NOM_GRUT is among the original values. The deletion fails for the
    // same reason.
    for (const remote::RowChange& change :
         {Modify(mine, stale, "MAX_EMPL", 99), remote::RowChange{ChangeKind::Delete, stale, {}}}) {
        const auto errors = Apply(Server(), DeltaOf(mine, {change}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].row, 0);
        EXPECT_EQ(errors[0].message, QString::fromUtf8(kChanged));
    }
    EXPECT_EQ(Name(1, 2), QStringLiteral("Del otro"));
    // 15 is the value from before the test; 99 here would mean the refused change had been
    // written.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX_EMPL FROM NM_VOLPA WHERE COD_EMPR = 1 AND COD_GRUT = 2")).toInt(), 15);

    // These values are up to date when read, so what makes the next change fail is the deletion,
    // not an old name. Both situations give the same message.
    const remote::Row fresh = RowOf(Groups(*other), 1, 2);
    ASSERT_TRUE(Apply(*other, DeltaOf(theirs, {{ChangeKind::Delete, fresh, {}}})).empty());
    const auto errors = Apply(Server(), DeltaOf(mine, {Modify(mine, fresh, "MAX_EMPL", 99)}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, QString::fromUtf8(kChanged));
    EXPECT_EQ(Count(1, 2), 0);
}

TEST_F(ApplyTest, StampWrittenByAnotherToolStillFindsItsRow)
{
    // Called for its effect: the table must exist before the direct UPDATE runs.
    Server();
    // This text has whole seconds and no fraction. The stamp is read into a date-time and later
    // serves to find the row, so the search must match it however the text was written.
    Exec(QStringLiteral("UPDATE NM_VOLPA SET ACT_HORA = '2024-02-01 09:30:00' WHERE COD_EMPR = 2 AND COD_GRUT = 1"));
    const remote::DataPacket p = Groups();
    EXPECT_TRUE(Apply(Server(), DeltaOf(p, {Modify(p, RowOf(p, 2, 1), "NOM_GRUT", "Operaciones 2")})).empty());
    EXPECT_EQ(Name(2, 1), QStringLiteral("Operaciones 2"));
}

TEST_F(ApplyTest, OneRefusedRowRollsTheWholeDeltaBack)
{
    const remote::DataPacket p = Groups();
    remote::Row inserted(p.columns.size(), rtl::Variant(rtl::Variant::Null));
    Set(p, inserted, "COD_EMPR", 1);
    Set(p, inserted, "COD_GRUT", 20);
    // The original is given a name the table does not hold, which makes this change fail without a
    // second server.
    remote::Row stale = RowOf(p, 1, 1);
    Set(p, stale, "NOM_GRUT", "No es lo que hay");
    // The failing change stands between two valid ones, so the checks below cover work done before
    // the failure as well as work listed after it.
    const auto errors = Apply(Server(), DeltaOf(p, {{ChangeKind::Insert, {}, inserted},
                                                    Modify(p, stale, "MIN_EMPL", 1),
                                                    {ChangeKind::Delete, RowOf(p, 2, 2), {}}}));
    ASSERT_EQ(errors.size(), 1u);
    // The index counts from zero: 0 is the insert, 1 the refused modification, 2 the delete.
    EXPECT_EQ(errors[0].row, 1);
    EXPECT_EQ(errors[0].message, QString::fromUtf8(kChanged));
    EXPECT_EQ(Count(1, 20), 0);
    EXPECT_EQ(Count(2, 2), 1);
}

TEST_F(ApplyTest, SecondRowWithAnExistingKeyIsRefused)
{
    const remote::DataPacket p = Groups();
    // Inserts a copy of a row that is already there, so company 1, group 3 collides on the key.
    const auto errors = Apply(Server(), DeltaOf(p, {{ChangeKind::Insert, {}, RowOf(p, 1, 3)}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, QStringLiteral("Ya existe un registro con la misma llave"));
    EXPECT_EQ(Count(1, 3), 1);
}

TEST_F(ApplyTest, DeltaNamingWhatTheTableLacksIsRefusedWhole)
{
    const remote::DataPacket p = Groups();
    remote::Delta calculated = DeltaOf(p, {Modify(p, RowOf(p, 1, 1), "NOM_GRUT", "x")});
    // Renames a column in the definition alone; the values and the width of the rows stay as they
    // were. The refusal arrives as an exception, since it concerns the delta and not one of its
    // rows.
    calculated.columns[5].name = QStringLiteral("DtfNmbTurn1");
    try {
        Apply(Server(), calculated);
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("El campo DtfNmbTurn1 no existe en la tabla NM_VOLPA"));
    }
    remote::Delta otherTable = DeltaOf(p, {Modify(p, RowOf(p, 1, 1), "NOM_GRUT", "x")});
    otherTable.table = QStringLiteral("NM_TURNO");
    EXPECT_THROW(Apply(Server(), otherTable), rtl::EDatabaseError);
    // The delta has no rows here, so the refusal cannot come from a row.
    EXPECT_THROW(Server().Apply(QStringLiteral("DtsPTemporal"), DeltaOf(p, {})), rtl::EDatabaseError);
    EXPECT_EQ(Name(1, 1), QStringLiteral("Producción rotativo"));
}

TEST_F(ApplyTest, ReadOnlyDatabaseFileIsReportedNeverTakenForSuccess)
{
    // The database has to be created while the file can still be written; after the block below
    // the server can only open what exists.
    appserver::PrepareStorage(Settings());
    {
        // Write version 3 in the header makes the engine open the file read-only,
        // whoever runs the test; the permissions say the same to everyone but root.
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite keeps the write version at byte 18 and the read version at byte 19. Changing the
        // first and leaving the second blocks writing but lets reads go on.
        ASSERT_TRUE(file.seek(18));
        file.write("\x03", 1);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    const remote::DataPacket p = Groups(); // reading still works
    const auto errors = Apply(Server(), DeltaOf(p, {Modify(p, RowOf(p, 1, 1), "NOM_GRUT", "No se graba")}));
    ASSERT_EQ(errors.size(), 1u);
    // The storage's failure is reported against the row being written, as a refusal is, so a
    // caller that checks the error list sees it.
    EXPECT_EQ(errors[0].row, 0);
    EXPECT_EQ(errors[0].message, QStringLiteral("Error de la base de datos: la base de datos es de sólo lectura"));
    EXPECT_EQ(Name(1, 1), QStringLiteral("Producción rotativo"));
    // Gives the owner write access again before the fixture is torn down.
    QFile(Path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ApplyTest, NotesAreKeptPerFormAndKey)
{
    const remote::DataPacket p = Fetch("DtsPGnNotas");
    remote::Row note(p.columns.size(), rtl::Variant(rtl::Variant::Null));
    note[static_cast<std::size_t>(p.ColumnIndex(QStringLiteral("FORMA")))] = "FrmNmVolpa";
    note[static_cast<std::size_t>(p.ColumnIndex(QStringLiteral("LLAVE")))] = "1;2";
    note[static_cast<std::size_t>(p.ColumnIndex(QStringLiteral("TEXTO")))] = "Revisar la rotación\r\nen marzo";
    // Built by hand because DeltaOf would name NM_VOLPA as the table.
    ASSERT_TRUE(
        Server()
            .Apply(QStringLiteral("DtsPGnNotas"), {QStringLiteral("GN_NOTAS"), p.columns, {{ChangeKind::Insert, {}, note}}})
            .empty());
    // Reads back by form and key through bound parameters; the line break inside the text must
    // come back as it was sent.
    const remote::DataPacket stored =
        Fetch("DtsPGnNotas", QStringLiteral("SELECT * FROM GN_NOTAS WHERE FORMA = :F AND LLAVE = :L"),
              {Param("F", remote::FieldType::Text, "FrmNmVolpa"), Param("L", remote::FieldType::Text, "1;2")});
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(stored.rows[0][static_cast<std::size_t>(stored.ColumnIndex(QStringLiteral("TEXTO")))].AsString(),
              QStringLiteral("Revisar la rotación\r\nen marzo"));
}

} // namespace
} // namespace apptest
