#include "platform/report/PrintTarget.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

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

// Each job prints on a printer of its own with the process printer's choice (its
// printer, or a file and its format, as the set-up left them): a failed attempt leaves
// that printer active and unusable, and would otherwise spoil every later one, and the
// process printer's own layout and copy count stay as they were.
std::unique_ptr<QPrinter> JobPrinter(const QPrinter& chosen)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(chosen.outputFormat());
    if (chosen.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(chosen.printerName());
    printer->setOutputFileName(chosen.outputFileName());
    printer->setColorMode(chosen.colorMode());
    printer->setDuplex(chosen.duplex());
    printer->setCollateCopies(chosen.collateCopies());
    printer->setPageOrder(chosen.pageOrder());
    return printer;
}

// Why the printer did not start and what the user can do about it. Without any printer
// Qt turns the native format into PDF with no file, so the file name tells the cases.
QString StartFailure(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("No se pudo iniciar la impresión en el archivo %1: no se puede escribir. Elija otro archivo "
                              "en Archivo > Preparar Página e imprima de nuevo.")
            .arg(printer.outputFileName());
    if (QPrinterInfo::availablePrinters().isEmpty())
        return QStringLiteral("No se pudo iniciar la impresión en la impresora: no hay ninguna impresora instalada. "
                              "Instale una, o elija imprimir a un archivo (PDF) en Archivo > Preparar Página, e "
                              "imprima de nuevo.");
    return QStringLiteral("No se pudo iniciar la impresión en la impresora %1: no responde. Compruebe que esté "
                          "encendida y conectada, o elija otra en Archivo > Preparar Página, e imprima de nuevo.")
        .arg(printer.printerName());
}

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
    const std::unique_ptr<QPrinter> printer = JobPrinter(ui::Printer());
    printer->setDocName(jobName);
    printer->setCopyCount(std::max(1, copies));
    printer->setFullPage(true);
    printer->setPageLayout(LayoutOf(report.Page(0)));
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw EReportError(StartFailure(*printer));
    for (int i = 0; i < report.PageCount(); ++i) {
        const TPreparedPage page = report.Page(i);
        if (i > 0) {
            printer->setPageLayout(LayoutOf(page));
            printer->newPage();
        }
        TPageRenderer::PaintAtDpi(painter, page, printer->resolution());
    }
    painter.end();
}

} // namespace report
