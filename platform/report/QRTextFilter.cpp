/*
 * Lays prepared pages out as plain text on a character grid: an item's distance in millimetres
 * from the page's leftmost text becomes its column. PageText builds one page, and EachPageText
 * hands the pages on one by one. ToText and Export both go through it, so the string and the file
 * receive the same pieces in the same order.
 */
#include "platform/report/QRTextFilter.h"

#include "platform/report/TextLines.h"

#include <cmath>

namespace report {

namespace {

constexpr double kMmPerChar = 2.0;

QString PageText(const TPreparedPage& page)
{
    const std::vector<TTextLines::Line> lines = TTextLines::Of(page);
    double left = 1e9;
    for (const TTextLines::Line& line : lines)
        left = std::min(left, line.front()->rect.left());
    QString out;
    for (const TTextLines::Line& line : lines) {
        QString row;
        for (const TDrawItem* item : line) {
            // With the leftmost text at 10 mm, an item at 50 mm goes to column 40 / 2 = 20. If the
            // row already holds 25 characters the column moves to 26, so a long text pushes its
            // neighbour right, with one space between them.
            qsizetype column = std::lround((item->rect.left() - left) / kMmPerChar);
            if (!row.isEmpty())
                column = std::max(column, row.size() + 1);
            row += QString(std::max<qsizetype>(0, column - row.size()), QLatin1Char(' '));
            row += TTextLines::Flat(*item);
        }
        out += row + QLatin1Char('\n');
    }
    return out;
}

// Hands the text of each page to `write` in order, a form feed between pages.
template <typename Write>
void EachPageText(const TPreparedReport& report, Write write)
{
    bool first = true;
    for (const TPreparedPage& page : report.Pages()) {
        if (!first)
            write(QStringLiteral("\f"));
        first = false;
        write(PageText(page));
    }
}

} // namespace

TQRTextFilter::TQRTextFilter(rtl::TComponent* owner) : TExportFilter(owner) {}

QString TQRTextFilter::Description() const { return QStringLiteral("Archivo de texto"); }

QString TQRTextFilter::ToText(const TPreparedReport& report)
{
    QString text;
    EachPageText(report, [&](const QString& piece) { text += piece; });
    return text;
}

void TQRTextFilter::Export(const TPreparedReport& report, const QString& path)
{
    TExportFile file(path, encoding_);
    EachPageText(report, [&](const QString& piece) { file.WriteText(piece); });
    file.Close();
}

} // namespace report
