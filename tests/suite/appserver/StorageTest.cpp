// A prepared statement handed out by the storage stays usable however many other
// texts come after it, even when its cache lets it go.
#include "ServerFixture.h"

#include "suite/appserver/Storage.h"

namespace apptest {
namespace {

using StorageTest = ServerFixture;

TEST_F(StorageTest, AStatementHandleOutlivesTheCacheThatLetsItGo)
{
    appserver::Storage storage(Settings());
    const std::shared_ptr<QSqlQuery> held =
        storage.Prepared(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO WHERE COD_EMPR = ?"));
    for (int i = 0; i < 1100; ++i) // past the cache's bound twice
        storage.Prepared(QStringLiteral("SELECT %1").arg(i));
    held->bindValue(0, 1);
    storage.Run(*held);
    ASSERT_TRUE(held->next());
    EXPECT_EQ(held->value(0).toInt(), 12);
    held->finish();
}

} // namespace
} // namespace apptest
