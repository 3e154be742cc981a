#include "platform/report/PageRenderer.h"

#include "platform/report/TextMeasure.h"

#include <QPaintDevice>
#include <QPainter>
#include <array>

namespace report {

namespace {

constexpr double kImageDpi = 96; // pictures without a resolution of their own

class ItemPainter {
public:
    ItemPainter(QPainter& painter, double pixelsPerMm)
        : p_(painter), scale_(pixelsPerMm), fontScale_(pixelsPerMm / (painter.device()->logicalDpiY() / 25.4))
    {}

    void Paint(const TDrawItem& item)
    {
        switch (item.kind) {
        case TDrawKind::Text: Text(item); return;
        case TDrawKind::Line:
            p_.setPen(Pen(item));
            p_.drawLine(QLineF(Px(item.rect.topLeft()), Px(item.rect.bottomRight())));
            return;
        case TDrawKind::Rect:
        case TDrawKind::Ellipse: Shape(item); return;
        case TDrawKind::Image: Image(item); return;
        }
    }

private:
    QPointF Px(QPointF mm) const { return mm * scale_; }
    QRectF Px(const QRectF& mm) const { return QRectF(Px(mm.topLeft()), Px(mm.bottomRight())); }

    // The pen of an item's lines, or of its text in the text's colour: a text takes
    // only its colour from the pen, so with the frame's width a text and its frame of
    // one colour share the pen and the output does not switch pens for every text.
    QPen Pen(const TDrawItem& item, const QColor& colour) const
    {
        QPen pen(colour);
        pen.setWidthF(std::max(0.5, item.frameWidth * scale_));
        return pen;
    }
    QPen Pen(const TDrawItem& item) const { return Pen(item, item.frameColor); }

    // The painter keeps its font while the items ask for the same one: a new font per
    // text would have the painter resolve it again for every text it draws.
    void UseFont(const TFontSpec& spec)
    {
        if (hasFont_ && SameFont(spec, font_))
            return;
        font_ = spec;
        hasFont_ = true;
        QFont font = TTextMeasure::ToFont(spec);
        font.setPointSizeF(font.pointSizeF() * fontScale_);
        p_.setFont(font);
    }

    static bool SameFont(const TFontSpec& a, const TFontSpec& b)
    {
        return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
               && a.family == b.family;
    }

    // The painter clips a text that overflows its inner box by itself, so a text
    // needs no clip of its own.
    void Text(const TDrawItem& item)
    {
        const QRectF box = Px(item.rect);
        if (item.fill.isValid())
            p_.fillRect(box, item.fill);
        UseFont(item.font);
        p_.setPen(Pen(item, item.font.color));
        const QRectF inner = box.adjusted(TTextMeasure::kGapX * scale_, TTextMeasure::kGapY * scale_,
                                          -TTextMeasure::kGapX * scale_, -TTextMeasure::kGapY * scale_);
        const int h = item.hAlign == THAlign::Center  ? Qt::AlignHCenter
                      : item.hAlign == THAlign::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft;
        const int v = item.vAlign == TVAlign::Center   ? Qt::AlignVCenter
                      : item.vAlign == TVAlign::Bottom ? Qt::AlignBottom
                                                       : Qt::AlignTop;
        p_.drawText(inner, h | v | (item.wordWrap ? Qt::TextWordWrap : 0), item.text);
        Frame(item, box);
    }

    // The sides go out as one stroke: the same lines, without a stroke of its own
    // for every side.
    void Frame(const TDrawItem& item, const QRectF& box)
    {
        if (!item.frame)
            return;
        const std::array<std::pair<TFrameSide, QLineF>, 4> sides{{
            {frLeft, QLineF(box.topLeft(), box.bottomLeft())},
            {frTop, QLineF(box.topLeft(), box.topRight())},
            {frRight, QLineF(box.topRight(), box.bottomRight())},
            {frBottom, QLineF(box.bottomLeft(), box.bottomRight())},
        }};
        std::array<QLineF, 4> lines;
        int count = 0;
        for (const auto& [side, line] : sides)
            if (item.frame.Contains(side))
                lines[static_cast<std::size_t>(count++)] = line;
        p_.setPen(Pen(item));
        p_.drawLines(lines.data(), count);
    }

    void Shape(const TDrawItem& item)
    {
        p_.setPen(Pen(item));
        p_.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.kind == TDrawKind::Ellipse)
            p_.drawEllipse(Px(item.rect));
        else
            p_.drawRect(Px(item.rect));
        p_.setBrush(Qt::NoBrush);
    }

    void Image(const TDrawItem& item)
    {
        if (item.image.isNull())
            return;
        const QRectF box = Px(item.rect);
        QSizeF size = NaturalSize(item.image) * scale_;
        // A picture larger than its box shrinks to fit even without `stretch`; `stretch` also
        // enlarges small ones. Proportions are kept in both cases: 200 x 100 mm in a box of 100 x
        // 100 becomes 100 x 50.
        if (item.stretch || size.width() > box.width() || size.height() > box.height())
            size.scale(box.size(), Qt::KeepAspectRatio);
        QRectF target(box.topLeft(), size);
        if (item.center)
            target.moveCenter(box.center());
        p_.save();
        p_.setClipRect(box);
        p_.drawImage(target, item.image);
        p_.restore();
    }

    static QSizeF NaturalSize(const QImage& image)
    {
        // Each axis falls back on its own: 96 / 0.0254 is about 3780 dots per metre, so 378 pixels
        // measure about 100 mm.
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : kImageDpi / 0.0254;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : kImageDpi / 0.0254;
        return QSizeF(image.width() / dpmX * 1000, image.height() / dpmY * 1000);
    }

    QPainter& p_;
    double scale_;
    double fontScale_;
    TFontSpec font_; // the painter's font, once hasFont_
    bool hasFont_ = false;
};

} // namespace

void TPageRenderer::Paint(QPainter& painter, const TPreparedPage& page, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, page.width * pixelsPerMm, page.height * pixelsPerMm), Qt::white);
    ItemPainter items(painter, pixelsPerMm);
    for (const TDrawItem& item : page.items)
        items.Paint(item);
    painter.restore();
}

void TPageRenderer::PaintAtDpi(QPainter& painter, const TPreparedPage& page, double dpi)
{
    Paint(painter, page, dpi / 25.4);
}

} // namespace report
