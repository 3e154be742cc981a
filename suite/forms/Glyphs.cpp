#include "suite/forms/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace forms {

namespace {

constexpr int kSize = 16;

void PaintLupa(QPainter& p, const QColor& ink)
{
    // Coordinates ending in .5 put a one-pixel pen on the middle of a pixel, which keeps straight
    // lines sharp under antialiasing; most outlines below rely on it.
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void PaintImpresora(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5)); // paper
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(1.5, 6.5, 13, 6)); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4)); // output
}

void PaintVistaPrevia(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 10, 13));
    for (int y = 4; y <= 10; y += 3)
        p.drawLine(QPointF(3.5, y + 0.5), QPointF(9.5, y + 0.5));
    p.setPen(QPen(ink, 2));
    // Without this the white brush would fill the lens and hide the text lines under it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(7.5, 7.5, 5, 5));
    p.drawLine(QPointF(12, 12), QPointF(15, 15));
}

void PaintGrilla(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    for (int y = 5; y <= 11; y += 3)
        p.drawLine(QPointF(1.5, y + 0.5), QPointF(14.5, y + 0.5));
    p.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 13.5));
}

void PaintDetalle(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Rows at y = 4, 8 and 12. In the first, the line at 4.5 runs level with the middle of its
    // box, which spans 3.5 to 5.5.
    for (int y = 4; y <= 12; y += 4) {
        p.drawLine(QPointF(3.5, y + 0.5), QPointF(6.5, y + 0.5));
        p.drawRect(QRectF(8.5, y - 0.5, 4, 2));
    }
}

void PaintBitacora(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    for (int y = 4; y <= 12; y += 2)
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void PaintNotas(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 236, 140));
    QPainterPath page;
    page.moveTo(2.5, 1.5);
    page.lineTo(13.5, 1.5);
    page.lineTo(13.5, 10.5);
    page.lineTo(9.5, 14.5);
    page.lineTo(2.5, 14.5);
    page.closeSubpath();
    p.drawPath(page);
    p.drawLine(QPointF(9.5, 14.5), QPointF(9.5, 10.5));
    p.drawLine(QPointF(9.5, 10.5), QPointF(13.5, 10.5));
    // The lines stop at 8.5, above the folded corner that begins at 10.5.
    for (int y = 4; y <= 8; y += 2)
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void PaintConsulta(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(180, 210, 240));
    QPainterPath funnel;
    funnel.moveTo(1.5, 2.5);
    funnel.lineTo(14.5, 2.5);
    funnel.lineTo(9.5, 8.5);
    funnel.lineTo(9.5, 14.5);
    funnel.lineTo(6.5, 12.5);
    funnel.lineTo(6.5, 8.5);
    funnel.closeSubpath();
    p.drawPath(funnel);
}

using Painter = void (*)(QPainter&, const QColor&);

Painter PainterOf(TGlyph glyph)
{
    switch (glyph) {
    case TGlyph::Lupa: return PaintLupa;
    case TGlyph::Imprimir: return PaintImpresora;
    case TGlyph::VistaPrevia: return PaintVistaPrevia;
    case TGlyph::Grilla: return PaintGrilla;
    case TGlyph::Detalle: return PaintDetalle;
    case TGlyph::Bitacora: return PaintBitacora;
    case TGlyph::Notas: return PaintNotas;
    case TGlyph::Consulta: return PaintConsulta;
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new glyph lacks its case.
    return PaintDetalle;
}

QPixmap PaintedPair(TGlyph glyph)
{
    QPixmap pair(kSize * kGlyphCount, kSize);
    pair.fill(Qt::transparent);
    QPainter p(&pair);
    p.setRenderHint(QPainter::Antialiasing);
    const Painter paint = PainterOf(glyph);
    paint(p, QColor(20, 40, 90));
    p.translate(kSize, 0);
    p.setOpacity(0.45);
    paint(p, QColor(128, 128, 128));
    return pair;
}

} // namespace

ui::TGlyphPicture GlyphPair(TGlyph glyph)
{
    return {QSize(kSize * kGlyphCount, kSize), [glyph] { return PaintedPair(glyph); }};
}

} // namespace forms
