#include "tests/workgroups/ReportFixture.h"

#include "host/Instances.h"
#include "platform/remote/ServerRegistry.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "suite/appserver/Registration.h"
#include "suite/appserver/ZNmVolpaDmr.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

#include <QSqlError>
#include <QSqlQuery>

namespace rptest {

namespace {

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

QVariant TextOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

} // namespace

ui::TModalResult DialogMessages::ExecDialog(QDialog& dialog)
{
    const ui::TModalResult result = ui::TRecordingMessageService::ExecDialog(dialog);
    if (OnDialog)
        OnDialog(dialog);
    return result;
}

ReportFixture::ReportFixture() = default;
ReportFixture::~ReportFixture() = default;

appserver::StorageSettings ReportFixture::Settings() const
{
    return {QStringLiteral("sqlite"), dir.filePath(QStringLiteral("zv.db")), true};
}

void ReportFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    appserver::PrepareStorage(Settings());
    const appserver::StorageSettings settings = Settings();
    remote::ServerRegistry::Instance().Register(QString::fromLatin1(appserver::kServerClassId),
                                                QString::fromLatin1(appserver::kServerProgId),
                                                [settings] { return std::make_shared<appserver::TZNmVolpaDmr>(settings); });
    ResetLoginGlobals();
    app = std::make_unique<ui::TApplication>();
    messageScope_ = std::make_unique<ui::TMessageServiceScope>(messages);
    printScope_ = std::make_unique<report::TPrintTargetScope>(printer);
    app->CreateForm(nmvolpa::DtmNmVolpa);
    dm = nmvolpa::DtmNmVolpa;
}

void ReportFixture::CreateMainForm()
{
    app->CreateForm(nmvolpa::FrmNmVolpa);
    form = nmvolpa::FrmNmVolpa;
}

void ReportFixture::TearDown()
{
    delete nmvolpa::FrmNmVolpa;
    nmvolpa::FrmNmVolpa = nullptr;
    delete nmvolpa::DtmNmVolpa;
    nmvolpa::DtmNmVolpa = nullptr;
    form = nullptr;
    dm = nullptr;
    app.reset();
    printScope_.reset();
    messageScope_.reset();
    remote::ServerRegistry::Instance().Unregister(QString::fromLatin1(appserver::kServerClassId));
    ResetLoginGlobals();
    if (!rawName_.isEmpty()) {
        raw_.close();
        raw_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(rawName_);
    }
}

QSqlDatabase& ReportFixture::Raw()
{
    if (rawName_.isEmpty()) {
        rawName_ = QStringLiteral("rpt-raw-%1").arg(reinterpret_cast<quintptr>(this));
        raw_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName_);
        raw_.setDatabaseName(Settings().alias);
        EXPECT_TRUE(raw_.open()) << raw_.lastError().text().toStdString();
    }
    return raw_;
}

void ReportFixture::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(Raw());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

void ReportFixture::SeedGroups(const std::vector<Group>& groups)
{
    Exec(QStringLiteral("DELETE FROM NM_VOLPA WHERE COD_EMPR = 1"));
    for (const Group& g : groups) {
        QStringList columns{QStringLiteral("COD_EMPR"), QStringLiteral("COD_GRUT"), QStringLiteral("NOM_GRUT"),
                            QStringLiteral("TIP_ROTT"), QStringLiteral("DIA_ROTT"), QStringLiteral("TOM_DEEM"),
                            QStringLiteral("ROT_DESC"), QStringLiteral("MIN_EMPL"), QStringLiteral("MAX_EMPL"),
                            QStringLiteral("DIA_DESC"), QStringLiteral("INT_HORA")};
        QVariantList values{1, g.code, g.name, TextOrNull(g.rotation), 1, TextOrNull(g.takeRest),
                            TextOrNull(g.restRotation), g.minEmployees, g.maxEmployees, 5, 8.5};
        for (const auto& [step, shift, duration, rest] : g.steps) {
            const nmvolpa::StepNames& names = nmvolpa::kSteps.at(static_cast<std::size_t>(step - 1));
            columns << QLatin1String(names.shiftField) << QLatin1String(names.durationField)
                    << QLatin1String(names.restField);
            values << shift << duration << rest;
        }
        QStringList markers;
        for (qsizetype i = 0; i < columns.size(); ++i)
            markers << QStringLiteral("?");
        Exec(QStringLiteral("INSERT INTO NM_VOLPA (%1) VALUES (%2)").arg(columns.join(u','), markers.join(u',')), values);
    }
}

report::TReport& ReportFixture::Report() const { return *dm->frxRptNmVolpa; }

const std::vector<report::TPreparedPage>& ReportFixture::Prepare()
{
    Report().PrepareReport(true);
    return Report().PreparedPages().Pages();
}

QString TextOf(const report::TPreparedPage& page, const QString& element)
{
    const report::TDrawItem* item = page.Find(element);
    return item ? item->text : QStringLiteral("<%1 no impreso>").arg(element);
}

} // namespace rptest
