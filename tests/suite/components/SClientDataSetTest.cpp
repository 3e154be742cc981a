// The suite's dataset applies each post and each delete at once; a refusal leaves
// everything the user typed in place and raises the server's message.

#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "tests/platform/db/DbFixture.h"

#include "platform/rtl/Exceptions.h"

using namespace testing_db;

namespace {

// Runs the dataset against a fake server whose rows the test can read and change directly. SetUp
// leaves it open on the first of two rows, with both key fields and the name field made by hand.
class ApplyAtOnce : public ::testing::Test {
protected:
    FakeServerScope fake;
    rtl::TComponent module;
    components::SDCOMConnection* connection = new components::SDCOMConnection(&module);
    components::SClientDataSet* ds = new components::SClientDataSet(&module);
    db::TSmallintField* codEmpr = nullptr;
    db::TSmallintField* codGrut = nullptr;
    db::TStringField* nomGrut = nullptr;
    bool afterPost = false;

    void SetUp() override
    {
        fake.Connect(*connection);
        ds->SetRemoteServer(connection);
        ds->SetProviderName(QStringLiteral("DtsPVolpa"));
        ds->SetSMainTable(QStringLiteral("NM_VOLPA"));
        FakeTable& table = fake.server->tables[QStringLiteral("DtsPVolpa")];
        // The rows below follow this column order, which is why the tests find the name at index 2
        // of a server row.
        table.columns = {Column(QStringLiteral("COD_EMPR"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("COD_GRUT"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("NOM_GRUT"), remote::FieldType::Text, 40)};
        table.rows = {{rtl::Variant(1), rtl::Variant(1), rtl::Variant("Mañana")},
                      {rtl::Variant(1), rtl::Variant(2), rtl::Variant("Tarde")}};
        codEmpr = Field<db::TSmallintField>(QStringLiteral("COD_EMPR"));
        codGrut = Field<db::TSmallintField>(QStringLiteral("COD_GRUT"));
        nomGrut = Field<db::TStringField>(QStringLiteral("NOM_GRUT"));
        nomGrut->SetSize(40);
        for (db::TField* key : {static_cast<db::TField*>(codEmpr), static_cast<db::TField*>(codGrut)}) {
            key->SetRequired(true);
            // Company and group code together identify the row; the name field keeps its default
            // flags.
            key->SetProviderFlags(remote::pfInUpdate | remote::pfInWhere | remote::pfInKey);
        }
        // Set only when a post succeeds, so a test can tell that a refused one never got as far as
        // this event.
        ds->AfterPost = [this](QObject*) { afterPost = true; };
        ds->Open();
    }

    // Makes a field of the wanted type owned by `module` and ties it to the dataset. It is used
    // before Open, so the dataset opens with these fields already in place.
    template <class F>
    F* Field(const QString& name)
    {
        auto* field = new F(&module);
        field->SetFieldName(name);
        field->SetDataSet(ds);
        return field;
    }

    // Gives the server's own rows, not a copy: writing through the reference plays the part of
    // another user, and reading shows what was really applied.
    std::vector<remote::Row>& ServerRows() { return fake.server->tables[QStringLiteral("DtsPVolpa")].rows; }

    // Returns the message of the database error that the action raises. With no error it returns a
    // marker text, so the comparison fails readably; an exception of another type is not caught
    // and fails the test.
    static QString MessageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const rtl::EDatabaseError& e) {
            return e.Message();
        }
        return QStringLiteral("<no database error>");
    }
};

// Follows the apply count through an edit, an insert and a delete: 1, 2, 3. The server goes from
// two rows to three and back to two.
TEST_F(ApplyAtOnce, EachPostAndDeleteIsOneApplyOfOneRow)
{
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Noche"));
    ds->Post();
    ASSERT_EQ(fake.server->applyCount, 1);
    EXPECT_EQ(fake.server->deltas.back().table, QStringLiteral("NM_VOLPA"));
    ASSERT_EQ(fake.server->deltas.back().rows.size(), 1u);
    EXPECT_EQ(ServerRows()[0][2].AsString(), QStringLiteral("Noche"));

    // The name stays unset here, as only the two key fields are required.
    ds->Append();
    codEmpr->SetAsInteger(1);
    codGrut->SetAsInteger(3);
    ds->Post();
    EXPECT_EQ(fake.server->applyCount, 2);
    EXPECT_EQ(ServerRows().size(), 3u);

    ds->First();
    ds->Delete();
    EXPECT_EQ(fake.server->applyCount, 3);
    EXPECT_EQ(ServerRows().size(), 2u);
    EXPECT_EQ(ds->ChangeCount(), 0) << "nothing waits in the log";
    // With an empty log there is nothing to send: the result is 0 and the apply count stays at 3.
    EXPECT_EQ(ds->ApplyUpdates(), 0);
    EXPECT_EQ(fake.server->applyCount, 3);
}

TEST_F(ApplyAtOnce, RowChangedByAnotherUserKeepsTheEditWithEveryValue)
{
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Mía"));
    // The change comes after Edit, so the server's row no longer matches the \"Mañana\" that the
    // dataset read when it opened.
    ServerRows()[0][2] = rtl::Variant("DeOtro");
    EXPECT_EQ(MessageOf([&] { ds->Post(); }), QStringLiteral("El registro fue modificado o borrado por otro usuario"));
    EXPECT_EQ(ds->State(), db::dsEdit);
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Mía"));
    EXPECT_TRUE(ds->Modified());
    EXPECT_FALSE(afterPost);
    EXPECT_EQ(ServerRows()[0][2].AsString(), QStringLiteral("DeOtro")) << "never overwritten";
    // Cancel returns to the value read at opening, not to the other user's: the refusal has not
    // reloaded the row.
    ds->Cancel();
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Mañana"));
}

// The failure set on the fake hits one apply only. The second Post needs no reset and no retyping,
// and brings the server to three rows.
TEST_F(ApplyAtOnce, ARefusedInsertStaysInInsertAndCanBePostedAgain)
{
    ds->Append();
    codEmpr->SetAsInteger(1);
    codGrut->SetAsInteger(9);
    nomGrut->SetAsString(QStringLiteral("Nuevo"));
    fake.server->failApplyWith = QStringLiteral("database is locked");
    EXPECT_EQ(MessageOf([&] { ds->Post(); }), QStringLiteral("database is locked"));
    EXPECT_EQ(ds->State(), db::dsInsert);
    EXPECT_EQ(codGrut->AsInteger(), 9);
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Nuevo"));
    // Still the two rows from opening: the record being inserted is not counted until it is
    // posted.
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->Post();
    EXPECT_EQ(ds->State(), db::dsBrowse);
    EXPECT_EQ(ServerRows().size(), 3u);
}

// The dataset stands on group 2 when the server loses that row, so the delete finds nothing to
// remove there. The dataset keeps both of its rows and its position.
TEST_F(ApplyAtOnce, ARefusedDeleteLeavesTheRowInPlace)
{
    ds->Next();
    ServerRows().pop_back(); // another user removed it
    EXPECT_EQ(MessageOf([&] { ds->Delete(); }), QStringLiteral("El registro fue modificado o borrado por otro usuario"));
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(codGrut->AsInteger(), 2);
}

// MessageOf catches only rtl::EDatabaseError, so getting the server's text back also proves the
// type of the exception.
TEST_F(ApplyAtOnce, AnyServerFailureArrivesAsADatabaseError)
{
    fake.server->failApplyWith = QStringLiteral("Se perdió la conexión con el servidor");
    fake.server->failPlain = true;
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("X"));
    EXPECT_EQ(MessageOf([&] { ds->Post(); }), QStringLiteral("Se perdió la conexión con el servidor"));
    EXPECT_EQ(ds->State(), db::dsEdit);
}

// Needs neither a server nor a connection, as the settings are only stored and read back.
TEST(SClientDataSetSettings, KeepsTheSuiteSettings)
{
    components::SClientDataSet ds;
    ds.SetCompany(3);
    ds.SetSAuditFields(true);
    ds.SQL().SetText(QStringLiteral("SELECT * FROM NM_VOLPA\r\n"));
    EXPECT_EQ(ds.Company(), 3);
    EXPECT_TRUE(ds.SAuditFields());
    // The closing line break ends the first line and does not begin an empty second one.
    EXPECT_EQ(ds.SQL().Count(), 1);
}

} // namespace
