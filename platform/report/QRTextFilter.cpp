/*
 * Lays each page's texts out as rows of characters, turning horizontal positions into columns,
 * then joins the pages with form feeds. Encoding comes last, in Export, so ToText gives the same
 * text whatever encoding is set.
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
    // The smallest left edge among the lines' first items becomes column 0, which drops the page's
    // left margin.
    double left = 1e9;
    for (const TTextLines::Line& line : lines)
        left = std::min(left, line.front()->rect.left());
    QString out;
    for (const TTextLines::Line& line : lines) {
        QString row;
        for (const TDrawItem* item : line) {
            qsizetype column = std::lround((item->rect.left() - left) / kMmPerChar);
            // Keeps at least one space between neighbours: with left at 10, an item at 14 mm asks
            // for column 2, but after a 5-character row it starts at column 6.
            if (!row.isEmpty())
                column = std::max(column, row.size() + 1);
            row += QString(std::max<qsizetype>(0, column - row.size()), QLatin1Char(' '));
            row += TTextLines::Flat(*item);
        }
        out += row + QLatin1Char('\n');
    }
    return out;
}

} // namespace

TQRTextFilter::TQRTextFilter(rtl::TComponent* owner) : TExportFilter(owner) {}

QString TQRTextFilter::Description() const { return QStringLiteral("Archivo de texto"); }

QString TQRTextFilter::ToText(const TPreparedReport& report)
{
    QStringList pages;
    for (const TPreparedPage& page : report.Pages())
        pages << PageText(page);
    return pages.join(QLatin1Char('\f'));
}

void TQRTextFilter::Export(const TPreparedReport& report, const QString& path)
{
    WriteExportFile(path, EncodeText(ToText(report), encoding_));
}

} // namespace report
