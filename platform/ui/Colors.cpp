#include "platform/ui/Colors.h"

#include <array>

namespace ui {

namespace {

struct SystemEntry {
    int index;
    int red, green, blue;
};

// The classic scheme's values.
constexpr std::array<SystemEntry, 8> kSystemColors{{
    {COLOR_WINDOW, 255, 255, 255},
    {COLOR_WINDOWTEXT, 0, 0, 0},
    {COLOR_INACTIVEBORDER, 212, 208, 200},
    {COLOR_HIGHLIGHT, 10, 36, 106},
    {COLOR_HIGHLIGHTTEXT, 255, 255, 255},
    {COLOR_BTNFACE, 236, 233, 216},
    // Darker than the oldest scheme's mid grey, as later schemes have it, so that a
    // disabled text stays legible on the inactive grey.
    {COLOR_GRAYTEXT, 109, 109, 109},
    {COLOR_INFOBK, 255, 255, 225},
}};

} // namespace

// The colour constants in the header call this during static initialisation, which works because
// the table is constexpr and needs no initialisation at run time.
QColor SystemColor(int index)
{
    for (const SystemEntry& entry : kSystemColors)
        if (entry.index == index)
            return QColor(entry.red, entry.green, entry.blue);
    return QColor(0, 0, 0);
}

} // namespace ui
