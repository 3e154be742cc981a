/*
 * Turns the text lines of each prepared page into separated records, with TTextLines deciding
 * which texts share a line. PageCsv builds one page's records for both outputs: ToCsv joins them
 * in a string, and Export writes them to a file page by page.
 */
#include "platform/report/QRCSVFilter.h"

#include "platform/report/TextLines.h"

namespace report {

TQRCSVFilter::TQRCSVFilter(rtl::TComponent* owner) : TExportFilter(owner) {}

QString TQRCSVFilter::Description() const { return QStringLiteral("Archivo CSV (separado por comas)"); }

QString TQRCSVFilter::PageCsv(const TPreparedPage& page) const
{
    auto quoted = [this](const QString& field) {
        if (!field.contains(separator_) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
            && !field.contains(QLatin1Char('\r')))
            return field;
        // Inner quotes are doubled before the outer pair goes on, so the enclosing ones stay
        // single: a"b becomes "a""b".
        QString escaped = field;
        escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + escaped + QLatin1Char('"');
    };
    QString out;
    for (const TTextLines::Line& line : TTextLines::Of(page)) {
        QStringList fields;
        for (const TDrawItem* item : line)
            fields << quoted(item->text);
        // The last record ends in a line break too, so pages can be joined with nothing between
        // them.
        out += fields.join(separator_) + QLatin1String("\r\n");
    }
    return out;
}

QString TQRCSVFilter::ToCsv(const TPreparedReport& report) const
{
    QString out;
    for (const TPreparedPage& page : report.Pages())
        out += PageCsv(page);
    return out;
}

void TQRCSVFilter::Export(const TPreparedReport& report, const QString& path)
{
    TExportFile file(path, encoding_);
    for (const TPreparedPage& page : report.Pages())
        file.WriteText(PageCsv(page));
    file.Close();
}

} // namespace report
