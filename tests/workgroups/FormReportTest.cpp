// The base report form and the form-based work-group report over the real data module:
// what their creation does to the process's printer, their description, the captions
// computed for each row and the 32 step rows.

#include "WorkGroupFixture.h"

#include "host/Instances.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/report/QRBand.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRSysData.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Printer.h"
#include "reports/RNmVolpa.h"
#include "suite/components/SClientDataSet.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"

#include <QPointer>
#include <optional>
#include <algorithm>
#include <type_traits>

namespace {

using nmvolpa::TFrmFormaReporte50;
using nmvolpa::TRptNmVolpa;
using ui::TPrinterOrientation;

// The printer settings belong to the whole process and outlast a form. Tests set values that
// differ from the expected ones first, so a creation that left the printer alone would be noticed.
void SetPrinter(TPrinterOrientation orientation, int copies)
{
    ui::SetPrinterOrientation(orientation);
    ui::SetPrinterCopies(copies);
}

// A report form whose page is stored in landscape with two copies; it keeps the base
// form's creation handler.
class TLandscapeReport : public TFrmFormaReporte50 {
public:
    // Runs after the base constructor has built the components and replaces their stored values.
    // The test expects the printer to receive landscape and 2, so the creation handler has to run
    // once this constructor is done.
    explicit TLandscapeReport(rtl::TComponent* owner) : TFrmFormaReporte50(owner)
    {
        QCKReporte->Page.orientation = TPrinterOrientation::poLandscape;
        QCKReporte->PrinterSettings.copies = 2;
    }
};

class FormReport : public wgtest::WorkGroupFixture {
protected:
    void SetUp() override
    {
        WorkGroupFixture::SetUp();
        // The report finds its data module through this global, so it must be set before a report
        // is created.
        nmvolpa::DtmNmVolpa = dm;
    }
    void TearDown() override
    {
        // The report goes first, while the data module whose data set it is bound to still exists.
        // Deleting a null pointer does nothing, so tests that created no report pass through here
        // too. Clearing both globals keeps stale pointers from the next test.
        delete nmvolpa::RptNmVolpa;
        nmvolpa::RptNmVolpa = nullptr;
        nmvolpa::DtmNmVolpa = nullptr;
        WorkGroupFixture::TearDown();
    }

