// The server registry, the connection that finds its server there, and late-bound calls.
#include "platform/remote/Connection.h"
#include "platform/remote/LateBoundCall.h"
#include "platform/remote/ServerRegistry.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

const QString kClassId = QStringLiteral("{00000000-1111-2222-3333-444444444444}");
const QString kProgId = QStringLiteral("Prueba.Servidor");

// Answers nothing; remembers which factory made it and the arguments of the last call.
class ScriptedServer : public remote::IAppServer {
public:
    explicit ScriptedServer(int id) : id_(id) {}
    int Id() const { return id_; }

    remote::DataPacket Fetch(const QString&, const QString&, const remote::ParamList&) override { return {}; }
    std::vector<remote::ApplyError> Apply(const QString&, const remote::Delta&) override { return {}; }
    // Fails for the method "Falla" before touching `seen` or the arguments. Otherwise it records
    // each value as received, then overwrites those passed by reference, and returns the number of
    // arguments.
    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>& args) override
    {
        if (method == QLatin1String("Falla"))
            throw rtl::Exception(QStringLiteral("falló"));
        seen.clear();
        for (remote::CallArg& a : args) {
            seen.push_back(a.Get());
            // `ref` is null for an argument passed by value. A referenced "v" becomes "nuevo v",
            // which lets a test tell a write-back from the value it sent.
            if (a.ref)
                *a.ref = rtl::Variant(QStringLiteral("nuevo ") + a.Get().ToStringOrEmpty());
        }
        return rtl::Variant(static_cast<int>(args.size()));
    }
    std::vector<rtl::Variant> seen;

private:
    int id_;
};

// Starts each test with factory 1 registered. Unlike a factory that shares one instance, this one
// makes a new server per call, so `created` counts how often a server was really requested.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Register(1); }
    // The factory captures the fixture, so the registration must not outlive it. One test has
    // already unregistered the id by this point, so removing an absent id has to be harmless.
    void TearDown() override { remote::ServerRegistry::Instance().Unregister(kClassId); }

    void Register(int id)
    {
        remote::ServerRegistry::Instance().Register(kClassId, kProgId, [this, id] {
            ++created;
            return std::make_shared<ScriptedServer>(id);
        });
    }
    // The cast to a reference throws if the server is of another class, so a wrong server fails
    // the test.
    static int IdOf(remote::IAppServer& server) { return dynamic_cast<ScriptedServer&>(server).Id(); }

    int created = 0;
};

TEST_F(RegistryTest, FindsTheServerByClassIdInAnyLetterCaseAndProgramId)
{
    auto server = remote::ServerRegistry::Instance().Create(kClassId.toLower(), kProgId.toUpper());
    EXPECT_EQ(IdOf(*server), 1);
    EXPECT_EQ(created, 1);
}

TEST_F(RegistryTest, UnknownServerIsAnErrorNamingIt)
{
    struct Case {
        QString classId, progId;
    };
    // Each case has one id right and the other wrong, so a match on a single id is not enough.
    for (const Case& c : {Case{QStringLiteral("{DESCONOCIDO}"), kProgId}, Case{kClassId, QStringLiteral("Otro.Programa")}}) {
        try {
            remote::ServerRegistry::Instance().Create(c.classId, c.progId);
            // Reached only if Create returned without throwing.
            FAIL() << c.classId.toStdString();
        } catch (const rtl::Exception& e) {
            // The message gives the program id first and the class id second, the reverse of the
            // argument order of Create.
            EXPECT_EQ(e.Message(), QStringLiteral("Servidor de aplicaciones no registrado: %1 %2").arg(c.progId, c.classId));
        }
    }
    // The failed lookups must not have run the registered factory.
    EXPECT_EQ(created, 0);
}

TEST_F(RegistryTest, RegisteringAgainReplacesTheFactory)
{
    Register(2);
    EXPECT_EQ(IdOf(*remote::ServerRegistry::Instance().Create(kClassId, kProgId)), 2);
    // One removal must leave nothing behind, which shows that the second registration replaced the
    // first instead of being stacked on it.
    remote::ServerRegistry::Instance().Unregister(kClassId);
    EXPECT_THROW(remote::ServerRegistry::Instance().Create(kClassId, kProgId), rtl::Exception);
}

