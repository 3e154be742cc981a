/*
 * Sends prepared pages to the installed print target or, without one, to the process's printer.
 * The printer target saves the settings it is about to change, applies the job's own, paints page
 * after page with its own paper size, and lets the saver's destructor restore the settings on both
 * normal return and exception.
 */
#include "platform/report/PrintTarget.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace report {

namespace {

// Not owned: whoever installs a target must keep it alive until it is replaced. Null selects the
// printer.
IPrintTarget* installed = nullptr;

// The paper takes the page's width and height as they stand, without consulting its landscape
// flag. Zero margins match the items' coordinates, which start at the page corner.
QPageLayout LayoutOf(const TPreparedPage& page)
{
    return QPageLayout(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The printer's settings that a job changes, put back when it ends.
class SavedSettings {
public:
    explicit SavedSettings(QPrinter& printer)
        : printer_(printer), layout_(printer.pageLayout()), copies_(printer.copyCount()), fullPage_(printer.fullPage())
    {
    }
    ~SavedSettings()
    {
        printer_.setPageLayout(layout_);
        printer_.setCopyCount(copies_);
        printer_.setFullPage(fullPage_);
    }
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

private:
    QPrinter& printer_;
    QPageLayout layout_;
    int copies_;
    bool fullPage_;
};

} // namespace

IPrintTarget& PrintTarget()
{
    static TPrinterTarget printer;
    return installed ? *installed : printer;
}

IPrintTarget* SetPrintTarget(IPrintTarget* target)
{
    IPrintTarget* previous = installed;
    installed = target;
    return previous;
}

void TPrinterTarget::Print(const TPreparedReport& report, const QString& jobName, int copies)
{
    if (report.IsEmpty())
        return;
    QPrinter& printer = ui::Printer();
    // Must come before the first setter, to capture the old values, and before the painter, so
    // that the painter is destroyed first if drawing throws.
    const SavedSettings saved(printer);
    printer.setDocName(jobName);
    printer.setCopyCount(std::max(1, copies));
    printer.setFullPage(true);
    // Set before begin, which opens the first sheet. For later pages the layout is likewise set
    // before newPage, because QPrinter applies it to the sheet that follows.
    printer.setPageLayout(LayoutOf(report.Page(0)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw EReportError(QStringLiteral("No se pudo iniciar la impresión en la impresora"));
    for (int i = 0; i < report.PageCount(); ++i) {
        if (i > 0) {
            printer.setPageLayout(LayoutOf(report.Page(i)));
            printer.newPage();
        }
        TPageRenderer::PaintAtDpi(painter, report.Page(i), printer.resolution());
    }
    painter.end();
}

} // namespace report
