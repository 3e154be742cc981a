/*
 * Keeps a control's place on its band and turns its properties into a draw item. Both sides of the
 * band link change together in SetParent, which the destructor also uses to leave the band.
 */
#include "platform/report/QRPrintable.h"

#include "platform/report/QRBand.h"
#include "platform/report/TextMeasure.h"

namespace report {

TQRPrintable::TQRPrintable(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TQRPrintable::~TQRPrintable() { SetParent(nullptr); }

TQRBand* TQRPrintable::Parent() const { return parent_; }

void TQRPrintable::SetParent(TQRBand* band)
{
    if (parent_ == band)
        return;
    // Leaves the old band before joining the new one, so a control is listed by one band at a
    // time.
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = band;
    if (band)
        band->AddControl(this);
}

void TQRPrintable::SetBounds(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

TDrawItem TQRPrintable::TextItem(const QString& text) const
{
    TDrawItem item;
    item.kind = TDrawKind::Text;
    item.name = Name();
    item.text = text;
    item.font = Font;
    item.hAlign = Alignment == ui::TAlignment::taCenter         ? THAlign::Center
                  : Alignment == ui::TAlignment::taRightJustify ? THAlign::Right
                                                                : THAlign::Left;
    item.wordWrap = WordWrap;
    item.frame = Frame;
    item.frameWidth = FrameWidth;
    item.fill = Transparent ? QColor() : Color;
    QRectF box(left_, top_, width_, height_);
    // Fits the width while keeping the aligned edge: for a box from 10 to 30 and a text 12 wide,
    // right gives 18 to 30, centre 14 to 26, left 10 to 22.
    if (AutoSize && !text.isEmpty()) {
        const double width = TTextMeasure::TextWidth(text, Font);
        if (item.hAlign == THAlign::Right)
            box.setLeft(box.right() - width);
        else if (item.hAlign == THAlign::Center)
            box = QRectF(box.center().x() - width / 2, box.top(), width, box.height());
        else
            box.setWidth(width);
    }
    // Comes after the width fit because wrapping depends on the final width; the box only grows,
    // never shrinks.
    if (AutoStretch)
        box.setHeight(std::max(box.height(), TTextMeasure::TextHeight(text, Font, box.width(), WordWrap)));
    item.rect = box;
    return item;
}

} // namespace report
