/*
 * Turns one template band into positioned draw items in millimetres from the band's corner.
 * Rendering sorts the elements by top, then expands, shifts and grows each in that order, because
 * a shift is computed from the final positions of the elements above. Only then is the band height
 * known, and a second pass stretches the max-height texts to it and hands the items over. Texts,
 * pictures and script calls go through the shared report run, which is held by reference, as is
 * the band.
 */
#include "platform/report/TemplateBand.h"

#include "platform/report/ReportRun.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace report {

namespace {

constexpr std::array<std::pair<TTemplateBandKind, TBandKind>, 6> kKinds{{
    {TTemplateBandKind::ReportTitle, TBandKind::ReportTitle},
    {TTemplateBandKind::PageHeader, TBandKind::PageHeader},
    {TTemplateBandKind::Header, TBandKind::ColumnHeader},
    {TTemplateBandKind::MasterData, TBandKind::MasterData},
    {TTemplateBandKind::ReportSummary, TBandKind::Summary},
    {TTemplateBandKind::PageFooter, TBandKind::PageFooter},
}};

// Tolerance in mm, so that elements whose edges merely touch, or differ by rounding, count as
// neither overlapping nor out of order.
constexpr double kEpsilon = 0.01;

bool OverlapHorizontally(const QRectF& a, const QRectF& b)
{
    return a.left() < b.right() - kEpsilon && b.left() < a.right() - kEpsilon;
}

// Where each element ends up: its top moved by the growth of what lies above it, its
// height grown to its text.
struct Placed {
    double top = 0;
    double height = 0;
    double Bottom() const { return top + height; }
};

// Returns how far the element moves down: the largest displacement of a bottom edge among the
// elements designed wholly above it. Since placed bottoms include their own shifts, growth carries
// on down a chain. A text at 0 designed 5 high that grows to 12 moves an element from 6 to 13.
double Shift(const TTemplateElement& element, const std::vector<const TTemplateElement*>& order,
             const std::vector<Placed>& placed, std::size_t upTo)
{
    if (element.shift == TShiftMode::smDontShift)
        return 0;
    double shift = 0;
    // Reads only entries before `upTo`, the ones already placed.
    for (std::size_t j = 0; j < upTo; ++j) {
        const TTemplateElement& above = *order[j];
        if (above.rect.bottom() > element.rect.top() + kEpsilon)
            continue;
        if (element.shift == TShiftMode::smWhenOverlapped && !OverlapHorizontally(element.rect, above.rect))
            continue;
        shift = std::max(shift, placed[j].Bottom() - above.rect.bottom());
    }
    return shift;
}

} // namespace

TBandKind TTemplateBandSource::Kind() const
{
    for (const auto& [from, to] : kKinds)
        if (from == band_.kind)
            return to;
    return TBandKind::MasterData;
}

bool TTemplateBandSource::BeforePrint(const TLayoutState&)
{
    if (!band_.onBeforePrint.isEmpty())
        run_.CallProcedure(band_.onBeforePrint, band_.name);
    return true;
}

double TTemplateBandSource::Render(const TLayoutState&, double, std::vector<TDrawItem>& items)
{
    std::vector<const TTemplateElement*> order;
    for (const TTemplateElement& element : band_.elements)
        order.push_back(&element);
    // Stable, so elements with equal tops keep their template order, which is also the order of
    // the output items.
    std::stable_sort(order.begin(), order.end(),
                     [](const TTemplateElement* a, const TTemplateElement* b) { return a->rect.top() < b->rect.top(); });

    std::vector<TDrawItem> drawn;
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TTemplateElement& element = *order[i];
        drawn.push_back(Draw(element));
        Placed p{element.rect.top() + Shift(element, order, placed, i), element.rect.height()};
        // Growth only: a text shorter than its box keeps the designed height.
        if (element.kind == TElementKind::Text && element.stretch != TStretchMode::smDontStretch)
            p.height = std::max(
                p.height, TTextMeasure::TextHeight(drawn.back().text, element.font, element.rect.width(), element.wordWrap));
        placed.push_back(p);
    }

    // A band that doesn't stretch keeps its design height even when its elements reach past it.
    double height = band_.height;
    if (band_.stretch)
        for (const Placed& p : placed)
            height = std::max(height, p.Bottom());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Fills down to the band's bottom: in a band 20 high, a text placed at 5 becomes at least
        // 15 high. This waits for the final height, so it shifts nothing.
        if (order[i]->kind == TElementKind::Text && order[i]->stretch == TStretchMode::smMaxHeight)
            placed[i].height = std::max(placed[i].height, height - placed[i].top);
        TDrawItem& item = drawn[i];
        item.rect = QRectF(order[i]->rect.left(), placed[i].top, order[i]->rect.width(), placed[i].height);
        if (item.kind == TDrawKind::Line)
            item.rect.setHeight(order[i]->rect.height());
        items.push_back(std::move(item));
    }
    return height;
}

TDrawItem TTemplateBandSource::Draw(const TTemplateElement& element)
{
    TDrawItem item;
    item.name = element.name;
    item.font = element.font;
    item.hAlign = element.hAlign;
    item.vAlign = element.vAlign;
    item.wordWrap = element.wordWrap;
    item.frame = element.frame;
    item.frameWidth = element.frameWidth;
    item.frameColor = element.frameColor;
    item.fill = element.fill;
    switch (element.kind) {
    case TElementKind::Text:
        item.kind = TDrawKind::Text;
        item.text = run_.PrintedText(element);
        break;
    case TElementKind::Picture:
        item.kind = TDrawKind::Image;
        item.image = run_.FieldPicture(element.dataSet, element.field);
        item.center = element.center;
        item.stretch = element.stretchImage;
        break;
    case TElementKind::Line: item.kind = TDrawKind::Line; break;
    case TElementKind::Shape: item.kind = element.shape == TShapeKind::Ellipse ? TDrawKind::Ellipse : TDrawKind::Rect; break;
    }
    return item;
}

} // namespace report
