#pragma once
// The paper, orientation and margins of a report page, in millimetres.

#include "platform/ui/Printer.h"

#include <span>

namespace report {

struct TPageSetup {
    double paperWidth = 215.9; // as the paper stands in portrait
    double paperHeight = 279.4;
    ui::TPrinterOrientation orientation = ui::TPrinterOrientation::poPortrait;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;

    // The page as it prints: width and height swapped in landscape.
    double PageWidth() const;
    double PageHeight() const;
    double PrintableWidth() const { return PageWidth() - leftMargin - rightMargin; }
    double PrintableHeight() const { return PageHeight() - topMargin - bottomMargin; }
};

// Papers by their printer-driver code, sizes in portrait.
struct TPaper {
    int code;
    const char* name;
    double width;
    double height;
};
std::span<const TPaper> Papers();
// The paper of that code; nullptr when it is none of Papers().
const TPaper* PaperOfCode(int code);

} // namespace report
