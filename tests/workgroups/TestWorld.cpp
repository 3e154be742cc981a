/*
 * Runs the tests against the real application server over a temporary SQLite file and records the
 * calls made to it. SetUp prepares the storage and registers a factory that wraps each new server
 * object in a recorder. The recorders share one log, which also holds the scripted failures and
 * answers, so a test can steer server objects it never sees. A second connection, opened on first
 * use, reads and changes the same storage without passing through the server or the log.
 */
#include "tests/workgroups/TestWorld.h"

#include "host/Instances.h"
#include "platform/remote/ServerRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Registration.h"
#include "suite/appserver/ZNmVolpaDmr.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace testworld {

namespace {

QString ValuesText(const remote::ParamList& params)
{
    QStringList values;
    // A null parameter is written as the word null, so it can be told from an empty text in the
    // log.
    for (const remote::Param& p : params)
        values << (p.value.IsNull() ? QStringLiteral("null") : p.value.ToStringOrEmpty());
    return values.join(QLatin1Char(','));
}

QString ServerClassId() { return QString::fromLatin1(appserver::kServerClassId); }

// A plain login of ADMIN on company 1.
void ResetLoginGlobals()
{
    using namespace forms;
    // Also run when the application stops, so a user code set by one test does not reach the next.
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

// In the order of the unload: the lookup dialog, the main form, then the data module.
void UnloadModule()
{
    // Deleting a null pointer does nothing, so this also works when some of the forms were not
    // created. The pointers are globals and are set to null so that the next load does not find a
    // deleted object.
    delete nmvolpa::Captura;
    nmvolpa::Captura = nullptr;
    delete nmvolpa::FrmNmVolpa;
    nmvolpa::FrmNmVolpa = nullptr;
    delete nmvolpa::DtmNmVolpa;
    nmvolpa::DtmNmVolpa = nullptr;
}

} // namespace

// ---------------------------------------------------------------- call log

QStringList CallLog::ShiftLookups() const
{
    QStringList lookups;
    // The prefix ends with the space that separates provider and values: "Fetch DtsPTurno 1,-4"
    // leaves "1,-4", which becomes "1:-4".
    const QString prefix = QStringLiteral("Fetch DtsPTurno ");
    for (const QString& call : calls)
        if (call.startsWith(prefix))
            lookups << call.mid(prefix.size()).replace(QLatin1Char(','), QLatin1Char(':'));
    return lookups;
}

int CallLog::Count(const QString& prefix) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
}

// ---------------------------------------------------------------- recording server

RecordingServer::RecordingServer(remote::AppServerPtr inner, std::shared_ptr<CallLog> log)
    : inner_(std::move(inner)), log_(std::move(log))
{}

remote::DataPacket RecordingServer::Fetch(const QString& provider, const QString& commandText,
                                          const remote::ParamList& params)
{
    // Logged before the hook and before a scripted failure, so a fetch that fails still appears in
    // the list.
    log_->calls << QStringLiteral("Fetch %1 %2").arg(provider, ValuesText(params));
    if (log_->onFetch)
        log_->onFetch(provider);
    // The counter is touched only for the failing provider, since && stops at the first false.
    // With failAfter = 2 two fetches pass, leaving 0, and the third and later ones raise the
    // error.
    if (provider == log_->failingProvider && log_->failAfter-- <= 0)
        throw rtl::EDatabaseError(QStringLiteral("Se perdió la conexión con el servidor"));
    return inner_->Fetch(provider, commandText, params);
}

std::vector<remote::ApplyError> RecordingServer::Apply(const QString& provider, const remote::Delta& delta)
{
    log_->calls << QStringLiteral("Apply %1").arg(provider);
    return inner_->Apply(provider, delta);
}

rtl::Variant RecordingServer::Invoke(const QString& method, std::vector<remote::CallArg>& args)
{
    log_->calls << QStringLiteral("Invoke %1").arg(method);
    // Only this one method can be answered by the test, and only when `answer` is set; other calls
    // go to the real server.
    if (!log_->answer || method != QLatin1String("BuscarPathProgramaArreglo"))
        return inner_->Invoke(method, args);
    // The arguments are taken before `answer` runs, because it may write its results into the same
    // list. Clearing first keeps only those of the latest call.
    log_->arguments.clear();
    for (const remote::CallArg& arg : args)
        log_->arguments.push_back(arg.Get());
    log_->answer(args);
    return {};
}

// ---------------------------------------------------------------- world

TestWorld::TestWorld(bool seedDemo) : seedDemo_(seedDemo) {}
TestWorld::~TestWorld() = default;

appserver::StorageSettings TestWorld::Settings() const
{
    return {QStringLiteral("sqlite"), dir.filePath(QStringLiteral("zv.db")), seedDemo_};
}

void TestWorld::SetUp()
{
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    ASSERT_TRUE(dir.isValid());
    appserver::PrepareStorage(Settings());
    const appserver::StorageSettings settings = Settings();
    // The factory holds copies of the settings and of the shared pointer, not the fixture itself,
    // so the log lives as long as any recorder that uses it.
    std::shared_ptr<CallLog> shared = log;
    remote::ServerRegistry::Instance().Register(
        ServerClassId(), QString::fromLatin1(appserver::kServerProgId), [settings, shared] {
            return std::make_shared<RecordingServer>(std::make_shared<appserver::TZNmVolpaDmr>(settings), shared);
        });
}

void TestWorld::TearDown()
{
    remote::ServerRegistry::Instance().Unregister(ServerClassId());
    // An empty name means that Raw was not called, so there is no connection to remove.
    if (!rawName_.isEmpty()) {
        raw_.close();
        // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so the
        // member is emptied first.
        raw_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(rawName_);
        rawName_.clear();
    }
}

void TestWorld::StartApplication(ui::IMessageService& messages)
{
    ResetLoginGlobals();
    app = std::make_unique<ui::TApplication>();
    messageScope_ = std::make_unique<ui::TMessageServiceScope>(messages);
}

void TestWorld::StopApplication()
{
    // The forms and the data module go first, while the application object and the message service
    // still exist.
    UnloadModule();
    app.reset();
    messageScope_.reset();
    ResetLoginGlobals();
}

QSqlDatabase& TestWorld::Raw()
{
    if (rawName_.isEmpty()) {
        // The address of the fixture makes the connection name unique among the fixtures alive at
        // one time.
        rawName_ = QStringLiteral("world-raw-%1").arg(reinterpret_cast<quintptr>(this));
        raw_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName_);
        raw_.setDatabaseName(Settings().alias);
        // An ASSERT macro returns without a value and cannot stand in a function that returns a
        // reference, so this is an EXPECT. Scalar uses EXPECT for the same reason.
        EXPECT_TRUE(raw_.open()) << raw_.lastError().text().toStdString();
    }
    return raw_;
}

void TestWorld::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(Raw());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    // Values are bound by position, so their order must match the question marks in the statement.
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QVariant TestWorld::Scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(Raw());
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // Gives the first column of the first row. No row gives an invalid QVariant, which differs
    // from a row whose column is null.
    return q.next() ? q.value(0) : QVariant();
}

} // namespace testworld
