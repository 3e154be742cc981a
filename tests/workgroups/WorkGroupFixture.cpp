#include "tests/workgroups/WorkGroupFixture.h"

#include "platform/db/Field.h"
#include "platform/remote/ServerRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Registration.h"
#include "suite/appserver/ZNmVolpaDmr.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/forms/LoginGlobals.h"

#include <QSqlError>
#include <QSqlQuery>

namespace wgtest {

namespace {

QString ValuesText(const remote::ParamList& params)
{
    QStringList values;
    for (const remote::Param& p : params)
        values << (p.value.IsNull() ? QStringLiteral("null") : p.value.ToStringOrEmpty());
    return values.join(QLatin1Char(','));
}

// The companies, their shifts and a few work groups the tests rely on.
const char* const kSeed[] = {
    "INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR) VALUES (1, 'IVA', 'Industrias del Valle S.A.')",
    "INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR) VALUES (2, 'SAN', 'Servicios Andinos Ltda.')",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, 1, 'Mañana')",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, 2, 'Tarde')",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, 3, 'Noche')",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, -4, 'Negativo')",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, 9, NULL)",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (2, 1, 'Diurno Andino')",
    "INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (2, 0, 'Cero Andino')",
    // Group 10: no step filled. Group 20: a code on steps 1 and 2, the irregular
    // steps 10 and 13, and on step 32 a code the server does not name.
    "INSERT INTO NM_VOLPA (COD_EMPR, COD_GRUT, NOM_GRUT, TIP_ROTT, DIA_ROTT, ROT_DESC, ACT_USUA, ACT_HORA, ACT_ESTA, "
    "CAS_CONT, ADJ_GUID) VALUES (1, 10, 'Vacío', 'D', 0, 'N', 'ANA', '2020-01-02 03:04:05.000', 'A', 77, "
    "'0f8fad5b-d9cb-469f-a165-70867728950e')",
    "INSERT INTO NM_VOLPA (COD_EMPR, COD_GRUT, NOM_GRUT, TIP_ROTT, DIA_ROTT, ROT_DESC, TUR_ROT1, TUR_ROT2, TUR_RO10, "
    "TUR_RO13, TUR_RO32, DIA_ROT1) VALUES (1, 20, 'Mixto', 'S', 3, 'S', 1, 1, 3, -4, 7, 5)",
    "INSERT INTO NM_VOLPA (COD_EMPR, COD_GRUT, NOM_GRUT, TIP_ROTT, ROT_DESC, TUR_ROT1, TUR_ROT2) "
    "VALUES (2, 30, 'Andino', 'M', 'N', 1, 0)",
    "INSERT INTO NM_VOLPA (COD_EMPR, COD_GRUT, NOM_GRUT) VALUES (0, 40, 'Sin empresa')",
};

} // namespace

// ---------------------------------------------------------------- call log

QStringList CallLog::ShiftLookups() const
{
    QStringList lookups;
    const QString prefix = QStringLiteral("Fetch DtsPTurno ");
    for (const QString& call : calls)
        if (call.startsWith(prefix))
            lookups << call.mid(prefix.size()).replace(QLatin1Char(','), QLatin1Char(':'));
    return lookups;
}

int CallLog::Count(const QString& prefix) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
}

CountingServer::CountingServer(remote::AppServerPtr inner, std::shared_ptr<CallLog> log)
    : inner_(std::move(inner)), log_(std::move(log))
{
}

remote::DataPacket CountingServer::Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params)
{
    log_->calls << QStringLiteral("Fetch %1 %2").arg(provider, ValuesText(params));
    if (provider == log_->failingProvider && log_->failAfter-- <= 0)
        throw rtl::EDatabaseError(QStringLiteral("Se perdió la conexión con el servidor"));
    return inner_->Fetch(provider, commandText, params);
}

std::vector<remote::ApplyError> CountingServer::Apply(const QString& provider, const remote::Delta& delta)
{
    log_->calls << QStringLiteral("Apply %1").arg(provider);
    return inner_->Apply(provider, delta);
}

