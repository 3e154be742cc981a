/*
 * Writes a prepared report as HTML by turning each draw item into an absolutely positioned element
 * inside a div of its page's size. Head, PageHtml and the closing tail make up a document: ToHtml
 * joins them in memory, while ExportOneFile writes them piece by piece. Export picks between one
 * file and a file per page, and adds the navigation links in the second case. Heads and pages pass
 * through ForEncoding on their way to a file.
 */
#include "platform/report/QRHTMLFilter.h"

#include "platform/rtl/AnsiString.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>

namespace report {

namespace {

// QString::number ignores the locale, so the decimal mark is the point CSS requires: 7.5 gives
// "7.50mm".
QString Mm(double value) { return QString::number(value, 'f', 2) + QStringLiteral("mm"); }

QString Box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(Mm(r.left()), Mm(r.top()), Mm(r.width()), Mm(r.height()));
}

QString Border(const QString& side, const TDrawItem& item)
{
    return QStringLiteral("border-%1:%2 solid %3;").arg(side, Mm(item.frameWidth), item.frameColor.name());
}

QString TextStyle(const TDrawItem& item)
{
    // Indexed by the numeric value of hAlign, so the order must match that enum, and a new
    // alignment needs an entry here.
    static const char* const aligns[] = {"left", "center", "right"};
    QString style = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;")
                        .arg(item.font.family)
                        .arg(item.font.size)
                        .arg(item.font.color.name(), QLatin1String(aligns[static_cast<int>(item.hAlign)]));
    if (item.font.bold)
        style += QStringLiteral("font-weight:bold;");
    if (item.font.italic)
        style += QStringLiteral("font-style:italic;");
    if (item.font.underline)
        style += QStringLiteral("text-decoration:underline;");
    // The "it" class wraps long lines (pre-wrap); this inline style overrides it and still keeps
    // spaces and line breaks.
    if (!item.wordWrap)
        style += QStringLiteral("white-space:pre;");
    if (item.fill.isValid())
        style += QStringLiteral("background:%1;").arg(item.fill.name());
    const std::pair<TFrameSides, const char*> sides[] = {
        {frLeft, "left"}, {frTop, "top"}, {frRight, "right"}, {frBottom, "bottom"}};
    // The frame is a set of bits, so each side present adds its own border: left and bottom
    // together give two declarations.
    for (const auto& [side, name] : sides)
        if (item.frame & side)
            style += Border(QString::fromLatin1(name), item);
    return style;
}

QString ImageData(const QImage& image)
{
    // The picture is encoded in memory and embedded in the page, so the HTML needs no image files
    // beside it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString Item(const TDrawItem& item)
{
    switch (item.kind) {
    case TDrawKind::Text:
        // This form of arg() fills all markers in one pass, so a report text that happens to
        // contain "%2" is left as it is.
        return QStringLiteral("<div class=\"it\" style=\"%1%2\">%3</div>\n")
            .arg(Box(item.rect), TextStyle(item), item.text.toHtmlEscaped());
    case TDrawKind::Line: {
        // A line drawn leftwards or upwards has a negative width or height, which CSS does not
        // accept. Once normalized it becomes an empty box with one border: 50 by 0 mm uses the
        // top, 0 by 20 mm the left.
        const QRectF r = item.rect.normalized();
        return QStringLiteral("<div class=\"it\" style=\"%1%2\"></div>\n")
            .arg(Box(QRectF(r.left(), r.top(), r.width(), r.height())),
                 r.width() >= r.height() ? Border(QStringLiteral("top"), item) : Border(QStringLiteral("left"), item));
    }
    case TDrawKind::Rect:
    case TDrawKind::Ellipse:
        return QStringLiteral("<div class=\"it\" style=\"%1border:%2 solid %3;%4%5\"></div>\n")
            .arg(Box(item.rect), Mm(item.frameWidth), item.frameColor.name(),
                 item.fill.isValid() ? QStringLiteral("background:%1;").arg(item.fill.name()) : QString(),
                 item.kind == TDrawKind::Ellipse ? QStringLiteral("border-radius:50%;") : QString());
    case TDrawKind::Image:
        return item.image.isNull() ? QString()
                                   : QStringLiteral("<img class=\"it\" style=\"%1object-fit:contain;\" src=\"%2\">\n")
                                         .arg(Box(item.rect), ImageData(item.image));
    }
    return {};
}

QString Charset(TTextEncoding encoding)
{
    // The declared charset must agree with the bytes written for the same encoding, or a browser
    // misreads the accented letters.
    switch (encoding) {
    case TTextEncoding::ANSIEncoding: return QString::fromLatin1(rtl::AnsiCodePage());
    case TTextEncoding::UnicodeEncoding: return QStringLiteral("utf-16");
    default: return QStringLiteral("utf-8");
    }
}

bool InCodePage(char32_t codePoint)
{
    // A character belongs to the code page if it survives the conversion there and back; one that
    // was substituted comes back different.
    const QString text = QString::fromUcs4(&codePoint, 1);
    return rtl::AnsiString::FromUnicode(text).ToUnicode() == text;
}

// What the process code page cannot hold goes as a numeric character reference, so an
// 8-bit file keeps every character ("&#321;" for "Ł") instead of a question mark.
QString WithReferences(const QString& html)
{
    QString out;
    out.reserve(html.size());
    // Remembers the answer for each character, so a repeated accented letter is converted only
    // once per call.
    QHash<char32_t, bool> known;
    // Going by code points keeps surrogate pairs whole: U+1F600 becomes the single reference
    // "&#128512;" and not two halves.
    for (const char32_t codePoint : QStringView(html).toUcs4()) {
        // The markup itself is ASCII, so tags and existing entities pass through unchanged.
        if (codePoint < 0x80) {
            out += QChar(static_cast<char16_t>(codePoint));
            continue;
        }
        auto found = known.find(codePoint);
        if (found == known.end())
            found = known.insert(codePoint, InCodePage(codePoint));
        out += *found ? QString::fromUcs4(&codePoint, 1) : QStringLiteral("&#%1;").arg(static_cast<quint32>(codePoint));
    }
    return out;
}

// What a file of the encoding can hold of an HTML text.
QString ForEncoding(const QString& html, TTextEncoding encoding)
{
    return encoding == TTextEncoding::ANSIEncoding ? WithReferences(html) : html;
}

QByteArray Encoded(const QString& html, TTextEncoding encoding) { return EncodeText(ForEncoding(html, encoding), encoding); }

QString PageHtml(const TPreparedPage& page, int index)
{
    QString html = QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3\">\n")
                       .arg(index + 1)
                       .arg(Mm(page.width), Mm(page.height));
    // Items keep their order because, where elements overlap, a browser paints the later one on
    // top.
    for (const TDrawItem& item : page.items)
        html += Item(item);
    return html + QStringLiteral("</div>\n");
}

const QString kTail = QStringLiteral("</body></html>\n");

// The file of page `index` (from 0) when every page has its own.
QString PageFile(const QString& path, int index)
{
    if (index == 0)
        return path;
    // completeBaseName cuts only the last extension, so for index 1 "a/list.v1.html" becomes
    // "a/list.v1_2.html".
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_%1.").arg(index + 1) + info.suffix();
}

} // namespace

