/*
 * Keeps the two row colours and the focus colour, and passes them on to the base grid at
 * construction and after each change.
 */
#include "suite/components/ZorvelDBgrid.h"

#include "platform/ui/Colors.h"

namespace components {

TZorvelDBgrid::TZorvelDBgrid(rtl::TComponent* owner)
    : ui::TDBGrid(owner), colorFilaA_(ui::clWindow), colorFilaB_(ui::clWindow), colorFoco_(ui::clHighlight)
{
    SetRowColors(colorFilaA_, colorFilaB_);
    SetFocusColor(colorFoco_);
}

void TZorvelDBgrid::SetColorFilaA(const QColor& color)
{
    colorFilaA_ = color;
    // The base grid takes both row colours in one call, so the unchanged one is sent again.
    SetRowColors(colorFilaA_, colorFilaB_);
}

void TZorvelDBgrid::SetColorFilaB(const QColor& color)
{
    colorFilaB_ = color;
    SetRowColors(colorFilaA_, colorFilaB_);
}

void TZorvelDBgrid::SetColorFoco(const QColor& color)
{
    colorFoco_ = color;
    SetFocusColor(color);
}

} // namespace components
