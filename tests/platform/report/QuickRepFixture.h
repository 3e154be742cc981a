/*
 * Builds a complete report in code, for tests that need bands, controls and a band event working
 * together. The constructor makes the form the owner of each object, while SetParent hangs bands
 * on the report and controls on bands, which decides where they print. While the report runs, the
 * handler reads the current row of the data set, sets a caption and may turn the row's band off.
 * Tests steer it through the public fields and read back how often it was called.
 */
#pragma once
// A form-based report in the shape of a list report: page header with the title and
// page number, column header, a detail band over the work groups, a summary with the
// detail count and a page footer. The form publishes a band handler by name.

#include "platform/report/QRBand.h"
#include "platform/report/QRDBImage.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRShape.h"
#include "platform/report/QRSysData.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/HandlerTable.h"
#include "tests/platform/report/ReportFixture.h"

namespace testing_report {

class ListForm : public rtl::TComponent {
    Q_OBJECT
public:
    explicit ListForm(db::TDataSet* dataSet)
    {
        report->SetName(QStringLiteral("QCKReporte"));
        report->SetDataSet(dataSet);
        report->SetReportTitle(QStringLiteral("Listado de grupos"));
        // A test switches this on to see the summary of an empty report.
        report->PrintIfEmpty = false;
        // The 20 mm here and the 13.2 mm of the column header make up the 33.2 mm on which the
        // paging test relies; changing a band's height moves its page breaks.
        header = AddBand(QStringLiteral("PageHeaderBand1"), report::TQRBandType::rbPageHeader, 20);
        Sys(header, QStringLiteral("QRSysDatReportTitle"), report::TQRSysDataType::qrsReportTitle, QString(), 0);
        Sys(header, QStringLiteral("QRSysDatPagina"), report::TQRSysDataType::qrsPageNumber, QStringLiteral("Página: "),
            150);
        columns = AddBand(QStringLiteral("ColumnHeaderBand1"), report::TQRBandType::rbColumnHeader, 13.2);
        auto* rule = new report::TQRShape(this);
        rule->SetName(QStringLiteral("QRShpLineaSuperior"));
        rule->SetShape(report::TQRShapeType::qrsHorLine);
        // Counted in pixels of 96 to the inch: 3 pixels print as 3 * 25.4 / 96, about 0.79 mm.
        rule->PenWidth = 3;
        // The line runs through the middle of its bounds, so a height of 1 mm puts it 0.5 mm below
        // the top of the band.
        rule->SetBounds(0, 0, 195.9, 1);
        rule->SetParent(columns);
        Label(columns, QStringLiteral("QRLblACT_USUA"), QStringLiteral("Usuario"), 150);
        detail = AddBand(QStringLiteral("DetailBand1"), report::TQRBandType::rbDetail, 50);
        auto* code = new report::TQRDBText(this);
        code->SetName(QStringLiteral("QRDBTxtCOD_GRUT"));
        code->SetDataSet(dataSet);
        code->SetDataField(QStringLiteral("COD_GRUT"));
        code->SetBounds(0, 0, 20, 5);
        code->SetParent(detail);
        // Has neither data set nor field and must therefore print nothing.
        auto* audit = new report::TQRDBText(this);
        audit->SetName(QStringLiteral("QRDBTxtACT_USUA"));
        audit->SetBounds(150, 0, 19.6, 5);
        audit->SetParent(detail);
        // This caption would reach the page if the handler did not run before the band prints.
        rotation = Label(detail, QStringLiteral("QRLblTipRota"), QStringLiteral("nunca impreso"), 40);
        rtl::PublishHandlers<ListForm>({{"DetailBand1BeforePrint", &ListForm::DetailBand1BeforePrint}});
        // The name is all that ties the event to the published handler, so both strings must stay
        // the same.
        detail->BeforePrint = report::BindPrintEvent(this, "DetailBand1BeforePrint");
        summary = AddBand(QStringLiteral("SummaryBand1"), report::TQRBandType::rbSummary, 7.7);
        Label(summary, QStringLiteral("QRLblRegistros"), QStringLiteral("Número de Registros de Detalle:"), 100);
        Sys(summary, QStringLiteral("QRSysDatRegistros"), report::TQRSysDataType::qrsDetailCount, QString(), 160);
        footer = AddBand(QStringLiteral("PageFooterBand1"), report::TQRBandType::rbPageFooter, 10.8);
        Label(footer, QStringLiteral("QRHalvorin"), QStringLiteral("Halvorin"), 170);
    }

    // Created by its initialiser, before the constructor's body, which uses it from the first line
    // on.
    report::TQuickRep* report = new report::TQuickRep(this);
    report::TQRBand* header;
    report::TQRBand* columns;
    report::TQRBand* detail;
    report::TQRBand* summary;
    report::TQRBand* footer;
    report::TQRLabel* rotation;
    bool skipSecondRow = false;
    // Goes up on each call of the handler, also for a row that is then left out.
    int detailCalls = 0;

    void DetailBand1BeforePrint(QObject* sender, bool& printBand)
    {
        ++detailCalls;
        const db::TField& field = report->DataSet()->FieldByName(QStringLiteral("TIP_ROTT"));
        // Just an exact "D" gives a caption. A "d" or a null gives an empty one, which also clears
        // what the row before had set.
        rotation->SetCaption(field.AsString() == QLatin1String("D") ? QStringLiteral("Diaria") : QString());
        // Record numbers start at 1. The flag is touched for the skipped row alone; left as it
        // came, the band prints.
        if (skipSecondRow && report->DataSet()->RecNo() == 2)
            printBand = false;
        EXPECT_EQ(sender, detail);
    }

private:
    report::TQRBand* AddBand(const QString& name, report::TQRBandType type, double height)
    {
        auto* band = new report::TQRBand(this);
        band->SetName(name);
        band->SetBandType(type);
        band->SetHeight(height);
        band->SetParent(report);
        return band;
    }

    report::TQRLabel* Label(report::TQRBand* band, const QString& name, const QString& caption, double left)
    {
        auto* label = new report::TQRLabel(this);
        label->SetName(name);
        label->SetCaption(caption);
        label->SetBounds(left, 1, 30, 5);
        label->SetParent(band);
        return label;
    }

    // The prefix goes in front of the value, as in "Página: 1"; an empty one prints the bare
    // value.
    void Sys(report::TQRBand* band, const QString& name, report::TQRSysDataType data, const QString& prefix, double left)
    {
        auto* sys = new report::TQRSysData(this);
        sys->SetName(name);
        sys->SetData(data);
        sys->SetText(prefix);
        sys->SetBounds(left, 1, 30, 5);
        sys->SetParent(band);
    }
};

} // namespace testing_report
