// The suite's dataset on the module's application server over a temporary SQLite
// file: what another user or a locked database does to a post.

#include "suite/appserver/Registration.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// One user: a connection of its own and the shift dataset on it.
struct User {
    rtl::TComponent module;
    components::SDCOMConnection* connection = new components::SDCOMConnection(&module);
    components::SClientDataSet* turnos = new components::SClientDataSet(&module);

    User()
    {
        connection->SetServerGUID(QString::fromLatin1(appserver::kServerClassId));
        connection->SetServerName(QString::fromLatin1(appserver::kServerProgId));
        turnos->SetRemoteServer(connection);
        turnos->SetProviderName(QStringLiteral("DtsPTurno"));
        turnos->SetSMainTable(QStringLiteral("NM_TURNO"));
        // Open comes last because it fetches through the connection and provider set above. No
        // command text is given, so the dataset holds the shifts of both companies.
        turnos->Open();
    }
    db::TField& Name() const { return turnos->FieldByName(QStringLiteral("NOM_TURN")); }
};

class RealServer : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("zv.db"));
        // The path is captured by value: the function runs later, when a server is needed, and
        // this local variable is gone by then.
        appserver::RegisterServer([path] { return appserver::StorageSettings{QStringLiteral("sqlite"), path, true}; });
    }
    void TearDown() override { appserver::UnregisterServer(); }

    QString StoredName(const User& user)
    {
        // Reads through a new User, whose dataset is filled from the server now, so the result is
        // what the file holds and not what the given user has typed. The row is found by the key
        // of the user's current record.
        User reader;
        reader.turnos->Locate(QStringLiteral("COD_EMPR;COD_TURN"),
                              std::vector<rtl::Variant>{user.turnos->FieldByName(QStringLiteral("COD_EMPR")).Value(),
                                                        user.turnos->FieldByName(QStringLiteral("COD_TURN")).Value()});
        return reader.Name().AsString();
    }
};

TEST_F(RealServer, ARowChangedByAnotherConnectionRefusesThePostAndKeepsTheEdit)
{
    // Both datasets are filled before any change, so both hold the same first record as it was.
    // The second user's post makes the first user's copy out of date.
    User first;
    User second;
    ASSERT_FALSE(first.turnos->IsEmpty());
    second.turnos->Edit();
    second.Name().SetAsString(QStringLiteral("Cambio del segundo"));
    second.turnos->Post();

    first.turnos->Edit();
    first.Name().SetAsString(QStringLiteral("Cambio del primero"));
    try {
        first.turnos->Post();
        FAIL() << "posted over another user's change";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("El registro fue modificado o borrado por otro usuario"));
    }
    EXPECT_EQ(first.turnos->State(), db::dsEdit);
    EXPECT_EQ(first.Name().AsString(), QStringLiteral("Cambio del primero"));
    EXPECT_EQ(StoredName(first), QStringLiteral("Cambio del segundo"));
}

TEST_F(RealServer, ALockedDatabaseKeepsTheRecordAndReportsTheError)
{
    User user;
    user.turnos->Edit();
    user.Name().SetAsString(QStringLiteral("Con bloqueo"));
    {
        // The block ends the lives of lock and hold before removeDatabase, which Qt expects to be
        // called with no copy of the connection left.
        QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        lock.setDatabaseName(dir.filePath(QStringLiteral("zv.db")));
        lock.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(lock.open());
        QSqlQuery hold(lock);
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE NM_TURNO SET NOM_TURN = NOM_TURN")));
        EXPECT_FALSE(User().turnos->IsEmpty()); // a reader does not wait for the writer
        try {
            user.turnos->Post();
            ADD_FAILURE() << "posted while another connection writes";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral(
                          "Error de la base de datos: la base de datos está ocupada por otro usuario; intente de nuevo"));
        }
        EXPECT_EQ(user.turnos->State(), db::dsEdit);
        EXPECT_EQ(user.Name().AsString(), QStringLiteral("Con bloqueo"));
        // Undoes the UPDATE and frees the lock, so the Post after the block can succeed.
        hold.exec(QStringLiteral("ROLLBACK"));
        hold.finish();
        lock.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    // The same edit is posted again without retyping, since the failed Post left the record in
    // dsEdit.
    user.turnos->Post();
    EXPECT_EQ(user.turnos->State(), db::dsBrowse);
    EXPECT_EQ(StoredName(user), QStringLiteral("Con bloqueo"));
}