rtl::Variant CountingServer::Invoke(const QString& method, std::vector<remote::CallArg>& args)
{
    log_->calls << QStringLiteral("Invoke %1").arg(method);
    return inner_->Invoke(method, args);
}

// ---------------------------------------------------------------- fixture

WorkGroupFixture::WorkGroupFixture() = default;
WorkGroupFixture::~WorkGroupFixture() = default;

appserver::StorageSettings WorkGroupFixture::Settings() const
{
    return {QStringLiteral("sqlite"), dir.filePath(QStringLiteral("zv.db")), false};
}

void WorkGroupFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    appserver::PrepareStorage(Settings());
    Seed();
    const appserver::StorageSettings settings = Settings();
    std::shared_ptr<CallLog> shared = log;
    remote::ServerRegistry::Instance().Register(QString::fromLatin1(appserver::kServerClassId),
                                                QString::fromLatin1(appserver::kServerProgId), [settings, shared] {
                                                    return std::make_shared<CountingServer>(
                                                        std::make_shared<appserver::TZNmVolpaDmr>(settings), shared);
                                                });
    app = std::make_unique<ui::TApplication>();
    app->SetTag(1);
    forms::gStCodiUsua = QStringLiteral("ADMIN");
    messageScope = std::make_unique<ui::TMessageServiceScope>(messages);
    connection = new components::SDCOMConnection(app.get());
    connection->SetName(QStringLiteral("DCOMCnction"));
    connection->SetServerGUID(QString::fromLatin1(appserver::kServerClassId));
    connection->SetServerName(QString::fromLatin1(appserver::kServerProgId));
    dm = new nmvolpa::TDtmNmVolpa(app.get());
    dm->SetRemoteServer(connection);
}

void WorkGroupFixture::TearDown()
{
    extraConnections_.clear();
    app.reset(); // the data module and the connection go with it
    dm = nullptr;
    connection = nullptr;
    messageScope.reset();
    remote::ServerRegistry::Instance().Unregister(QString::fromLatin1(appserver::kServerClassId));
    if (!rawName_.isEmpty()) {
        raw_.close();
        raw_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(rawName_);
    }
    forms::gStCodiUsua.clear();
}

QSqlDatabase& WorkGroupFixture::Raw()
{
    if (rawName_.isEmpty()) {
        rawName_ = QStringLiteral("wg-raw-%1").arg(reinterpret_cast<quintptr>(this));
        raw_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName_);
        raw_.setDatabaseName(Settings().alias);
        EXPECT_TRUE(raw_.open()) << raw_.lastError().text().toStdString();
    }
    return raw_;
}

void WorkGroupFixture::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(Raw());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QVariant WorkGroupFixture::Scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(Raw());
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

void WorkGroupFixture::Seed()
{
    for (const char* sql : kSeed)
        Exec(QString::fromUtf8(sql));
}

std::unique_ptr<nmvolpa::TDtmNmVolpa> WorkGroupFixture::SecondModule()
{
    auto second = std::make_unique<components::SDCOMConnection>();
    second->SetServerGUID(QString::fromLatin1(appserver::kServerClassId));
    second->SetServerName(QString::fromLatin1(appserver::kServerProgId));
    auto module = std::make_unique<nmvolpa::TDtmNmVolpa>(nullptr);
    module->SetRemoteServer(second.get());
    extraConnections_.push_back(std::move(second));
    return module;
}

void WorkGroupFixture::OpenWorkGroups(int company)
{
    app->SetTag(company);
    dm->QryVolpa->Open();
}

void WorkGroupFixture::GoTo(int company, int group)
{
    ASSERT_TRUE(dm->QryVolpa->Locate(QStringLiteral("COD_EMPR;COD_GRUT"), std::vector<rtl::Variant>{company, group}));
}

void WorkGroupFixture::Forget()
{
    log->calls.clear();
    messages.Clear();
}

} // namespace wgtest
