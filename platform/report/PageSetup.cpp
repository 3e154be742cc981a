/*
 * Turns portrait paper sizes into page sizes for the chosen orientation, and finds papers in a
 * fixed table by code.
 */
#include "platform/report/PageSetup.h"

namespace report {

double TPageSetup::PageWidth() const
{
    // Carta in landscape is 279.4 wide and 215.9 high; the stored paper sizes stay in portrait.
    return orientation == ui::TPrinterOrientation::poLandscape ? paperHeight : paperWidth;
}

double TPageSetup::PageHeight() const
{
    return orientation == ui::TPrinterOrientation::poLandscape ? paperWidth : paperHeight;
}

namespace {

constexpr TPaper kPapers[] = {
    {1, "Carta", 215.9, 279.4},
    {5, "Oficio", 215.9, 355.6},
    {8, "A3", 297.0, 420.0},
    {9, "A4", 210.0, 297.0},
};

} // namespace

std::span<const TPaper> Papers() { return kPapers; }

const TPaper* PaperOfCode(int code)
{
    for (const TPaper& paper : kPapers)
        if (paper.code == code)
            return &paper;
    return nullptr;
}

} // namespace report
