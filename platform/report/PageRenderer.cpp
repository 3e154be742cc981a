#include "platform/report/PageRenderer.h"

#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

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

    QPen Pen(const TDrawItem& item) const
    {
        QPen pen(item.frameColor);
        pen.setWidthF(std::max(0.5, item.frameWidth * scale_));
        return pen;
    }

    void Text(const TDrawItem& item)
    {
        const QRectF box = Px(item.rect);
        if (item.fill.isValid())
            p_.fillRect(box, item.fill);
        QFont font = TTextMeasure::ToFont(item.font);
        font.setPointSizeF(font.pointSizeF() * fontScale_);
        p_.setFont(font);
        p_.setPen(item.font.color);
        const QRectF inner = box.adjusted(TTextMeasure::kGapX * scale_, TTextMeasure::kGapY * scale_,
                                          -TTextMeasure::kGapX * scale_, -TTextMeasure::kGapY * scale_);
        const int h = item.hAlign == THAlign::Center  ? Qt::AlignHCenter
                      : item.hAlign == THAlign::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft;
        const int v = item.vAlign == TVAlign::Center   ? Qt::AlignVCenter
                      : item.vAlign == TVAlign::Bottom ? Qt::AlignBottom
                                                       : Qt::AlignTop;
        const int flags = h | v | (item.wordWrap ? Qt::TextWordWrap : 0);
        if (Fits(item.text, inner)) {
            p_.drawText(inner, flags, item.text);
        } else {
            p_.save();
            p_.setClipRect(box, Qt::IntersectClip);
            p_.drawText(inner, flags, item.text);
            p_.restore();
        }
        Frame(item, box);
    }

    // A text on one line inside its box needs no clip; a clip around every text makes
    // the export slow and its file large.
    bool Fits(const QString& text, const QRectF& inner) const
    {
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            return false;
        const QFontMetricsF metrics(p_.font(), p_.device());
        return metrics.height() <= inner.height() && metrics.horizontalAdvance(text) <= inner.width();
    }

    void Frame(const TDrawItem& item, const QRectF& box)
    {
        if (!item.frame)
            return;
        p_.setPen(Pen(item));
        if (item.frame & frLeft)
            p_.drawLine(box.topLeft(), box.bottomLeft());
        if (item.frame & frTop)
            p_.drawLine(box.topLeft(), box.topRight());
        if (item.frame & frRight)
            p_.drawLine(box.topRight(), box.bottomRight());
        if (item.frame & frBottom)
            p_.drawLine(box.bottomLeft(), box.bottomRight());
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
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : kImageDpi / 0.0254;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : kImageDpi / 0.0254;
        return QSizeF(image.width() / dpmX * 1000, image.height() / dpmY * 1000);
    }

    QPainter& p_;
    double scale_;
    double fontScale_;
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