TEST_F(RealServer, TextOutsideTheCodePageIsStoredAsQuestionMarksAndTheRecordStaysEditable)
{
    const QString a24(24, u'a');
    struct Case {
        QString typed;
        QString stored;
    };
    // U+1F600 takes two QChars but becomes one question mark. With 24 letters before it the result
    // is 25 characters; in the third case the b would be the 26th, and the stored name ends
    // without it.
    for (const Case& c : {Case{QStringLiteral("Turno 中"), QStringLiteral("Turno ?")},
                          Case{a24 + QStringLiteral("\U0001F600"), a24 + QStringLiteral("?")},
                          Case{a24 + QStringLiteral("\U0001F600b"), a24 + QStringLiteral("?")}}) {
        User user;
        // Each case deletes its record at the end, so the number is taken anew and the next case
        // works on another row.
        const int before = user.turnos->RecordCount();
        user.turnos->Edit();
        user.Name().SetAsString(c.typed);
        user.turnos->Post();
        EXPECT_EQ(StoredName(user), c.stored);

        User again; // a fresh read of what was stored can still be found to change
        again.turnos->Locate(QStringLiteral("COD_EMPR;COD_TURN"),
                             std::vector<rtl::Variant>{user.turnos->FieldByName(QStringLiteral("COD_EMPR")).Value(),
                                                       user.turnos->FieldByName(QStringLiteral("COD_TURN")).Value()});
        again.turnos->Edit();
        again.Name().SetAsString(again.Name().AsString() + QStringLiteral("x"));
        // Post is refused when the row differs from what was read, so this succeeds only if the
        // text read back still matches the stored one.
        again.turnos->Post();
        again.turnos->Delete();
        EXPECT_EQ(User().turnos->RecordCount(), before - 1) << c.typed.toStdString();
    }
}

// Each successful edit counts one up in the name; an update lost to the other user's
// would leave a count lower than the number of posts that succeeded.
TEST_F(RealServer, TwoUsersInterleavingEditsLoseNoUpdateAndARefusedEditIsKept)
{
    constexpr int kEdits = 1000;
    constexpr int kRows = 3; // few rows, so that the two users meet often
    // A name such as #12 counts as 12 and a demo name, without the #, as 0.
    const auto count = [](const QString& name) { return name.startsWith(u'#') ? name.mid(1).toInt() : 0; };
    User users[2];
    int posted[kRows] = {};
    int refused = 0;
    for (int i = 0; i < kEdits; ++i) {
        User& user = users[i % 2];
        // Halving i gives both users the same row in turn: i = 0 and 1 use row 0, 2 and 3 row 1, 4
        // and 5 row 2, 6 and 7 row 0 again. At i = 0 the first user posts #1; at i = 1 the second
        // still holds the demo name and is refused.
        const int row = (i / 2) % kRows;
        ASSERT_TRUE(user.turnos->Locate(QStringLiteral("COD_EMPR;COD_TURN"),
                                        std::vector<rtl::Variant>{rtl::Variant(1), rtl::Variant(row + 1)}));
        user.turnos->Edit();
        const QString typed = QStringLiteral("#%1").arg(count(user.Name().AsString()) + 1);
        user.Name().SetAsString(typed);
        try {
            user.turnos->Post();
            ++posted[row];
        } catch (const rtl::EDatabaseError& e) {
            ++refused;
            ASSERT_EQ(e.Message(), QStringLiteral("El registro fue modificado o borrado por otro usuario"));
            ASSERT_EQ(user.turnos->State(), db::dsEdit);
            ASSERT_EQ(user.Name().AsString(), typed);
            user.turnos->Cancel();
            // Cancel leaves the edit, and Refresh then reads the stored rows; without it the next
            // visit to this row would start from the old copy and be refused again.
            user.turnos->Refresh();
        }
    }
    User reader;
    for (int row = 0; row < kRows; ++row) {
        ASSERT_TRUE(reader.turnos->Locate(QStringLiteral("COD_EMPR;COD_TURN"),
                                          std::vector<rtl::Variant>{rtl::Variant(1), rtl::Variant(row + 1)}));
        EXPECT_EQ(count(reader.Name().AsString()), posted[row]) << "row " << row + 1;
    }
    // Without a single refusal the two users never met, and the test would have shown nothing
    // about lost updates.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(refused + posted[0] + posted[1] + posted[2], kEdits);
    std::printf("[ two users ] %d edits: %d posted, %d refused and kept, 0 lost\n", kEdits,
                posted[0] + posted[1] + posted[2], refused);
}

} // namespace
