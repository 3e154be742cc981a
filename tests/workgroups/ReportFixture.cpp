/*
 * Gives the report tests a running application whose dialogs are recorded and whose printing goes
 * to a test printer. SetUp creates the data module but not the main form, so a test can seed its
 * groups first and then call CreateMainForm, which opens the list. Prepare lays the report out
 * without showing or printing it, and the free functions at the end read results back from a
 * prepared page or an exported PDF. TearDown undoes the set-up in reverse order.
 */
#include "tests/workgroups/ReportFixture.h"

#include "host/Instances.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

namespace rptest {

namespace {

// An absent text becomes an invalid QVariant, bound as NULL, while an empty one stays an empty
// text.
QVariant TextOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

} // namespace

// The hook runs after the dialog is recorded and can't change the answer, which is already fixed.
ui::TModalResult DialogMessages::ExecDialog(QDialog& dialog)
{
    const ui::TModalResult result = ui::TRecordingMessageService::ExecDialog(dialog);
    if (OnDialog)
        OnDialog(dialog);
    return result;
}

ReportFixture::ReportFixture() : TestWorld(true) {}
ReportFixture::~ReportFixture() = default;

void ReportFixture::SetUp()
{
    TestWorld::SetUp();
    // A fatal failure in the base returns from the base alone, so it has to be checked before
    // going on.
    if (HasFatalFailure())
        return;
    StartApplication(messages);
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
    // Dropped before the application stops, so no pointer here outlives its object.
    form = nullptr;
    dm = nullptr;
    StopApplication();
    printScope_.reset();
    TestWorld::TearDown();
}

void ReportFixture::SeedGroups(const std::vector<Group>& groups)
{
    // Clears company 1 first, so the list holds exactly the groups given, or none.
    Exec(QStringLiteral("DELETE FROM NM_VOLPA WHERE COD_EMPR = 1"));
    for (const Group& g : groups) {
        QStringList columns{QStringLiteral("COD_EMPR"), QStringLiteral("COD_GRUT"), QStringLiteral("NOM_GRUT"),
                            QStringLiteral("TIP_ROTT"), QStringLiteral("DIA_ROTT"), QStringLiteral("TOM_DEEM"),
                            QStringLiteral("ROT_DESC"), QStringLiteral("MIN_EMPL"), QStringLiteral("MAX_EMPL"),
                            QStringLiteral("DIA_DESC"), QStringLiteral("INT_HORA")};
        // Must stay in the order of the columns above, since values are bound by position.
        QVariantList values{1,
                            g.code,
                            g.name,
                            TextOrNull(g.rotation),
                            1,
                            TextOrNull(g.takeRest),
                            TextOrNull(g.restRotation),
                            g.minEmployees,
                            g.maxEmployees,
                            5,
                            8.5};
        for (const auto& [step, shift, duration, rest] : g.steps) {
            // Steps count from 1. at() rejects a number outside the table, including 0.
            const nmvolpa::StepNames& names = nmvolpa::kSteps.at(static_cast<std::size_t>(step - 1));
            columns << QLatin1String(names.shiftField) << QLatin1String(names.durationField)
                    << QLatin1String(names.restField);
            values << shift << duration << rest;
        }
        // One marker per column: 11, plus 3 for each step, so 17 for two steps.
        QStringList markers;
        for (qsizetype i = 0; i < columns.size(); ++i)
            markers << QStringLiteral("?");
        Exec(QStringLiteral("INSERT INTO NM_VOLPA (%1) VALUES (%2)").arg(columns.join(u','), markers.join(u',')), values);
    }
}

report::TReport& ReportFixture::Report() const { return *dm->frxRptNmVolpa; }

std::vector<report::TPreparedPage> ReportFixture::Prepare()
{
    Report().PrepareReport(true);
    // Copies the pages, so they stay valid when the report is prepared again.
    std::vector<report::TPreparedPage> pages;
    for (const report::TPreparedPage& page : Report().PreparedPages().Pages())
        pages.push_back(page);
    return pages;
}

QString TextOf(const report::TPreparedPage& page, const QString& element)
{
    const report::TDrawItem* item = page.Find(element);
    // The replacement text names the element, so a failed comparison shows what was missing.
    return item ? item->text : QStringLiteral("<%1 no impreso>").arg(element);
}

// An entry of the PDF's document information as readers take it: the last one in the
// file (an incremental update replaces the earlier), a hexadecimal UTF-16 text.
QString PdfInfo(const QByteArray& pdf, const char* key)
{
    const QByteArray marker = "/" + QByteArray(key) + " <";
    const qsizetype at = pdf.lastIndexOf(marker);
    if (at < 0)
        return QStringLiteral("<sin %1>").arg(QLatin1String(key));
    const qsizetype start = at + marker.size();
    const QByteArray bytes = QByteArray::fromHex(pdf.mid(start, pdf.indexOf('>', start) - start));
    QString text;
    // Joins two bytes, high one first: FE FF 00 5A gives 0x005A, "Z". The unsigned casts stop
    // bytes from 80 up from being sign-extended.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) // after the byte-order mark
        text += QChar(
            static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1])));
    return text;
}

} // namespace rptest
