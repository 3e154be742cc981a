/*
 * Builds the common report form in code: one report component, its five bands and their controls,
 * two datasets, a printer setup dialog and three export filters, all with the form as owner. The
 * constructor's order matters, because later steps dereference or copy pointers that earlier ones
 * set: bands need the report, the header's company texts need QryEmpresa, and the rules need the
 * column header band. Binding the handlers comes last and connects the form's creation and the
 * report's start to methods published by name. Derived reports run after all this and can move,
 * bind or extend the finished controls.
 */
#include "reports/UGNREP50.h"

#include "platform/db/DbTypes.h"
#include "platform/db/Params.h"
#include "platform/report/QRBand.h"
#include "platform/report/QRCSVFilter.h"
#include "platform/report/QRDBImage.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRHTMLFilter.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRShape.h"
#include "platform/report/QRSysData.h"
#include "platform/report/QRTextFilter.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterSetupDialog.h"
#include "reports/QRControls.h"
#include "suite/components/SClientDataSet.h"

namespace nmvolpa {

using qr::Bold;
using qr::Box;
using qr::Italic;
using report::TQRBandType;
using report::TQRSysDataType;
using ui::TAlignment;

namespace {

// The parameter name here must match the one CreateDatasets adds to the dataset.
constexpr const char* kCompanyQuery = "SELECT * FROM GN_EMPRE WHERE COD_EMPR = :P_COD_EMPR";
constexpr double kPenWidth = 3;

// Places the control like any other printable; the data kind passed in then decides what it
// prints, such as the page number, the date or the report title.
report::TQRSysData* MakeSysData(rtl::TComponent& owner, const char* name, report::TQRBand& band, const Box& box,
                                const report::TFontSpec& font, TQRSysDataType data,
                                TAlignment alignment = TAlignment::taLeftJustify)
{
    auto* field = qr::Make<report::TQRSysData>(owner, name, band, box, font, alignment);
    field->SetData(data);
    return field;
}

// A data-bound text of a fixed width that keeps to one line.
report::TQRDBText* MakeAuditText(rtl::TComponent& owner, const char* name, report::TQRBand& band, const Box& box)
{
    // Starts with no dataset and an empty field name, so the text stays blank until a derived
    // report binds it to its own audit field.
    auto* text = qr::MakeDBText(owner, name, band, box, qr::Font("Arial", 10), nullptr, QString());
    text->WordWrap = false;
    return text;
}

// Place requires a font for every printable; a rule has no text, so a default one is passed.
report::TQRShape* MakeRule(rtl::TComponent& owner, const char* name, report::TQRBand& band, const Box& box)
{
    auto* rule = qr::Make<report::TQRShape>(owner, name, band, box, report::TFontSpec());
    rule->SetShape(report::TQRShapeType::qrsHorLine);
    rule->PenWidth = kPenWidth;
    return rule;
}

components::SClientDataSet* MakeDataSet(rtl::TComponent& owner, const char* name)
{
    auto* dataSet = new components::SClientDataSet(&owner);
    dataSet->SetName(QString::fromLatin1(name));
    return dataSet;
}

} // namespace

TFrmFormaReporte50::TFrmFormaReporte50(rtl::TComponent* owner) : ui::TForm(owner)
{
    // A derived constructor runs after this and may set its own name over it.
    SetName(QStringLiteral("FrmFormaReporte50"));
    // Has to come first: every band is parented to *QCKReporte, which is null until this returns.
    CreateReport();
    // Must precede CreatePageHeader, which copies the QryEmpresa pointer into the company texts
    // and the logo. Made later, those controls would have been given null.
    CreateDatasets();
    CreateDetail();
    CreateColumnHeader();
    CreatePageFooter();
    CreatePageHeader();
    CreateRules();
    PrinterSetupDialog1 = new ui::TPrinterSetupDialog(this);
    PrinterSetupDialog1->SetName(QStringLiteral("PrinterSetupDialog1"));
    // Placed on the footer band, so it needs CreatePageFooter to have run; its box ends at 170.9 +
    // 25.0 = 195.9, the right edge of the printable width.
    QRHalvorin = qr::MakeLabel(*this, "QRHalvorin", *PageFooterBand1, {170.9, 3.2, 25.0, 3.5},
                               qr::Font("Courier New", 8, Italic), QStringLiteral("Halvorin"), TAlignment::taRightJustify);
    CreateSummary();
    CreateFilters();
    BindHandlers();
}

TFrmFormaReporte50::~TFrmFormaReporte50() = default;

void TFrmFormaReporte50::BindHandlers()
{
    // FormCreate is virtual, so a call through this member pointer reaches a derived report's
    // override. That is why a derived form need not publish or bind it again.
    rtl::PublishHandlers<TFrmFormaReporte50>({
        {"FormCreate", &TFrmFormaReporte50::FormCreate},
        {"QCKReporteBeforePrint", &TFrmFormaReporte50::QCKReporteBeforePrint},
    });
    OnCreate = rtl::BindNotify(this, "FormCreate");
    QCKReporte->BeforePrint = report::BindPrintEvent(this, "QCKReporteBeforePrint");
}

// ---------------------------------------------------------------- description

void TFrmFormaReporte50::CreateReport()
{
    QCKReporte = new report::TQuickRep(this);
    QCKReporte->SetName(QStringLiteral("QCKReporte"));
    report::TQRPage& page = QCKReporte->Page;
    page.SetPaperSize(report::TQRPaperSize::Letter);
    page.orientation = ui::TPrinterOrientation::poPortrait;
    // Letter paper is 215.9 mm wide, so margins of 10 leave 195.9. The rules, the last audit
    // column, the page number and the record count all end there; a change of margin or paper
    // means moving them too.
    page.topMargin = page.bottomMargin = page.leftMargin = page.rightMargin = 10;
    page.columns = 1;
    page.columnSpace = 0;
    page.continuous = false;
    // Replaces the whole settings object, so the copy count has to be set after it or it would be
    // lost. FormCreate reads that count later.
    QCKReporte->PrinterSettings = report::TQRPrinterSettings{};
    QCKReporte->PrinterSettings.copies = 1;
    QCKReporte->Options = report::FirstPageHeader | report::LastPageFooter;
    // A dataset with no rows therefore produces no printout, not even the headers.
    QCKReporte->PrintIfEmpty = false;
    QCKReporte->Font = qr::Font("Arial", 10);
    // The control boxes are written in millimetres, so this unit has to stay in step with them.
    QCKReporte->Units = report::TQRUnits::MM;
    QCKReporte->Zoom = 100;
    QCKReporte->SnapToGrid = true;
    QCKReporte->PreviewInitialSettings = report::TQRPreviewSettings{};
}

void TFrmFormaReporte50::CreateDatasets()
{
    QryEmpresa = MakeDataSet(*this, "QryEmpresa");
    QryEmpresa->SetCommandText(QString::fromLatin1(kCompanyQuery));
    // Adds the parameter the command text refers to, typed as a small integer, without giving it a
    // value.
    QryEmpresa->Params().CreateParam(db::ftSmallint, QStringLiteral("P_COD_EMPR"), db::ptInput);
    // Gets only a name: no command text and no parameters.
    QryTemp = MakeDataSet(*this, "QryTemp");
}

void TFrmFormaReporte50::CreateDetail()
{
    // The audit texts run from 0.8 to 5.3, inside the band's 6.1. A derived report that needs more
    // room can set a new height, and these texts keep their place at the top.
    DetailBand1 = qr::MakeBand(*this, "DetailBand1", *QCKReporte, TQRBandType::rbDetail, 6.1);
    QRDBTxtACT_USUA = MakeAuditText(*this, "QRDBTxtACT_USUA", *DetailBand1, {136.5, 0.8, 19.6, 4.5});
    QRDBTxtACT_HORA = MakeAuditText(*this, "QRDBTxtACT_HORA", *DetailBand1, {156.5, 0.8, 34.4, 4.5});
    QRDBTxtACT_ESTA = MakeAuditText(*this, "QRDBTxtACT_ESTA", *DetailBand1, {190.9, 0.8, 5.0, 4.5});
}

void TFrmFormaReporte50::CreateColumnHeader()
{
    ColumnHeaderBand1 = qr::MakeBand(*this, "ColumnHeaderBand1", *QCKReporte, TQRBandType::rbColumnHeader, 13.2);
    report::TFontSpec font = qr::Font("MS Sans Serif", 8);
    font.color = Qt::black;
    QRLblACT_USUA = qr::MakeLabel(*this, "QRLblACT_USUA", *ColumnHeaderBand1, {136.5, 3.2, 19.6, 4.0}, font, "Usuario");
    QRLblACT_HORA = qr::MakeLabel(*this, "QRLblACT_HORA", *ColumnHeaderBand1, {156.5, 3.2, 34.4, 4.0}, font, "Hora");
    // This caption needs more width than its column: it starts at 189.4 where the value starts at
    // 190.9, but both end at 195.9.
    QRLblACT_ESTA = qr::MakeLabel(*this, "QRLblACT_ESTA", *ColumnHeaderBand1, {189.4, 3.2, 6.5, 4.0}, font, "Op.");
}

void TFrmFormaReporte50::CreatePageFooter()
{
    PageFooterBand1 = qr::MakeBand(*this, "PageFooterBand1", *QCKReporte, TQRBandType::rbPageFooter, 10.8);
    const report::TFontSpec font = qr::Font("Courier New", 8);
    report::TQRBand& band = *PageFooterBand1;
    // Captions and values alternate along one line, each in a fixed box. The values are plain
    // labels too, not data texts, so they show these words until code sets another caption.
    QRLblZorvel = qr::MakeLabel(*this, "QRLblZorvel", band, {0.0, 3.2, 14.0, 3.5}, font, "Zorvel:");
    QRLblNomProg = qr::MakeLabel(*this, "QRLblNomProg", band, {15.0, 3.2, 30.0, 3.5}, font, "Programa ");
    QRLblUsuario = qr::MakeLabel(*this, "QRLblUsuario", band, {46.0, 3.2, 16.0, 3.5}, font, "Usuario:");
    QRLblNomUsua = qr::MakeLabel(*this, "QRLblNomUsua", band, {62.5, 3.2, 40.0, 3.5}, font, "Nombre Usuario");
    QRLblFFecha = qr::MakeLabel(*this, "QRLblFFecha", band, {103.5, 3.2, 26.0, 3.5}, font, "Formato Fecha:");
    QRLblForFecha = qr::MakeLabel(*this, "QRLblForFecha", band, {130.0, 3.2, 25.0, 3.5}, font, "Formato Fecha");
}

void TFrmFormaReporte50::CreatePageHeader()
{
    // The logo is the tallest item and ends at 0.8 + 22.8 = 23.6, just inside this height.
    PageHeaderBand1 = qr::MakeBand(*this, "PageHeaderBand1", *QCKReporte, TQRBandType::rbPageHeader, 24.6);
    report::TQRBand& band = *PageHeaderBand1;
    const report::TFontSpec small = qr::Font("Arial", 7);
    const TAlignment right = TAlignment::taRightJustify;
    // Carries no text of its own; it prints whatever title the report holds, so a derived form
    // sets the title on the report and not here.
    QRSysDatReportTitle = MakeSysData(*this, "QRSysDatReportTitle", band, {21.2, 8.5, 140.0, 4.2},
                                      qr::Font("Times New Roman", 9, Bold), TQRSysDataType::qrsReportTitle);
    QRLblNIT = qr::MakeLabel(*this, "QRLblNIT", band, {134.0, 1.6, 7.0, 3.7}, qr::Font("Times New Roman", 8, Bold), "NIT:");
    QRLblDescripcion = qr::MakeLabel(*this, "QRLblDescripcion", band, {21.2, 14.0, 140.0, 3.7},
                                     qr::Font("Times New Roman", 8, Bold), QStringLiteral("Descripcion Informe    "));
    QRDBTxtNOM_EMPR = qr::MakeDBText(*this, "QRDBTxtNOM_EMPR", band, {21.2, 1.0, 110.0, 5.0},
                                     qr::Font("Times New Roman", 11, Bold), QryEmpresa, "NOM_EMPR");
    QRDBTxtNIT_EMPR = qr::MakeDBText(*this, "QRDBTxtNIT_EMPR", band, {141.5, 1.6, 30.0, 3.7},
                                     qr::Font("Times New Roman", 8, Bold), QryEmpresa, "NIT_EMPR");
    QRDBImgBMP_REPO =
        qr::Make<report::TQRDBImage>(*this, "QRDBImgBMP_REPO", band, {0.0, 0.8, 19.8, 22.8}, report::TFontSpec());
    // Make only places the control, so the image needs its dataset and field set by hand, as
    // MakeDBText does for texts.
    QRDBImgBMP_REPO->SetDataSet(QryEmpresa);
    QRDBImgBMP_REPO->SetDataField(QStringLiteral("BMP_REPO"));
    QRSysDatPagina =
        MakeSysData(*this, "QRSysDatPagina", band, {182.5, 1.6, 13.4, 3.2}, small, TQRSysDataType::qrsPageNumber, right);
    QRLblPagina = qr::MakeLabel(*this, "QRLblPagina", band, {172.0, 1.6, 10.0, 3.2}, small, QStringLiteral("Página:"));
    QRLblFecha = qr::MakeLabel(*this, "QRLblFecha", band, {172.0, 5.6, 10.0, 3.2}, small, "Fecha:");
    QRLblHora = qr::MakeLabel(*this, "QRLblHora", band, {172.0, 9.6, 10.0, 3.2}, small, "Hora:");
    QRSysDatHora = MakeSysData(*this, "QRSysDatHora", band, {182.5, 9.6, 13.4, 3.2}, small, TQRSysDataType::qrsTime, right);
    QRSysDatFecha =
        MakeSysData(*this, "QRSysDatFecha", band, {182.5, 5.6, 13.4, 3.2}, small, TQRSysDataType::qrsDate, right);
}

void TFrmFormaReporte50::CreateRules()
{
    // The two rules frame the column captions: the upper one ends at 0.8, the captions run from
    // 3.2 to 7.2, and the lower one starts at 9.5.
    QRShpLineaSuperior = MakeRule(*this, "QRShpLineaSuperior", *ColumnHeaderBand1, {0.0, 0.0, 195.9, 0.8});
    QRShpLineaInferior = MakeRule(*this, "QRShpLineaInferior", *ColumnHeaderBand1, {0.0, 9.5, 195.9, 0.8});
}

void TFrmFormaReporte50::CreateSummary()
{
    SummaryBand1 = qr::MakeBand(*this, "SummaryBand1", *QCKReporte, TQRBandType::rbSummary, 7.7);
    const report::TFontSpec font = qr::Font("Arial", 10);
    QRLblRegistros = qr::MakeLabel(*this, "QRLblRegistros", *SummaryBand1, {98.0, 1.6, 60.0, 4.5}, font,
                                   QStringLiteral("Número de Registros de Detalle:"));
    // The count is kept by the report itself, so it needs no field and works with any dataset a
    // derived form binds. It starts at 158.5, just after the caption's end at 158.0.
    QRSysDatRegistros = MakeSysData(*this, "QRSysDatRegistros", *SummaryBand1, {158.5, 1.6, 37.4, 4.5}, font,
                                    TQRSysDataType::qrsDetailCount);
}

void TFrmFormaReporte50::CreateFilters()
{
    QRTextFilter1 = new report::TQRTextFilter(this);
    QRTextFilter1->SetName(QStringLiteral("QRTextFilter1"));
    // The encoding is set per filter: text and CSV use the default one, HTML the ANSI one. A
    // change meant for all exports has to be made in three places.
    QRTextFilter1->SetTextEncoding(report::TTextEncoding::DefaultEncoding);

    QRHTMLFilter1 = new report::TQRHTMLFilter(this);
    QRHTMLFilter1->SetName(QStringLiteral("QRHTMLFilter1"));
    QRHTMLFilter1->SetMultiPage(false);
    QRHTMLFilter1->SetPageLinks(false);
    QRHTMLFilter1->SetFirstLastLinks(false);
    QRHTMLFilter1->SetConcat(false);
    QRHTMLFilter1->SetConcatCount(1);
    QRHTMLFilter1->SetFinalPage(0);
    QRHTMLFilter1->SetLinkFontName(QStringLiteral("Arial"));
    QRHTMLFilter1->SetLinkFontSize(12);
    QRHTMLFilter1->SetTextEncoding(report::TTextEncoding::ANSIEncoding);

    QRCSVFilter1 = new report::TQRCSVFilter(this);
    QRCSVFilter1->SetName(QStringLiteral("QRCSVFilter1"));
    QRCSVFilter1->SetSeparator(QStringLiteral(","));
    QRCSVFilter1->SetTextEncoding(report::TTextEncoding::DefaultEncoding);
}

// ---------------------------------------------------------------- handlers

void TFrmFormaReporte50::FormCreate(QObject*)
{
    // Both values are read from the report at this moment, so an override that wants another
    // orientation or copy count must set it before calling this method.
    ui::SetPrinterOrientation(QCKReporte->Page.orientation);
    ui::SetPrinterCopies(QCKReporte->PrinterSettings.copies);
}

// Leaves the flag as passed in. The method is not virtual, so a derived report that needs to stop
// a run has to bind its own handler to the report's BeforePrint.
void TFrmFormaReporte50::QCKReporteBeforePrint(QObject*, bool&) {}

} // namespace nmvolpa
