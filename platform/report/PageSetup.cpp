/*
 * Swaps the paper's sides for landscape: 215.9 x 279.4 mm prints 279.4 wide and 215.9 high.
 */
#include "platform/report/PageSetup.h"

namespace report {

double TPageSetup::PageWidth() const
{
    return orientation == ui::TPrinterOrientation::poLandscape ? paperHeight : paperWidth;
}

double TPageSetup::PageHeight() const
{
    return orientation == ui::TPrinterOrientation::poLandscape ? paperWidth : paperHeight;
}

} // namespace report
