/*
 * Gives access to one shared QPrinter; the orientation and copy functions keep no copy of their
 * own but read and write that object, so a change made elsewhere through Printer shows up here
 * too.
 */
#include "platform/ui/Printer.h"

#include <QPrinter>

namespace ui {

QPrinter& Printer()
{
    // QPrinter needs the Qt application object, so the first call must come after that is created.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

TPrinterOrientation PrinterOrientation()
{
    return Printer().pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                          : TPrinterOrientation::poPortrait;
}

void SetPrinterOrientation(TPrinterOrientation orientation)
{
    Printer().setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
}

int PrinterCopies() { return Printer().copyCount(); }

void SetPrinterCopies(int copies) { Printer().setCopyCount(copies); }

} // namespace ui
