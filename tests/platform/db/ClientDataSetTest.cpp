// The client dataset against its provider: fetch with command text and parameters,
// fields from the packet, the change log and what ApplyUpdates sends.

#include "tests/platform/db/DbFixture.h"

#include "platform/rtl/Exceptions.h"

using namespace testing_db;

// Edits a dataset through its fields, then checks its change log against what a fake server
// receives and stores. Posted edits, appends and deletes wait in the log, counted by ChangeCount,
// until ApplyUpdates sends them as one delta or CancelUpdates undoes them. ChangeLog starts open
// on three seeded rows, G1 to G3; Fetching builds its own table and a dataset without fields, so
// that they can come from the packet.
class ChangeLog : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Seed(3);
        ds->Open();
    }

    // Needs an apply that has reached the server; with no delta received, back() has no element to
    // return.
    const remote::Delta& LastDelta() const { return fake.server->deltas.back(); }
};

TEST_F(ChangeLog, PostsWaitInTheLogUntilApplied)
{
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Cambiado"));
    ds->Post();
    ds->Append();
    codEmpr->SetAsInteger(1);
    codGrut->SetAsInteger(9);
    ds->Post();
    ds->First();
    ds->Next();
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 3);
    EXPECT_EQ(fake.server->applyCount, 0);

    EXPECT_EQ(ds->ApplyUpdates(), 0);
    ASSERT_EQ(LastDelta().rows.size(), 3u);
    // Columns 0, 1 and 2 are COD_EMPR, COD_GRUT and NOM_GRUT. A modify carries the row both as
    // fetched and as it is now.
    const remote::RowChange& modify = LastDelta().rows[0];
    EXPECT_EQ(modify.kind, remote::ChangeKind::Modify);
    EXPECT_EQ(modify.original[2].AsString(), QStringLiteral("G1"));
    EXPECT_EQ(modify.current[2].AsString(), QStringLiteral("Cambiado"));
    EXPECT_EQ(LastDelta().rows[1].kind, remote::ChangeKind::Insert);
    EXPECT_EQ(LastDelta().rows[2].kind, remote::ChangeKind::Delete);
    EXPECT_EQ(LastDelta().rows[2].original[1].AsInteger(), 2);
    EXPECT_EQ(ds->ChangeCount(), 0);

    std::vector<int> codes;
    for (const remote::Row& row : ServerRows())
        codes.push_back(row[1].AsInteger());
    EXPECT_EQ(codes, (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(ServerRows()[0][2].AsString(), QStringLiteral("Cambiado"));
}

TEST_F(ChangeLog, RepeatedChangesOfOneRecordKeepTheFirstOriginal)
{
    for (const char* name : {"Uno", "Dos"}) {
        ds->Edit();
        nomGrut->SetAsString(QString::fromLatin1(name));
        ds->Post();
    }
    ds->Append();
    codEmpr->SetAsInteger(1);
    codGrut->SetAsInteger(8);
    ds->Post();
    // Editing an insert that was not yet applied folds into it: four posts leave two changes, one
    // from G1 to Dos and one Insert already holding Nuevo.
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Nuevo"));
    ds->Post();
    EXPECT_EQ(ds->ChangeCount(), 2);
    ds->ApplyUpdates();
    ASSERT_EQ(LastDelta().rows.size(), 2u);
    EXPECT_EQ(LastDelta().rows[0].original[2].AsString(), QStringLiteral("G1"));
    EXPECT_EQ(LastDelta().rows[0].current[2].AsString(), QStringLiteral("Dos"));
    EXPECT_EQ(LastDelta().rows[1].kind, remote::ChangeKind::Insert);
    EXPECT_EQ(LastDelta().rows[1].current[2].AsString(), QStringLiteral("Nuevo"));
}

TEST_F(ChangeLog, DeletingAnUnappliedInsertLeavesNothingToSend)
{
    ds->Append();
    codEmpr->SetAsInteger(1);
    codGrut->SetAsInteger(8);
    ds->Post();
    // The server never knew this record, so the delete takes the pending insert out of the log,
    // and ApplyUpdates returns without calling the server.
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(ds->ApplyUpdates(), 0);
    EXPECT_EQ(fake.server->applyCount, 0);
}

TEST_F(ChangeLog, DeltaCarriesTheFieldsFlagsAndTheKey)
{
    nomGrut->SetProviderFlags(remote::pfInUpdate);
    ds->Edit();
    minEmpl->SetAsInteger(5);
    ds->Post();
    ds->ApplyUpdates();
    const std::vector<remote::ColumnDef>& columns = LastDelta().columns;
    // Five data columns are sent; the calculated field, sixth in the dataset, is not among them.
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].providerFlags, remote::pfInUpdate | remote::pfInWhere | remote::pfInKey);
    EXPECT_EQ(columns[1].providerFlags, remote::pfInUpdate | remote::pfInWhere | remote::pfInKey);
    EXPECT_EQ(columns[2].providerFlags, remote::pfInUpdate);
    EXPECT_EQ(columns[4].providerFlags, remote::kDefaultProviderFlags);
}