TEST_F(RegistryTest, ConnectionConnectsOnFirstUseAndKeepsItsServer)
{
    remote::TDispatchConnection connection;
    connection.SetServerGUID(kClassId);
    connection.SetServerName(kProgId);
    // Setting the ids alone neither connects nor creates a server.
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(created, 0);

    remote::IAppServer& first = connection.AppServer();
    EXPECT_TRUE(connection.Connected());
    // Equal addresses prove that the second call returned the same object, not an equal one.
    EXPECT_EQ(&connection.AppServer(), &first);
    EXPECT_EQ(created, 1);

    // Disconnecting gives up the server, so the next use runs the factory again and the count goes
    // from 1 to 2.
    connection.SetConnected(false);
    EXPECT_FALSE(connection.Connected());
    connection.AppServer();
    EXPECT_EQ(created, 2);
}

TEST_F(RegistryTest, ConnectionTakesTheFactoryInPlaceWhenItConnects)
{
    remote::TDispatchConnection connection;
    connection.SetServerGUID(kClassId);
    connection.SetServerName(kProgId);
    // Replaces the factory after the ids are set but before first use; getting id 2 shows that the
    // lookup waits until the connection is made.
    Register(2);
    EXPECT_EQ(IdOf(connection.AppServer()), 2);
}

TEST_F(RegistryTest, ChangingTheServerNameDropsTheServer)
{
    remote::TDispatchConnection connection;
    connection.SetServerGUID(kClassId);
    connection.SetServerName(kProgId);
    connection.AppServer();
    connection.SetServerName(kProgId); // the same name keeps it
    EXPECT_TRUE(connection.Connected());
    // The class id is still registered, but not with this program id, so the next use fails and
    // must leave the connection closed.
    connection.SetServerName(QStringLiteral("Otro.Programa"));
    EXPECT_FALSE(connection.Connected());
    EXPECT_THROW(connection.AppServer(), rtl::Exception);
    EXPECT_FALSE(connection.Connected());
}

TEST_F(RegistryTest, LateBoundCallPassesValuesAndWritesReferencesBack)
{
    remote::TDispatchConnection connection;
    connection.SetServerGUID(kClassId);
    connection.SetServerName(kProgId);
    rtl::Variant variable(QStringLiteral("v"));
    QString text = QStringLiteral("t");
    // The order of the chained calls is the order of the arguments: a referenced variant, a plain
    // value and a referenced text. The last needs a conversion back to QString after the call.
    const rtl::Variant result = remote::LateBoundCall(QStringLiteral("Metodo"))
                                    .Ref(variable)
                                    .Value(rtl::Variant(7))
                                    .RefText(text)
                                    .Invoke(connection.AppServer());
    // ScriptedServer returns the number of arguments it received.
    EXPECT_EQ(result.AsInteger(), 3);
    // The connection keeps its server, so this is the object that took the call and `seen` holds
    // its arguments.
    auto& server = dynamic_cast<ScriptedServer&>(connection.AppServer());
    // Stops the test here on a wrong count, since the lines below index up to 2.
    ASSERT_EQ(server.seen.size(), 3u);
    EXPECT_EQ(server.seen[0].AsString(), QStringLiteral("v"));
    EXPECT_EQ(server.seen[1].AsInteger(), 7);
    EXPECT_EQ(server.seen[2].AsString(), QStringLiteral("t"));
    // `seen` kept the values as sent, while the caller's own variables now hold the replies.
    EXPECT_EQ(variable.AsString(), QStringLiteral("nuevo v"));
    EXPECT_EQ(text, QStringLiteral("nuevo t"));
}

TEST_F(RegistryTest, FailedLateBoundCallLeavesTextsAsTheyWere)
{
    remote::TDispatchConnection connection;
    connection.SetServerGUID(kClassId);
    connection.SetServerName(kProgId);
    QString text = QStringLiteral("t");
    // The server throws before writing any reply, so the text must not be replaced by an empty or
    // partial result.
    EXPECT_THROW(remote::LateBoundCall(QStringLiteral("Falla")).RefText(text).Invoke(connection.AppServer()),
                 rtl::Exception);
    EXPECT_EQ(text, QStringLiteral("t"));
}

TEST(BlobValue, KeepsEveryByte)
{
    QByteArray bytes;
    // Runs through all 256 byte values, including zero and those above 127, which a conversion
    // through text could cut short or alter.
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    EXPECT_EQ(remote::VariantToBlob(remote::BlobToVariant(bytes)), bytes);
    // A null value reads as an empty blob rather than raising an error.
    EXPECT_TRUE(remote::VariantToBlob(rtl::Variant(rtl::Variant::Null)).isEmpty());
}

} // namespace
