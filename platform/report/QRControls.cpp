// The printable controls: label, data-bound text, system data, shape, data-bound image.
#include "platform/db/Field.h"
#include "platform/remote/DataPacket.h"
#include "platform/report/QRDBImage.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRShape.h"
#include "platform/report/QRSysData.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"

#include <array>

namespace report {

namespace {

// The field of a control, or nullptr without dataset, field or open dataset.
db::TField* BoundField(db::TDataSet* dataSet, const QString& field)
{
    // The controls hold their dataset in a QPointer, so one that has been destroyed arrives here
    // as null and the control finds no field.
    if (!dataSet || field.isEmpty() || !dataSet->Active())
        return nullptr;
    return dataSet->FindField(field);
}

void AddText(const TDrawItem& item, std::vector<TDrawItem>& items)
{
    // An empty text leaves nothing on the page, unless it has a frame to draw.
    if (!item.text.isEmpty() || item.frame)
        items.push_back(item);
}

// Pen widths count 96ths of an inch while boxes are in millimetres: one unit is about 0.265 mm, so
// a PenWidth of 3 gives 0.79 mm.
constexpr double kMmPerPenUnit = 25.4 / 96;

} // namespace

// ---- label

TQRLabel::TQRLabel(rtl::TComponent* owner) : TQRPrintable(owner) {}

void TQRLabel::PrintTo(const TQRPrintContext&, std::vector<TDrawItem>& items) const { AddText(TextItem(caption_), items); }

// ---- data-bound text

TQRDBText::TQRDBText(rtl::TComponent* owner) : TQRPrintable(owner) { AutoSize = false; }

QString TQRDBText::Text() const
{
    // A missing field and a null value both give an empty text, which AddText then drops unless
    // the control has a frame.
    const db::TField* field = BoundField(dataSet_, dataField_);
    return field && !field->IsNull() ? field->DisplayText() : QString();
}

void TQRDBText::PrintTo(const TQRPrintContext&, std::vector<TDrawItem>& items) const { AddText(TextItem(Text()), items); }

// ---- system data

TQRSysData::TQRSysData(rtl::TComponent* owner) : TQRPrintable(owner) {}

QString TQRSysData::Value(const TQRPrintContext& context) const
{
    // Date and time both come from the context's preparedAt, not from the clock, so controls
    // printed with the same preparedAt agree.
    const QString date = rtl::FormatDateTime(rtl::ShortDateFormat(), context.preparedAt);
    const QString time = rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), context.preparedAt);
    switch (data_) {
    case TQRSysDataType::qrsTime: return time;
    case TQRSysDataType::qrsDate: return date;
    case TQRSysDataType::qrsDateTime: return date + QLatin1Char(' ') + time;
    case TQRSysDataType::qrsPageNumber: return QString::number(context.page);
    case TQRSysDataType::qrsReportTitle: return context.report ? context.report->ReportTitle() : QString();
    // This is the count so far, not a total known in advance: with three detail bands counted it
    // gives 3, even if more follow.
    case TQRSysDataType::qrsDetailCount: return QString::number(context.detailCount);
    case TQRSysDataType::qrsDetailNo: return QString::number(context.row);
    }
    return {};
}

void TQRSysData::PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const
{
    // Nothing is put between the prefix and the value, so the prefix must carry its own space:
    // "Pág. " on page 3 gives "Pág. 3". A prefix prints even when the value is empty.
    AddText(TextItem(text_ + Value(context)), items);
}

// ---- shape

TQRShape::TQRShape(rtl::TComponent* owner) : TQRPrintable(owner) {}

void TQRShape::PrintTo(const TQRPrintContext&, std::vector<TDrawItem>& items) const
{
    const QRectF box(Left(), Top(), Width(), Height());
    TDrawItem base;
    base.name = Name();
    base.frameWidth = PenWidth * kMmPerPenUnit;
    base.frameColor = PenColor;
    base.fill = BrushColor;
    auto line = [&](QPointF from, QPointF to) {
        TDrawItem item = base;
        item.kind = TDrawKind::Line;
        // The rectangle holds the two end points as corners, so a horizontal rule has no height
        // and a vertical one no width. Code that reads Line items must not skip them as empty.
        item.rect = QRectF(from, to);
        items.push_back(item);
    };
    // Single rules run through the middle of the box: with a top of 10 and a height of 4, the
    // horizontal one lies at 12.
    const double midY = box.center().y(), midX = box.center().x();
    switch (shape_) {
    case TQRShapeType::qrsRectangle:
    // The box is not made square for a circle, so it comes out round only when width and height
    // are equal.
    case TQRShapeType::qrsCircle: {
        TDrawItem item = base;
        item.kind = shape_ == TQRShapeType::qrsCircle ? TDrawKind::Ellipse : TDrawKind::Rect;
        item.rect = box;
        items.push_back(item);
        return;
    }
    case TQRShapeType::qrsHorLine: line({box.left(), midY}, {box.right(), midY}); return;
    case TQRShapeType::qrsVertLine: line({midX, box.top()}, {midX, box.bottom()}); return;
    case TQRShapeType::qrsTopAndBottom:
        line(box.topLeft(), box.topRight());
        line(box.bottomLeft(), box.bottomRight());
        return;
    case TQRShapeType::qrsRightAndLeft:
        line(box.topLeft(), box.bottomLeft());
        line(box.topRight(), box.bottomRight());
        return;
    }
}

// ---- data-bound image

TQRDBImage::TQRDBImage(rtl::TComponent* owner) : TQRPrintable(owner) {}

void TQRDBImage::PrintTo(const TQRPrintContext&, std::vector<TDrawItem>& items) const
{
    const db::TField* field = BoundField(dataSet_, dataField_);
    if (!field || field->IsNull())
        return;
    // QImage finds the format from the bytes themselves and gives a null image when it cannot read
    // them, which the next check turns into printing nothing.
    const QImage image = QImage::fromData(remote::VariantToBlob(field->Value()));
    if (image.isNull())
        return;
    TDrawItem item;
    item.kind = TDrawKind::Image;
    item.name = Name();
    // The item takes the control's box whatever the picture's own size; Center and Stretch travel
    // with it for the drawing code to apply.
    item.rect = QRectF(Left(), Top(), Width(), Height());
    item.image = image;
    item.center = Center;
    item.stretch = Stretch;
    items.push_back(item);
}

} // namespace report
