/*
 * Gives each test a data module wired through a connection to the recording server over a freshly
 * seeded SQLite file. SetUp prepares the tables, the rows, the application object and the
 * connection before the module, and TearDown releases these objects before the base class takes
 * the server away. The application object's tag is the current company, so OpenWorkGroups sets it
 * before opening the query. Tests then move with GoTo and use Forget to drop what the opening
 * recorded.
 */
#include "tests/workgroups/WorkGroupFixture.h"

#include "platform/db/Field.h"
#include "suite/appserver/Registration.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/forms/LoginGlobals.h"

namespace wgtest {

namespace {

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

// ---------------------------------------------------------------- fixture

WorkGroupFixture::WorkGroupFixture() : TestWorld(false) {}
WorkGroupFixture::~WorkGroupFixture() = default;

void WorkGroupFixture::SetUp()
{
    TestWorld::SetUp();
    // A fatal assertion in the base leaves only the base's own SetUp, so without this check the
    // seeding would go on over a half-built world.
    if (HasFatalFailure())
        return;
    Seed();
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
    // A module obtained from SecondModule must be gone by now: it was given a plain pointer to one
    // of these connections.
    extraConnections_.clear();
    app.reset(); // the data module and the connection go with it
    dm = nullptr;
    connection = nullptr;
    // Follows `app`, so a message shown while the module goes down still reaches `messages`.
    messageScope.reset();
    forms::gStCodiUsua.clear();
    TestWorld::TearDown();
}

void WorkGroupFixture::Seed()
{
    // The texts hold accented names such as Mañana, hence the UTF-8 reading. Exec bypasses the
    // server, so seeding adds nothing to the call log.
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
    // The fixture keeps the connection until TearDown, so it outlives a module held in the test
    // body.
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
    // ASSERT_TRUE leaves only GoTo: a missing row marks the test failed, but the caller runs on.
    ASSERT_TRUE(dm->QryVolpa->Locate(QStringLiteral("COD_EMPR;COD_GRUT"), std::vector<rtl::Variant>{company, group}));
}

void WorkGroupFixture::Forget()
{
    log->calls.clear();
    messages.Clear();
}

} // namespace wgtest
