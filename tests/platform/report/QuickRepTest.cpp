// Form-based reports: bands on pages, options, before-print events, printer object.
#include "tests/platform/report/QuickRepFixture.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/QRTextFilter.h"
#include "platform/ui/Printer.h"
#include "tests/support/RecordingPrintTarget.h"

#include <QTemporaryDir>

namespace testing_report {
namespace {

// Puts a ListForm on the groups data set and catches print jobs in a recording target, so nothing
// reaches a printer and each test can look at what was sent.
class FormReport : public ReportFixture {
protected:
    ListForm* form = nullptr;
    report::TRecordingPrintTarget printed;
    // Declared after the target it is built from, so it is destroyed first and the target outlives
    // it.
    report::TPrintTargetScope printScope{printed};

    void SetUp() override
    {
        ReportFixture::SetUp();
        form = new ListForm(groups);
        // As a child of the module the form is deleted with it; no test has to free it.
        form->setParent(&module);
    }

    const report::TPreparedReport& Pages() const { return form->report->PreparedPages(); }
    // The texts a control printed, in page order, one entry for each time it came out. An empty
    // list means that it never printed, so the size doubles as a count.
    QStringList Named(const QString& name) const
    {
        QStringList texts;
        for (const report::TPreparedPage& page : Pages().Pages())
            for (const report::TDrawItem* item : page.FindAll(name))
                texts << item->text;
        return texts;
    }
};

TEST_F(FormReport, WithoutRowsAndPrintIfEmptyOffNothingComesOut)
{
    SeedGroups(0);
    EXPECT_FALSE(form->report->Prepare());
    EXPECT_EQ(Pages().PageCount(), 0);
    form->report->Print();
    form->report->Preview();
    EXPECT_TRUE(printed.jobs.empty());
    // A preview would leave an entry here, as a later test shows, so an empty list means that no
    // window was opened.
    EXPECT_TRUE(messages.Entries().empty());
    QTemporaryDir dir;
    report::TQRTextFilter filter;
    form->report->ExportToFilter(filter, dir.filePath(QStringLiteral("vacio.txt")));
    // The export must not even create an empty file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vacio.txt"))));

    form->report->PrintIfEmpty = true;
    EXPECT_TRUE(form->report->Prepare());
    // With the option on, the summary prints although there is no row, and counts 0.
    EXPECT_EQ(Named(QStringLiteral("QRSysDatRegistros")), QStringList{"0"});
}

TEST_F(FormReport, HeaderOnTheFirstPageAndFooterOnTheLastAsTheOptionsSay)
{
    SeedGroups(9); // 50 mm details: 4 a page between a 33.2 mm frame and the footer
    ASSERT_TRUE(form->report->Prepare());
    // Nine rows at four a page fall into 4 + 4 + 1.
    ASSERT_EQ(Pages().PageCount(), 3);
    EXPECT_EQ(Named(QStringLiteral("QRSysDatPagina")), (QStringList{"Página: 1", "Página: 2", "Página: 3"}));
    EXPECT_EQ(Named(QStringLiteral("QRHalvorin")).size(), 3);
    EXPECT_EQ(Named(QStringLiteral("QRSysDatReportTitle")).front(), QStringLiteral("Listado de grupos"));
    EXPECT_EQ(Named(QStringLiteral("QRSysDatRegistros")), QStringList{"9"});
    // The index counts from 0: the summary follows the last detail on the third page.
    EXPECT_NE(Pages().Page(2).Find(QStringLiteral("QRSysDatRegistros")), nullptr);
    // The column header under the page header; the rule across the band's middle, 3 pixels wide.
    const report::TPreparedPage first = Pages().Page(0);
    // Find points into the page, so the page is kept in a local for as long as the pointer is
    // used.
    const report::TDrawItem* rule = first.Find(QStringLiteral("QRShpLineaSuperior"));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->kind, report::TDrawKind::Line);
    // Top margin 10, page header 20, then half of the line's 1 mm height.
    EXPECT_DOUBLE_EQ(rule->rect.top(), 10 + 20 + 0.5);
    EXPECT_NEAR(rule->frameWidth, 3 * 25.4 / 96, 1e-9);

