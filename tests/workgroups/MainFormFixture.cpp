#include "tests/workgroups/MainFormFixture.h"

#include "host/Instances.h"
#include "suite/components/SClientDataSet.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

namespace mftest {

MainFormFixture::MainFormFixture() : TestWorld(true) {}
MainFormFixture::~MainFormFixture() = default;

void MainFormFixture::SetUp()
{
    TestWorld::SetUp();
    // A fatal assertion leaves only the function it stands in, so the base's failure must be
    // checked here.
    if (HasFatalFailure())
        return;
    StartApplication(messages);
    app->CreateForm(nmvolpa::DtmNmVolpa);
    dm = nmvolpa::DtmNmVolpa;
}

void MainFormFixture::CreateMainForm()
{
    app->CreateForm(nmvolpa::FrmNmVolpa);
    form = nmvolpa::FrmNmVolpa;
    // The shift lookups run in the lookup dialog, which the load creates after the form.
    app->CreateForm(nmvolpa::Captura);
}

void MainFormFixture::TearDown()
{
    // Cleared first, so the fixture keeps no pointer into a stopped application.
    form = nullptr;
    dm = nullptr;
    StopApplication();
    TestWorld::TearDown();
}

void MainFormFixture::GoTo(int group) { ASSERT_TRUE(dm->QryVolpa->Locate(QStringLiteral("COD_GRUT"), rtl::Variant(group))); }

} // namespace mftest