TQRHTMLFilter::TQRHTMLFilter(rtl::TComponent* owner) : TExportFilter(owner) {}

QString TQRHTMLFilter::Description() const { return QStringLiteral("Documento HTML"); }

QString TQRHTMLFilter::Head(const TPreparedReport& report) const
{
    // The relative position of "page" makes item coordinates count from the page's corner, and
    // border-box keeps frames and padding within the item's size.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"%1\"><title>%2</title>\n<style>"
               ".page{position:relative;overflow:hidden;background:#fff;margin:0 auto 10mm;border:1px solid #ccc}"
               ".it{position:absolute;overflow:hidden;box-sizing:border-box;white-space:pre-wrap;margin:0;padding:0 0.5mm}"
               ".links{font-family:'%3';font-size:%4pt}</style></head>\n<body>\n")
        .arg(Charset(encoding_), report.Title.toHtmlEscaped(), linkFontName_)
        .arg(linkFontSize_);
}

QString TQRHTMLFilter::ToHtml(const TPreparedReport& report, int first, int last) const
{
    QString html = Head(report);
    // A last page beyond the end is cut to the report, but first must not be negative. Ids keep
    // the report's numbering, so page index 2 alone is still "page3".
    for (int i = first; i <= last && i < report.PageCount(); ++i)
        html += PageHtml(report.Page(i), i);
    return html + kTail;
}

// One file of every page, written page by page.
void TQRHTMLFilter::ExportOneFile(const TPreparedReport& report, const QString& path) const
{
    TExportFile file(path, encoding_);
    file.WriteText(ForEncoding(Head(report), encoding_));
    for (int i = 0; i < report.PageCount(); ++i)
        file.WriteText(ForEncoding(PageHtml(report.Page(i), i), encoding_));
    // The tail is plain ASCII, so it needs no ForEncoding.
    file.WriteText(kTail);
    file.Close();
}

void TQRHTMLFilter::Export(const TPreparedReport& report, const QString& path)
{
    // A report of one page or none has nothing to link to, so it takes the single-file path even
    // with MultiPage on.
    if (!multiPage_ || report.PageCount() <= 1) {
        ExportOneFile(report, path);
        return;
    }
    const int count = report.PageCount();
    for (int i = 0; i < count; ++i) {
        QString html = ToHtml(report, i, i);
        QStringList links;
        auto link = [&](int target, const char* caption) {
            // Links hold just the file name, since the page files share a folder; the set can be
            // moved together.
            links << QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(QFileInfo(PageFile(path, target)).fileName(), QString::fromUtf8(caption));
        };
        if (firstLastLinks_ && i > 0)
            link(0, "Primera");
        if (pageLinks_ && i > 0)
            link(i - 1, "Anterior");
        if (pageLinks_ && i + 1 < count)
            link(i + 1, "Siguiente");
        if (firstLastLinks_ && i + 1 < count)
            link(count - 1, "Última");
        // Report texts and the title are escaped, so they cannot contain a literal "</body>" that
        // would attract the links.
        if (!links.isEmpty())
            html.replace(QStringLiteral("</body>"),
                         QStringLiteral("<p class=\"links\">%1</p>\n</body>").arg(links.join(QLatin1Char(' '))));
        // Encoding comes after the links are in, so the accent in "Última" is converted or
        // referenced like the rest.
        WriteExportFile(PageFile(path, i), Encoded(html, encoding_));
    }
}

} // namespace report
