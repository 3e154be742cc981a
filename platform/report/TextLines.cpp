/*
 * Groups a page's non-empty texts into lines with two stable sorts, by top and then by left within
 * each line. The lines point into the page's own items, so the page must outlive them unchanged.
 */
#include "platform/report/TextLines.h"

#include <algorithm>

namespace report {

namespace {
constexpr double kSameLine = 1.0; // mm
}

std::vector<TTextLines::Line> TTextLines::Of(const TPreparedPage& page)
{
    Line texts;
    for (const TDrawItem& item : page.items)
        if (item.kind == TDrawKind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TDrawItem* a, const TDrawItem* b) { return a->rect.top() < b->rect.top(); });
    std::vector<Line> lines;
    for (const TDrawItem* item : texts) {
        // Compared with the line's first item, so small steps can't add up: tops 10, 10.8 and 11.6
        // give two lines.
        if (lines.empty() || item->rect.top() > lines.back().front()->rect.top() + kSameLine)
            lines.emplace_back();
        lines.back().push_back(item);
    }
    for (Line& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const TDrawItem* a, const TDrawItem* b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

QString TTextLines::Flat(const TDrawItem& item)
{
    QString text = item.text;
    // Pairs go first, or each would leave two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace report
