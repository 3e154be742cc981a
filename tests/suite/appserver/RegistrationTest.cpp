// The server as a connection finds it: by class id and program id, with the storage
// the login names when the connection first creates it.
#include "ServerFixture.h"

#include "platform/remote/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Registration.h"

namespace apptest {
namespace {

// Checks that a dispatch connection finds the registered server by its class and program ids,
// creates it on first use and stays closed when creation fails. SetUp registers a callback that
// supplies the storage settings and counts how often it is asked; it reads protocol when called,
// so a test can still change it after SetUp. TearDown disconnects before it unregisters the
// server, and leaves the fixture's own cleanup for last.
class RegistrationTest : public ServerFixture {
protected:
    void SetUp() override
    {
        appserver::RegisterServer([this] {
            ++asked;
            return appserver::StorageSettings{protocol, Path()};
        });
        connection.SetServerGUID(QString::fromLatin1(appserver::kServerClassId));
        connection.SetServerName(QString::fromLatin1(appserver::kServerProgId));
    }
    void TearDown() override
    {
        connection.SetConnected(false);
        appserver::UnregisterServer();
        ServerFixture::TearDown();
    }

    QString protocol = QStringLiteral("sqlite");
    int asked = 0;
    remote::TDispatchConnection connection;
};

TEST_F(RegistrationTest, ConnectionCreatesTheServerOnTheLoginStorageAtFirstUse)
{
    protocol.clear(); // empty means SQLite
    EXPECT_EQ(asked, 0);
    const remote::DataPacket p = connection.AppServer().Fetch(QStringLiteral("DtsGnEmpre"), {},
                                                              {Param("PSM_COD_EMPR", remote::FieldType::SmallInt, 1)});
    EXPECT_EQ(p.rows.size(), 1u);
    // A second request must reuse the server; creating another would ask for the settings again
    // and raise the count to 2.
    connection.AppServer();
    EXPECT_EQ(asked, 1);
}

TEST_F(RegistrationTest, UnsupportedProtocolFailsTheConnection)
{
    protocol = QStringLiteral("postgresql");
    try {
        connection.AppServer();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Protocolo no soportado: postgresql"));
    }
    // After the failure the connection must not report itself as open.
    EXPECT_FALSE(connection.Connected());
}

} // namespace
} // namespace apptest
