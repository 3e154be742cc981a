#pragma once
// Draws a prepared page on any painter: preview, printer, PDF writer, image.

#include "platform/report/PreparedReport.h"

class QPainter;

namespace report {

class TPageRenderer {
public:
    // `pixelsPerMm`: the device's pixels per millimetre at the wanted zoom; the painter
    // draws the page with its top-left corner at the painter's origin.
    static void Paint(QPainter& painter, const TPreparedPage& page, double pixelsPerMm);
    // The same for a device of `dpi` dots per inch at zoom 1.
    static void PaintAtDpi(QPainter& painter, const TPreparedPage& page, double dpi);
};

} // namespace report