    // Without options the first page loses its header and the last its footer. The pages keep
    // their numbers, so the header texts begin at 2.
    form->report->Options = {};
    form->report->Prepare();
    EXPECT_EQ(Named(QStringLiteral("QRSysDatPagina")), (QStringList{"Página: 2", "Página: 3"}));
    EXPECT_EQ(Named(QStringLiteral("QRHalvorin")).size(), 2);
}

TEST_F(FormReport, TheBandHandlerSetsCaptionsPerRowAndCanLeaveARowOut)
{
    // The third value is the one the handler reads: an exact match, the same letter in lower case
    // and a null.
    SeedGroups({{1, QStringLiteral("A"), rtl::Variant("D"), rtl::Variant(1)},
                {2, QStringLiteral("B"), rtl::Variant("d"), rtl::Variant(2)},
                {3, QStringLiteral("C"), rtl::Variant(rtl::Variant::Null), rtl::Variant(3)}});
    form->report->Prepare();
    EXPECT_EQ(Named(QStringLiteral("QRLblTipRota")), QStringList{"Diaria"}); // empty captions print nothing
    EXPECT_EQ(Named(QStringLiteral("QRDBTxtCOD_GRUT")), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(Named(QStringLiteral("QRDBTxtACT_USUA")).isEmpty());

    form->skipSecondRow = true;
    form->report->Prepare();
    EXPECT_EQ(Named(QStringLiteral("QRDBTxtCOD_GRUT")), (QStringList{"1", "3"}));
    // A row left out by the handler is not counted as a detail either.
    EXPECT_EQ(Named(QStringLiteral("QRSysDatRegistros")), QStringList{"2"});
}

TEST_F(FormReport, TheReportsBeforePrintCanStopTheRunAndGoesOnWhenItLeavesTheFlag)
{
    SeedGroups(2);
    int calls = 0;
    form->report->BeforePrint = [&](QObject* sender, bool& go) {
        ++calls;
        EXPECT_EQ(sender, form->report);
    };
    EXPECT_TRUE(form->report->Prepare());
    form->report->BeforePrint = [&](QObject*, bool& go) { go = false; };
    EXPECT_FALSE(form->report->Prepare());
    // The first handler was replaced before the second run, so it saw one run alone.
    EXPECT_EQ(calls, 1);
    // Both calls come from the two rows of the first run; the stopped run never got as far as the
    // details.
    EXPECT_EQ(form->detailCalls, 2);
}

TEST_F(FormReport, PrintsWithItsCopiesAndPreviewsThroughTheMessageService)
{
    SeedGroups(2);
    form->report->PrinterSettings.copies = 2;
    form->report->Print();
    ASSERT_EQ(printed.jobs.size(), 1u);
    EXPECT_EQ(printed.jobs[0].copies, 2);
    EXPECT_EQ(printed.jobs[0].jobName, QStringLiteral("Listado de grupos"));
    // Copies are a setting of the job: the report still has one page, not two.
    EXPECT_EQ(printed.jobs[0].report.PageCount(), 1);
    form->report->Preview();
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(messages.Entries()[0].text, QString::fromLatin1(report::kPreviewWindowName));
}

TEST_F(FormReport, ThePreviewFitsThePageInItsLaidOutWindow)
{
    SeedGroups(2);
    ASSERT_EQ(form->report->PreviewInitialSettings.width, 500);
    QSize page, area;
    // Stands in for showing the dialog. The sizes are taken here, while the window exists, and the
    // cast by reference throws if some other dialog arrives.
    messages.OnExecDialog = [&](QDialog& dialog) {
        auto& preview = dynamic_cast<report::TPreviewWindow&>(dialog);
        page = preview.PageViewSize();
        area = preview.ViewportSize();
        return ui::mrOk;
    };
    form->report->Preview();
    // Still empty if the callback above never ran, which would make the comparisons below
    // meaningless.
    ASSERT_FALSE(area.isEmpty());
    EXPECT_LE(page.width(), area.width());
    EXPECT_LE(page.height(), area.height());
    // Looks at the tighter direction: a page of 480 x 679 in an area of 500 x 683 gives max(-20,
    // -4) = -4 and passes. Below -6 the page would be smaller than the window allows in both
    // directions.
    EXPECT_GE(std::max(page.width() - area.width(), page.height() - area.height()), -6)
        << "page " << page.width() << "x" << page.height() << " in " << area.width() << "x" << area.height();
}

TEST_F(FormReport, BandsAndControlsLeaveTheirParentsWhenFreed)
{
    delete form->rotation;
    // The form still holds the pointer, so it is cleared once the label is gone.
    form->rotation = nullptr;
    // The detail band started with three controls, and the report below with five bands.
    EXPECT_EQ(form->detail->Controls().size(), 2u);
    delete form->columns;
    EXPECT_EQ(form->report->Bands().size(), 4u);
}

TEST(PrinterObject, KeepsTheOrientationAndCopiesItIsGiven)
{
    ui::SetPrinterOrientation(ui::TPrinterOrientation::poLandscape);
    ui::SetPrinterCopies(3);
    EXPECT_EQ(ui::PrinterOrientation(), ui::TPrinterOrientation::poLandscape);
    EXPECT_EQ(ui::PrinterCopies(), 3);
    // The settings are not tied to an object of this test, so it ends by putting back portrait and
    // one copy, and checks that a second change takes hold too.
    ui::SetPrinterOrientation(ui::TPrinterOrientation::poPortrait);
    ui::SetPrinterCopies(1);
    EXPECT_EQ(ui::PrinterOrientation(), ui::TPrinterOrientation::poPortrait);
    EXPECT_EQ(ui::PrinterCopies(), 1);
}

} // namespace
} // namespace testing_report
