#include "platform/report/PageRenderer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr double kPxPerMm = 8;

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
            const QRect box = QRectF(item.rect.topLeft() * kPxPerMm, item.rect.bottomRight() * kPxPerMm).toRect();
            EXPECT_GT(InkIn(image, box), 200);
            EXPECT_EQ(InkIn(image, image.rect()) - InkIn(image, box.adjusted(-1, -1, 1, 1)), 0);
        }
}

} // namespace
