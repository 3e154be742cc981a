#include "tests/workgroups/MainFormFixture.h"

#include "host/Instances.h"
#include "platform/remote/ServerRegistry.h"
#include "suite/appserver/Registration.h"
#include "suite/appserver/ZNmVolpaDmr.h"
#include "suite/components/SClientDataSet.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

namespace mftest {

namespace {

QString ValuesText(const remote::ParamList& params)
{
    QStringList values;
    for (const remote::Param& p : params)
        values << (p.value.IsNull() ? QStringLiteral("null") : p.value.ToStringOrEmpty());
    return values.join(QLatin1Char(','));
}

void ResetLoginGlobals()
{
    using namespace forms;
    gStParUsu = QStringLiteral("ADMIN");
    gStParPas.clear();
    gStParEmp = QStringLiteral("1");
    gStCodiUsua.clear();
    gStCodiEmpr.clear();
    gStPassUsua.clear();
    gStTipoUsuario.clear();
    gStNombProg.clear();
    gByParametro = 0;
}

} // namespace

int ServerScript::Count(const QString& prefix) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
}

ScriptedServer::ScriptedServer(remote::AppServerPtr inner, std::shared_ptr<ServerScript> script)
    : inner_(std::move(inner)), script_(std::move(script))
{
}

remote::DataPacket ScriptedServer::Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params)
{
    script_->calls << QStringLiteral("Fetch %1 %2").arg(provider, ValuesText(params)).trimmed();
    if (script_->onFetch)
        script_->onFetch(provider);
    return inner_->Fetch(provider, commandText, params);
}

std::vector<remote::ApplyError> ScriptedServer::Apply(const QString& provider, const remote::Delta& delta)
{
    script_->calls << QStringLiteral("Apply %1").arg(provider);
    return inner_->Apply(provider, delta);
}

rtl::Variant ScriptedServer::Invoke(const QString& method, std::vector<remote::CallArg>& args)
{
    script_->calls << QStringLiteral("Invoke %1").arg(method);
    if (!script_->answer || method != QLatin1String("BuscarPathProgramaArreglo"))
        return inner_->Invoke(method, args);
    script_->arguments.clear();
    for (const remote::CallArg& arg : args)
        script_->arguments.push_back(arg.Get());
    script_->answer(args);
    return {};
}

MainFormFixture::MainFormFixture() = default;
MainFormFixture::~MainFormFixture() = default;

appserver::StorageSettings MainFormFixture::Settings() const
{
    return {QStringLiteral("sqlite"), dir.filePath(QStringLiteral("zv.db")), true};
}

void MainFormFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    const appserver::StorageSettings settings = Settings();
    std::shared_ptr<ServerScript> script = server;
    remote::ServerRegistry::Instance().Register(QString::fromLatin1(appserver::kServerClassId),
                                                QString::fromLatin1(appserver::kServerProgId), [settings, script] {
                                                    return std::make_shared<ScriptedServer>(
                                                        std::make_shared<appserver::TZNmVolpaDmr>(settings), script);
                                                });
    ResetLoginGlobals();
    app = std::make_unique<ui::TApplication>();
    messageScope = std::make_unique<ui::TMessageServiceScope>(messages);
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
    // In the order of the unload: the lookup dialog, the form, then the data module.
    delete nmvolpa::Captura;
    nmvolpa::Captura = nullptr;
    delete nmvolpa::FrmNmVolpa;
    nmvolpa::FrmNmVolpa = nullptr;
    delete nmvolpa::DtmNmVolpa;
    nmvolpa::DtmNmVolpa = nullptr;
    form = nullptr;
    dm = nullptr;
    app.reset();
    messageScope.reset();
    remote::ServerRegistry::Instance().Unregister(QString::fromLatin1(appserver::kServerClassId));
    ResetLoginGlobals();
}

void MainFormFixture::GoTo(int group)
{
    ASSERT_TRUE(dm->QryVolpa->Locate(QStringLiteral("COD_GRUT"), rtl::Variant(group)));
}

} // namespace mftest