    TRptNmVolpa& CreateReport()
    {
        // CreateForm stores the form in the global pointer. If creation raises, the exception
        // leaves here and the pointer is not dereferenced.
        app->CreateForm(nmvolpa::RptNmVolpa);
        return *nmvolpa::RptNmVolpa;
    }
};

// ---------------------------------------------------------------- base form

TEST_F(FormReport, CreationHandsTheStoredOrientationAndCopiesToThePrinterAndFreeingGivesNothingBack)
{
    SetPrinter(TPrinterOrientation::poLandscape, 3);
    TFrmFormaReporte50* base = nullptr;
    app->CreateForm(base);
    EXPECT_EQ(ui::PrinterOrientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(ui::PrinterCopies(), 1);

    TLandscapeReport* landscape = nullptr;
    app->CreateForm(landscape);
    EXPECT_EQ(ui::PrinterOrientation(), TPrinterOrientation::poLandscape);
    EXPECT_EQ(ui::PrinterCopies(), 2);

    // The landscape form found portrait with 1 copy, the base form landscape with 3. Had each put
    // back what it found, the printer would end on 3 copies; 2 shows that neither did.
    delete landscape;
    delete base;
    EXPECT_EQ(ui::PrinterOrientation(), TPrinterOrientation::poLandscape);
    EXPECT_EQ(ui::PrinterCopies(), 2);
}

TEST_F(FormReport, BaseFormDeclaresItsComponentsInOrderWithTheStoredPageSettings)
{
    TFrmFormaReporte50* form = nullptr;
    app->CreateForm(form);
    // The full list is compared in order of ownership, so adding, renaming or moving a component
    // in the base form has to be matched here.
    const QStringList expected{"QCKReporte",         "QryEmpresa",          "QryTemp",         "DetailBand1",
                               "QRDBTxtACT_USUA",    "QRDBTxtACT_HORA",     "QRDBTxtACT_ESTA", "ColumnHeaderBand1",
                               "QRLblACT_USUA",      "QRLblACT_HORA",       "QRLblACT_ESTA",   "PageFooterBand1",
                               "QRLblZorvel",        "QRLblNomProg",        "QRLblUsuario",    "QRLblNomUsua",
                               "QRLblFFecha",        "QRLblForFecha",       "PageHeaderBand1", "QRSysDatReportTitle",
                               "QRLblNIT",           "QRLblDescripcion",    "QRDBTxtNOM_EMPR", "QRDBTxtNIT_EMPR",
                               "QRDBImgBMP_REPO",    "QRSysDatPagina",      "QRLblPagina",     "QRLblFecha",
                               "QRLblHora",          "QRSysDatHora",        "QRSysDatFecha",   "QRShpLineaSuperior",
                               "QRShpLineaInferior", "PrinterSetupDialog1", "QRHalvorin",      "SummaryBand1",
                               "QRLblRegistros",     "QRSysDatRegistros",   "QRTextFilter1",   "QRHTMLFilter1",
                               "QRCSVFilter1"};
    QStringList names;
    for (int i = 0; i < form->ComponentCount(); ++i)
        names << form->Components(i)->Name();
    EXPECT_EQ(names, expected);

    const report::TQuickRep& rep = *form->QCKReporte;
    // The base form is bound to no data and has no title; a derived report supplies both in its
    // creation.
    EXPECT_EQ(rep.DataSet(), nullptr);
    EXPECT_TRUE(rep.ReportTitle().isEmpty());
    EXPECT_FALSE(rep.PrintIfEmpty);
    EXPECT_EQ(rep.Options, report::FirstPageHeader | report::LastPageFooter);
    EXPECT_EQ(rep.Page.paperSize, report::TQRPaperSize::Letter);
    // Letter paper in millimetres: 8.5 x 25.4 = 215.9 wide and 11 x 25.4 = 279.4 long.
    EXPECT_DOUBLE_EQ(rep.Page.width, 215.9);
    EXPECT_DOUBLE_EQ(rep.Page.length, 279.4);
    for (double margin : {rep.Page.topMargin, rep.Page.bottomMargin, rep.Page.leftMargin, rep.Page.rightMargin})
        EXPECT_DOUBLE_EQ(margin, 10);
    EXPECT_EQ(form->QryEmpresa->CommandText(), "SELECT * FROM GN_EMPRE WHERE COD_EMPR = :P_COD_EMPR");
    EXPECT_EQ(form->QryEmpresa->Params().Count(), 1);
    // The company query is prepared with its one parameter but stays closed after creation.
    EXPECT_FALSE(form->QryEmpresa->Active());
    delete form;
}

TEST_F(FormReport, BaseFormCaptionsKeepTheirTrailingBlanks)
{
    TFrmFormaReporte50* form = nullptr;
    app->CreateForm(form);
    // The comparison is exact, so the one blank after "Programa" and the four after "Descripcion
    // Informe" count.
    const std::vector<std::pair<report::TQRLabel*, QString>> captions{
        {form->QRLblACT_USUA, "Usuario"},
        {form->QRLblACT_HORA, "Hora"},
        {form->QRLblACT_ESTA, "Op."},
        {form->QRLblZorvel, "Zorvel:"},
        {form->QRLblNomProg, "Programa "},
        {form->QRLblUsuario, "Usuario:"},
        {form->QRLblNomUsua, "Nombre Usuario"},
        {form->QRLblFFecha, "Formato Fecha:"},
        {form->QRLblForFecha, "Formato Fecha"},
        {form->QRLblNIT, "NIT:"},
        {form->QRLblDescripcion, "Descripcion Informe    "},
        {form->QRLblPagina, "Página:"},
        {form->QRLblFecha, "Fecha:"},
        {form->QRLblHora, "Hora:"},
        {form->QRHalvorin, "Halvorin"},
        {form->QRLblRegistros, "Número de Registros de Detalle:"},
    };
    for (const auto& [label, caption] : captions)
        EXPECT_EQ(label->Caption(), caption) << label->Name().toStdString();
    // The audit texts have neither data set nor field in the base form.
    for (report::TQRDBText* audit : {form->QRDBTxtACT_USUA, form->QRDBTxtACT_HORA, form->QRDBTxtACT_ESTA}) {
        EXPECT_EQ(audit->DataSet(), nullptr);
        EXPECT_TRUE(audit->DataField().isEmpty());
    }
    delete form;
}

// ---------------------------------------------------------------- work-group report

TEST_F(FormReport, CreationBindsTheWorkGroupsSetsTheTitleClearsTheDescriptionAndSetsThePrinter)
{
    SetPrinter(TPrinterOrientation::poLandscape, 3);
    TRptNmVolpa& rpt = CreateReport();
    EXPECT_EQ(rpt.Name(), "RptNmVolpa");
    EXPECT_EQ(rpt.QCKReporte->DataSet(), dm->QryVolpa);
    EXPECT_EQ(rpt.QCKReporte->ReportTitle(), "NOMINA - Definición de Grupos de Trabajo.");
    // The base form stores a placeholder caption here, so an empty one shows that the report's
    // creation cleared it.
    EXPECT_EQ(rpt.QRLblDescripcion->Caption(), "");
    EXPECT_EQ(ui::PrinterOrientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(ui::PrinterCopies(), 1);
    EXPECT_FALSE(rpt.QCKReporte->PrintIfEmpty);
}

TEST_F(FormReport, CreationWithoutTheDataModuleRaisesAndLeavesNoReport)
{
    nmvolpa::DtmNmVolpa = nullptr;
    EXPECT_THROW(CreateReport(), rtl::Exception);
    EXPECT_EQ(nmvolpa::RptNmVolpa, nullptr);
    // The application must not keep a half-built report as a child after the failure, besides the
    // global staying null.
    EXPECT_TRUE(app->findChildren<TRptNmVolpa*>().isEmpty());
}

TEST_F(FormReport, CaptionsFollowTheExactRotationTypeAndTakeRestFlag)
{
    struct Case {
        int group;
        QVariant rotation;
        QVariant takeRest;
        QString rotationCaption;
        QString takeRestCaption;
    };
    // A default QVariant stands for SQL NULL in the rows inserted below.
    const QVariant null;
    // Only the exact capitals D, S, Q and M give a rotation caption, and only a capital S gives
    // "Si"; "d", "s", blanks, empty text and NULL fall through to an empty caption or "No". Group
    // 106 shows that the two are independent: its unknown X leaves the rotation empty while its
    // rest flag still prints "Si".
    const std::vector<Case> cases{
        {101, "D", "S", "Diaria", "Si"},   {102, "S", "N", "Semanal", "No"}, {103, "Q", "s", "Quincenal", "No"},
        {104, "M", null, "Mensual", "No"}, {105, "d", null, "", "No"},       {106, "X", "S", "", "Si"},
        {107, " ", "N", "", "No"},         {108, "", "N", "", "No"},         {109, null, null, "", "No"},
    };
    for (const Case& c : cases)
        Exec("INSERT INTO NM_VOLPA (COD_EMPR, COD_GRUT, NOM_GRUT, TIP_ROTT, TOM_DEEM) VALUES (1, ?, 'Caso', ?, ?)",
             {c.group, c.rotation, c.takeRest});
    TRptNmVolpa& rpt = CreateReport();
    OpenWorkGroups();
    for (const Case& c : cases) {
        GoTo(1, c.group);
        bool printBand = true;
        // The handler is called directly, without preparing pages. The labels keep their captions
        // from row to row, so it has to overwrite them every time: group 105 follows "Mensual" and
        // must come out empty.
        rpt.DetailBand1BeforePrint(rpt.DetailBand1, printBand);
        EXPECT_EQ(rpt.QRLblTipRota->Caption(), c.rotationCaption) << c.group;
        EXPECT_EQ(rpt.QRLblTomDeem->Caption(), c.takeRestCaption) << c.group;
        // The flag is passed in as true and must stay so, since the handler only fills in captions
        // and does not suppress the band.
        EXPECT_TRUE(printBand) << c.group;
    }
}

TEST_F(FormReport, EveryStepRowComesFromTheStepTableInOrder)
{
    TRptNmVolpa& rpt = CreateReport();
    for (const nmvolpa::StepNames& step : nmvolpa::kSteps) {
        SCOPED_TRACE(step.number);
        const TRptNmVolpa::StepRow& row = rpt.Step(step.number);
        EXPECT_EQ(row.number->Caption(), QStringLiteral("%1.").arg(step.number));
        const std::vector<std::pair<report::TQRDBText*, const char*>> values{{row.shift, step.shiftField},
                                                                             {row.name, step.nameField},
                                                                             {row.duration, step.durationField},
                                                                             {row.rest, step.restField}};
        for (const auto& [text, field] : values) {
            EXPECT_EQ(text->DataField(), QLatin1String(field));
            EXPECT_EQ(text->DataSet(), dm->QryVolpa);
            EXPECT_EQ(text->Parent(), rpt.DetailBand1);
            // The four values of a step share the top of its number, which makes them one printed
            // row.
            EXPECT_DOUBLE_EQ(text->Top(), row.number->Top());
        }
        // Step 1 has no row above it. The others follow at 4.2 each, which puts row 32 at 31 x 4.2
        // = 130.2 below the first; the tolerance absorbs rounding in the sums.
        if (step.number > 1) {
            EXPECT_NEAR(row.number->Top() - rpt.Step(step.number - 1).number->Top(), 4.2, 1e-9);
        }
    }
    // The bottom of the last row has to lie within the band, so more rows or a wider spacing need
    // a taller band.
    EXPECT_LE(rpt.Step(32).number->Top() + rpt.Step(32).number->Height(), rpt.DetailBand1->Height());

    // 46 labels and 133 data-bound texts of its own, beside the base form's three audit texts.
    const std::vector<report::TQRPrintable*>& controls = rpt.DetailBand1->Controls();
    // The argument is a typed null pointer that is never dereferenced; it only tells the lambda
    // which class to count. The cast also accepts derived classes.
    const auto count = [&controls](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return std::count_if(controls.begin(), controls.end(), [](report::TQRPrintable* c) { return qobject_cast<T*>(c); });
    };
    EXPECT_EQ(count(static_cast<report::TQRLabel*>(nullptr)), 46);
    // The steps account for 32 x 4 = 128 of the report's own 133 texts.
    EXPECT_EQ(count(static_cast<report::TQRDBText*>(nullptr)), 133 + 3);
}

// ---------------------------------------------------------------- prepared pages

std::optional<report::TPreparedPage> PageOfGroup(const report::TPreparedReport& pages, const QString& group)
{
    // Compares the group code as printed text and returns a copy of the first page that shows it,
    // so the result does not depend on the prepared report. A group that was not printed gives an
    // empty optional.
    for (const report::TPreparedPage& page : pages.Pages())
        for (const report::TDrawItem* item : page.FindAll(QStringLiteral("QRDBTxtCOD_GRUT")))
            if (item->text == group)
                return page;
    return std::nullopt;
}

QString PrintedText(const report::TPreparedPage& page, const QString& name)
{
    // An item that is absent and one that is blank both read as empty, because a null QString
    // equals "". Where absence itself matters, call Find directly, as the check for the record
    // count on the first page does.
    const report::TDrawItem* item = page.Find(name);
    return item ? item->text : QString();
}

TEST_F(FormReport, WithoutRowsThereIsNoReport)
{
    Exec("DELETE FROM NM_VOLPA");
    TRptNmVolpa& rpt = CreateReport();
    OpenWorkGroups();
    // PrintIfEmpty is false, so preparing over no rows returns false and leaves no pages behind.
    EXPECT_FALSE(rpt.QCKReporte->Prepare());
    EXPECT_TRUE(rpt.QCKReporte->PreparedPages().IsEmpty());
}

TEST_F(FormReport, OverRowsTheHeaderPrintsFromTheFirstPageAndTheFooterToTheLast)
{
    TRptNmVolpa& rpt = CreateReport();
    OpenWorkGroups();
    const int rows = dm->QryVolpa->RecordCount();
    ASSERT_GT(rows, 1);
    ASSERT_TRUE(rpt.QCKReporte->Prepare());
    const report::TPreparedReport& pages = rpt.QCKReporte->PreparedPages();
    // The step rows alone span 130.2, so two detail bands need more than 260.4, while the base
    // form's page leaves 279.4 - 20 = 259.4 between its margins. Two or more groups therefore take
    // at least two pages.
    ASSERT_GE(pages.PageCount(), 2);
    // The first page is included on purpose: the FirstPageHeader option has to give it the same
    // header as the rest.
    for (int i = 0; i < pages.PageCount(); ++i) {
        SCOPED_TRACE(i);
        const report::TPreparedPage& page = pages.Page(i);
        EXPECT_EQ(PrintedText(page, "QRSysDatReportTitle"), "NOMINA - Definición de Grupos de Trabajo.");
        EXPECT_EQ(PrintedText(page, "QRLblNIT"), "NIT:");
        EXPECT_EQ(PrintedText(page, "QRHalvorin"), "Halvorin");
        EXPECT_EQ(PrintedText(page, "QRLblACT_USUA"), "Usuario");
        EXPECT_EQ(PrintedText(page, "QRLblDescripcion"), "");
    }
    const report::TPreparedPage& last = pages.Page(pages.PageCount() - 1);
    EXPECT_EQ(PrintedText(last, "QRLblRegistros"), "Número de Registros de Detalle:");
    EXPECT_EQ(PrintedText(last, "QRSysDatRegistros"), QString::number(rows));
    // The record count appears once, at the end. With at least two pages the first is not the
    // last, so it must not have the item at all.
    EXPECT_EQ(pages.Page(0).Find("QRLblRegistros"), nullptr);
}

TEST_F(FormReport, AGroupWithoutStepsPrintsAllThirtyTwoNumberedRowsEmpty)
{
    TRptNmVolpa& rpt = CreateReport();
    OpenWorkGroups();
    ASSERT_TRUE(rpt.QCKReporte->Prepare());
    // Group 10 is the one without steps and group 20 the one with them; both codes are given as
    // they are printed.
    const std::optional<report::TPreparedPage> empty = PageOfGroup(rpt.QCKReporte->PreparedPages(), "10");
    const std::optional<report::TPreparedPage> filled = PageOfGroup(rpt.QCKReporte->PreparedPages(), "20");
    ASSERT_TRUE(empty.has_value());
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(PrintedText(*empty, "QRLblTipRota"), "Diaria");
    EXPECT_EQ(PrintedText(*filled, "QRLblTipRota"), "Semanal");
    for (const nmvolpa::StepNames& step : nmvolpa::kSteps) {
        SCOPED_TRACE(step.number);
        // The printed names derive from the step table: "QR" before the label's name, "QRDBTxt"
        // before the field's, so TUR_ROT1 is looked up as QRDBTxtTUR_ROT1.
        const QString number = QStringLiteral("QR") + QLatin1String(step.label);
        EXPECT_EQ(PrintedText(*empty, number), QStringLiteral("%1.").arg(step.number));
        for (const char* field : {step.shiftField, step.nameField, step.durationField, step.restField})
            EXPECT_EQ(PrintedText(*empty, QStringLiteral("QRDBTxt") + QLatin1String(field)), "") << field;
    }
    // These values also prove that the lookup by name works; with misspelt names every check for
    // an empty text above would pass as well.
    EXPECT_EQ(PrintedText(*filled, "QRDBTxtTUR_ROT1"), "1");
    EXPECT_EQ(PrintedText(*filled, "QRDBTxtDtfNmbTurn1"), "Mañana");
    EXPECT_EQ(PrintedText(*filled, "QRDBTxtDIA_ROT1"), "5");
    // The field name has no T before its number, unlike TUR_ROT1, and a negative shift prints with
    // its sign.
    EXPECT_EQ(PrintedText(*filled, "QRDBTxtTUR_RO13"), "-4");
}

} // namespace
