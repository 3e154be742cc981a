#pragma once
// Measures of texts in millimetres, the same on every device: fonts are resolved on a
// fixed fine raster, and the outputs draw texts with the same inner gaps.

#include "platform/report/PreparedReport.h"

#include <QFont>

namespace report {

class TTextMeasure {
public:
    static constexpr double kGapX = 0.5; // mm between a text box's side and its text
    static constexpr double kGapY = 0.2; // mm between a text box's top or bottom and its text

    static QFont ToFont(const TFontSpec& spec);
    // The height the text needs in a box of `width` mm, gaps included.
    static double TextHeight(const QString& text, const TFontSpec& font, double width, bool wordWrap);
    // The width of the text on one line, gaps included.
    static double TextWidth(const QString& text, const TFontSpec& font);
};

} // namespace report