TEST_F(ChangeLog, RowChangedMeanwhileIsRefusedAndTheLogKept)
{
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Mío"));
    ds->Post();
    ServerRows()[0][2] = rtl::Variant("DeOtro"); // another user's change
    // The delta's original says G1 but the server now holds DeOtro, so the row is refused: the
    // result counts the errors, and each side keeps its own value.
    EXPECT_EQ(ds->ApplyUpdates(), 1);
    ASSERT_EQ(ds->ApplyErrors().size(), 1u);
    EXPECT_EQ(ds->ApplyErrors()[0].message, QStringLiteral("El registro fue modificado o borrado por otro usuario"));
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(ServerRows()[0][2].AsString(), QStringLiteral("DeOtro"));
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Mío"));
}

TEST_F(ChangeLog, StorageFailureRaisesAndKeepsTheLog)
{
    ds->Delete();
    fake.server->failApplyWith = QStringLiteral("database is locked");
    // A refused row is counted in the result, but a failure of the storage itself raises. The
    // delete stays logged for another attempt.
    EXPECT_THROW(ds->ApplyUpdates(), rtl::EDatabaseError);
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(ServerRows().size(), 3u);
}

TEST_F(ChangeLog, CancelUpdatesRestoresEveryRow)
{
    // One change of each kind: G1 renamed, G3 deleted, group 7 appended. Undoing them must also
    // put G3 back in its old place.
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Cambiado"));
    ds->Post();
    ds->Last();
    ds->Delete();
    ds->Append();
    codEmpr->SetAsInteger(1);
    codGrut->SetAsInteger(7);
    ds->Post();
    ds->CancelUpdates();
    EXPECT_EQ(ds->ChangeCount(), 0);
    QStringList names;
    for (ds->First(); !ds->Eof(); ds->Next())
        names << nomGrut->AsString();
    EXPECT_EQ(names, Seq({"G1", "G2", "G3"}));
}

TEST_F(ChangeLog, RefreshFetchesAgainOnlyWithoutPendingChanges)
{
    ServerRows()[1][2] = rtl::Variant("Nuevo");
    ds->Next();
    // The open was fetch 1 and this is fetch 2. The cursor keeps its place on the second record,
    // whose new name is read below.
    ds->Refresh();
    EXPECT_EQ(fake.server->fetchCount, 2);
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Nuevo"));
    ds->Edit();
    minEmpl->SetAsInteger(1);
    ds->Post();
    // The posted change has not reached the server and a new fetch would lose it, so Refresh
    // raises instead.
    EXPECT_THROW(ds->Refresh(), rtl::EDatabaseError);
}

// ---------------------------------------------------------------- fetching

