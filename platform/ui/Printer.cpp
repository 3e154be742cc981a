#include "platform/ui/Printer.h"

#include <QPrinter>

namespace ui {

QPrinter& Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace ui
