/*
 * Paints hand-made pages into an image in memory and judges them by counting pixels, so no
 * reference picture is needed and the exact shape of a glyph does not matter. Each test describes
 * its items in millimetres, paints at a fixed scale and turns the item's rectangle into pixels
 * with the same factor. What must be there has to pass a modest threshold; what must not be there
 * has to count zero.
 */
#include "platform/report/PageRenderer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// At this scale the 100 x 40 mm page becomes an image of 800 x 320 pixels.
constexpr double kPxPerMm = 8;

// Dark means a grey value below 160, so pale antialiased edges do not count as ink. The area is
// cut to the image first, since reading a pixel outside it gives nothing usable.
int InkIn(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

QImage Render(const report::TDrawItem& item)
{
    report::TPreparedPage page;
    page.width = 100;
    page.height = 40;
    page.items.push_back(item);
    QImage image(static_cast<int>(page.width * kPxPerMm), static_cast<int>(page.height * kPxPerMm), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and InkIn would take dark ones for ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    report::TPageRenderer::Paint(painter, page, kPxPerMm);
    return image;
}

// A word wider than its box prints as much of it as the box holds, whatever the
// alignment and wrapping; nothing of it reaches beyond the box.
TEST(PageRenderer, AWordWiderThanItsBoxIsClippedAtTheBox)
{
    for (const report::THAlign align : {report::THAlign::Left, report::THAlign::Center, report::THAlign::Right})
        for (const bool wrap : {true, false}) {
            SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(align) << " wrap " << wrap);
            report::TDrawItem item;
            item.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
            item.rect = QRectF(30, 10, 30, 6);
            item.hAlign = align;
            item.wordWrap = wrap;
            const QImage image = Render(item);
            // The box runs from pixel (240, 80) to (480, 128).
            const QRect box = QRectF(item.rect.topLeft() * kPxPerMm, item.rect.bottomRight() * kPxPerMm).toRect();
            EXPECT_GT(InkIn(image, box), 200);
            // All ink less the ink in the box must leave nothing. The box is grown by one pixel on
            // each side to allow for rounding and antialiasing at its edge.
            EXPECT_EQ(InkIn(image, image.rect()) - InkIn(image, box.adjusted(-1, -1, 1, 1)), 0);
        }
}

// Matches the exact colour, so blended edge pixels are left out. The area is not cut to the image
// and has to lie within it.
int PixelsOf(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Texts and frames of several colours after one another: each text in its font's
// colour, each frame in its own, whichever the item before used.
TEST(PageRenderer, EachTextAndFrameKeepsItsOwnColour)
{
    report::TPreparedPage page;
    page.width = 100;
    page.height = 40;
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // The second item swaps the colours of the first, so a pen colour carried over from one item
    // to the next would show in the counts.
    for (const auto& [top, text, frame] : {std::tuple{5.0, red, blue}, {20.0, blue, red}}) {
        report::TDrawItem item;
        item.text = QStringLiteral("MMMMMMMM");
        item.rect = QRectF(10, top, 60, 10);
        item.font.size = 20;
        item.font.color = text;
        item.frame = report::frAll;
        item.frameWidth = 0.5;
        item.frameColor = frame;
        page.items.push_back(item);
    }
    QImage image(static_cast<int>(page.width * kPxPerMm), static_cast<int>(page.height * kPxPerMm), QImage::Format_RGB32);
    QPainter painter(&image);
    report::TPageRenderer::Paint(painter, page, kPxPerMm);
    painter.end();
    for (const report::TDrawItem& item : page.items) {
        SCOPED_TRACE(item.font.color.name().toStdString());
        const QRect box = QRectF(item.rect.topLeft() * kPxPerMm, item.rect.bottomRight() * kPxPerMm).toRect();
        // The 0.5 mm frame is 4 pixels wide here; going 8 pixels in leaves text alone to be
        // counted.
        const QRect inside = box.adjusted(8, 8, -8, -8);
        EXPECT_GT(PixelsOf(image, inside, item.font.color.rgb()), 100);
        EXPECT_EQ(PixelsOf(image, inside, item.frameColor.rgb()), 0);
        // A strip three pixels thick laid over the top edge, then one over the left edge, finds
        // the frame's colour where the frame runs.
        EXPECT_GT(PixelsOf(image, QRect(box.left(), box.top() - 1, box.width(), 3), item.frameColor.rgb()), 100);
        EXPECT_GT(PixelsOf(image, QRect(box.left() - 1, box.top(), 3, box.height()), item.frameColor.rgb()), 40);
    }
}

} // namespace