class Fetching : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so module is torn down while the fake server still
    // exists.
    FakeServerScope fake;
    rtl::TComponent module;
    remote::TDispatchConnection* connection = new remote::TDispatchConnection(&module);
    db::TClientDataSet* ds = new db::TClientDataSet(&module);

    void SetUp() override
    {
        fake.Connect(*connection);
        ds->SetRemoteServer(connection);
        ds->SetProviderName(QStringLiteral("DtsPTurno"));
        FakeTable& table = fake.server->tables[QStringLiteral("DtsPTurno")];
        table.columns = {Column(QStringLiteral("COD_EMPR"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("COD_TURN"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("NOM_TURN"), remote::FieldType::Text, 25)};
        table.columns[2].fixed = true;
        table.paramColumns = {QStringLiteral("COD_EMPR"), QStringLiteral("COD_TURN")};
        table.rows = {{rtl::Variant(1), rtl::Variant(0), rtl::Variant("Cero")},
                      {rtl::Variant(1), rtl::Variant(5), rtl::Variant("Noche")},
                      {rtl::Variant(2), rtl::Variant(5), rtl::Variant::Null}};
    }
};

TEST_F(Fetching, FieldsComeFromThePacketAndLastUntilItsColumnsChange)
{
    EXPECT_EQ(ds->FieldCount(), 0);
    ds->Open();
    ASSERT_EQ(ds->FieldCount(), 3);
    // The pointer is kept across close and reopen to compare addresses: a field object survives as
    // long as the packet's columns stay the same.
    auto* name = qobject_cast<db::TStringField*>(&ds->FieldByName(QStringLiteral("NOM_TURN")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Size(), 25);
    EXPECT_TRUE(name->FixedChar());
    EXPECT_NE(qobject_cast<db::TSmallintField*>(ds->Fields(0)), nullptr);
    EXPECT_EQ(ds->FieldDefs().Count(), 3);
    ds->Close();
    EXPECT_EQ(&ds->FieldByName(QStringLiteral("NOM_TURN")), name) << "a re-query keeps the fields";
    ds->Open();
    EXPECT_EQ(&ds->FieldByName(QStringLiteral("NOM_TURN")), name);
    ds->Close();
    // Column list and row values shrink together so that they still match. The changed packet
    // makes the dataset drop the field, so name must not be used after the next Open.
    fake.server->tables[QStringLiteral("DtsPTurno")].columns.pop_back();
    for (remote::Row& row : fake.server->tables[QStringLiteral("DtsPTurno")].rows)
        row.pop_back();
    ds->Open();
    EXPECT_EQ(ds->FieldCount(), 2);
    EXPECT_EQ(ds->FindField(QStringLiteral("NOM_TURN")), nullptr);
}

TEST_F(Fetching, CommandTextAndParametersTravelWithEveryFetch)
{
    ds->SetCommandText(QStringLiteral("SELECT COD_EMPR, COD_TURN, NOM_TURN\r\nFROM NM_TURNO\r\n"));
    ds->Params().CreateParam(db::ftSmallint, QStringLiteral("CODEMPR"));
    ds->Params().CreateParam(db::ftSmallint, QStringLiteral("CODTURN"));
    ds->Params().ParamByName(QStringLiteral("codempr")).SetValue(rtl::Variant(1));
    ds->Params().Items(1).SetValue(rtl::Variant(5));
    ds->Open();
    EXPECT_EQ(fake.server->lastCommandText, ds->CommandText());
    ASSERT_EQ(fake.server->lastParams.size(), 2u);
    EXPECT_EQ(fake.server->lastParams[0].name, QStringLiteral("CODEMPR"));
    EXPECT_EQ(fake.server->lastParams[0].type, remote::FieldType::SmallInt);
    // The rows are (1, 0), (1, 5) and (2, 5); the second alone meets both values, 1 and 5, so
    // Noche shows that both parameters took effect.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM_TURN")).AsString(), QStringLiteral("Noche"));
    EXPECT_THROW(ds->Params().ParamByName(QStringLiteral("OTRO")), rtl::EDatabaseError);
}

TEST_F(Fetching, PersistentFieldMissingFromThePacketFailsTheOpen)
{
    // A field created beforehand is a demand on the packet: the three columns sent do not include
    // NO_ESTA, so the open fails.
    auto* missing = new db::TStringField(&module);
    missing->SetFieldName(QStringLiteral("NO_ESTA"));
    missing->SetDataSet(ds);
    try {
        ds->Open();
        FAIL() << "opened";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Campo 'NO_ESTA' no encontrado"));
    }
    EXPECT_FALSE(ds->Active());
}

TEST_F(Fetching, WithoutServerOrProviderTheOpenIsRefused)
{
    ds->SetProviderName(QString());
    EXPECT_THROW(ds->Open(), rtl::EDatabaseError);
    // The provider name is restored first, so that the second refusal comes from the missing
    // server.
    ds->SetProviderName(QStringLiteral("DtsPTurno"));
    ds->SetRemoteServer(nullptr);
    EXPECT_THROW(ds->Open(), rtl::EDatabaseError);
    EXPECT_FALSE(ds->Active());
}
