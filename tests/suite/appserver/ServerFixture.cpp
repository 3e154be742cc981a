/*
 * Gives a test a server and a second connection, each created on first use, on the SQLite file
 * that Path names. Fetch goes through the server, while Scalar and Exec go through Raw straight to
 * the file. Raw can open the file before any server exists, so a test that reads the demo rows
 * directly must create the server first.
 */
#include "ServerFixture.h"

#include <QSqlError>

namespace apptest {

remote::Param Param(const char* name, remote::FieldType type, rtl::Variant value)
{
    return remote::Param{QString::fromLatin1(name), type, std::move(value)};
}

void ServerFixture::TearDown()
{
    server_.reset();
    if (raw_.isValid()) {
        const QString name = raw_.connectionName();
        raw_.close();
        // The member must let go of its handle before removeDatabase, because Qt warns that a
        // connection is still in use while a copy of it remains.
        raw_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

std::unique_ptr<appserver::TZNmVolpaDmr> ServerFixture::NewServer(bool demo) const
{
    return std::make_unique<appserver::TZNmVolpaDmr>(Settings(demo));
}

appserver::TZNmVolpaDmr& ServerFixture::Server()
{
    if (!server_)
        server_ = NewServer();
    return *server_;
}

remote::DataPacket ServerFixture::Fetch(const char* provider, const QString& text, const remote::ParamList& params)
{
    return Server().Fetch(QString::fromLatin1(provider), text, params);
}

QSqlDatabase& ServerFixture::Raw()
{
    if (!raw_.isValid()) {
        // The fixture's address keeps the connection name apart from that of another live fixture.
        raw_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                         QStringLiteral("raw-%1").arg(reinterpret_cast<quintptr>(this)));
        raw_.setDatabaseName(Path());
        EXPECT_TRUE(raw_.open());
    }
    return raw_;
}

QVariant ServerFixture::Scalar(const QString& sql)
{
    QSqlQuery q(Raw());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

void ServerFixture::Exec(const QString& sql)
{
    QSqlQuery q(Raw());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

int FindRow(const remote::DataPacket& packet, const char* a, int va, const char* b, int vb)
{
    const int ia = packet.ColumnIndex(QString::fromLatin1(a));
    const int ib = packet.ColumnIndex(QString::fromLatin1(b));
    for (std::size_t r = 0; r < packet.rows.size(); ++r)
        if (packet.rows[r][ia].AsInteger() == va && packet.rows[r][ib].AsInteger() == vb)
            return static_cast<int>(r);
    return -1;
}

} // namespace apptest
