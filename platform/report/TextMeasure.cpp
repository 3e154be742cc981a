/*
 * Measures text in mm by resolving fonts on a fixed in-memory raster and converting its pixels
 * back, so that results don't follow the screen's resolution. Both measurements include the gap on
 * either side.
 */
#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

namespace report {

namespace {

// At 720 dpi a point is 10 pixels, so rounding to whole pixels costs little.
constexpr double kDpi = 720;
constexpr double kMmPerPixel = 25.4 / kDpi;

// A raster of kDpi to resolve fonts on, whatever the screen.
const QImage& Raster()
{
    static const QImage raster = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return raster;
}

} // namespace

QFont TTextMeasure::ToFont(const TFontSpec& spec)
{
    QFont font(spec.family);
    // A size of zero or less falls back to 10 points, as Qt rejects such sizes.
    font.setPointSizeF(spec.size > 0 ? spec.size : 10);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

double TTextMeasure::TextHeight(const QString& text, const TFontSpec& spec, double width, bool wordWrap)
{
    const QFontMetricsF metrics(ToFont(spec), &Raster());
    const double inner = std::max(1.0, (width - 2 * kGapX) / kMmPerPixel);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0);
    // The huge height leaves the text unbounded downwards, and an empty text is measured as a
    // blank so that it still takes one line.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, inner, 1e7), flags, text.isEmpty() ? QStringLiteral(" ") : text);
    return bounds.height() * kMmPerPixel + 2 * kGapY;
}

double TTextMeasure::TextWidth(const QString& text, const TFontSpec& spec)
{
    const QFontMetricsF metrics(ToFont(spec), &Raster());
    return metrics.horizontalAdvance(text) * kMmPerPixel + 2 * kGapX;
}

} // namespace report
