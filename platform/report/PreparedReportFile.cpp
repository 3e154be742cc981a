/*
 * Stores a prepared report as a binary QDataStream file and reads it back. Saving writes a header
 * with signature, version, title, preparation time and page count, then the pages, each one giving
 * its item count ahead of its items. Loading takes the same fields in the same order, so a write
 * function and its read counterpart must change together: the stream carries no field names, and a
 * field moved on one side alone shifts all that follows. Read errors gather in the stream's
 * status, which LoadPreparedReport turns into EReportError.
 */
#include "platform/report/PreparedReportFile.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace report {

namespace {

constexpr quint32 kMagic = 0x5A565052; // "ZVPR"
// Loading accepts this number alone, so a change of layout needs a new one, and older files then
// load only if LoadPreparedReport learns both layouts.
constexpr quint16 kVersion = 1;

QDataStream& operator<<(QDataStream& out, const TFontSpec& font)
{
    return out << font.family << font.size << font.bold << font.italic << font.underline << font.color;
}

QDataStream& operator>>(QDataStream& in, TFontSpec& font)
{
    return in >> font.family >> font.size >> font.bold >> font.italic >> font.underline >> font.color;
}

template <typename E>
void WriteEnum(QDataStream& out, E value)
{
    // Stored by position: inserting or reordering enumerators changes what files already saved
    // mean.
    out << static_cast<qint32>(value);
}

// A value outside the enumeration marks the stream corrupt rather than reaching a switch.
template <typename E>
void ReadEnum(QDataStream& in, E& value, E last)
{
    qint32 raw = 0;
    in >> raw;
    // `last` must be the final enumerator; one added after it would be written but refused here.
    // With `last` at 2, the values 0 to 2 pass, while -1 and 3 mark the stream.
    if (raw < 0 || raw > static_cast<qint32>(last))
        in.setStatus(QDataStream::ReadCorruptData);
    else
        value = static_cast<E>(raw);
}

void WriteItem(QDataStream& out, const TDrawItem& item)
{
    WriteEnum(out, item.kind);
    out << item.rect << item.text << item.font;
    WriteEnum(out, item.hAlign);
    WriteEnum(out, item.vAlign);
    out << item.wordWrap << quint32(item.frame.ToBits()) << item.frameWidth << item.frameColor << item.fill << item.image
        << item.center << item.stretch << item.name << item.band;
}

TDrawItem ReadItem(QDataStream& in)
{
    TDrawItem item;
    quint32 frame = 0;
    ReadEnum(in, item.kind, TDrawKind::Image);
    in >> item.rect >> item.text >> item.font;
    ReadEnum(in, item.hAlign, THAlign::Right);
    ReadEnum(in, item.vAlign, TVAlign::Bottom);
    in >> item.wordWrap >> frame >> item.frameWidth >> item.frameColor >> item.fill >> item.image >> item.center
        >> item.stretch >> item.name >> item.band;
    item.frame = TFrameSides::FromBits(frame);
    return item;
}

void WritePage(QDataStream& out, const TPreparedPage& page)
{
    out << page.width << page.height << page.landscape << page.leftMargin << page.topMargin << page.rightMargin
        << page.bottomMargin << quint32(page.items.size());
    for (const TDrawItem& item : page.items)
        WriteItem(out, item);
}

TPreparedPage ReadPage(QDataStream& in)
{
    TPreparedPage page;
    quint32 count = 0;
    in >> page.width >> page.height >> page.landscape >> page.leftMargin >> page.topMargin >> page.rightMargin
        >> page.bottomMargin >> count;
    // The count comes from the file, so the status is tested on each turn: a count larger than the
    // data stops at the first failed read.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i)
        page.items.push_back(ReadItem(in));
    return page;
}

// The bytes `write` puts on a stream of the file's version.
template <typename Write>
QByteArray Streamed(Write write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // Fixed to the version LoadPreparedReport sets, since Qt encodes some types differently from
    // one stream version to another.
    out.setVersion(QDataStream::Qt_6_0);
    write(out);
    return bytes;
}

[[noreturn]] void NotAReport(const QString& path)
{
    throw EReportError(QStringLiteral("El archivo %1 no es un informe preparado").arg(path));
}

} // namespace

TFileType PreparedReportFileType() { return {QStringLiteral("Informe preparado"), QStringLiteral("zvp")}; }

void SavePreparedReport(const TPreparedReport& report, const QString& path)
{
    // Page by page: the file of a long report is never held whole.
    TExportFile file(path);
    // Blocks made by separate streams can be read as one, because QDataStream adds no header or
    // framing of its own.
    file.Write(Streamed([&](QDataStream& out) {
        out << kMagic << kVersion << report.Title << report.PreparedAt << quint32(report.PageCount());
    }));
    for (const TPreparedPage& page : report.Pages())
        file.Write(Streamed([&](QDataStream& out) { WritePage(out, page); }));
    file.Close();
}

TPreparedReport LoadPreparedReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("No se pudo leer el archivo %1").arg(path));
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        NotAReport(path);
    TPreparedReport report;
    quint32 count = 0;
    in >> report.Title >> report.PreparedAt >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i)
        report.AddPage(ReadPage(in));
    // One test covers all the reads above, as the stream keeps its first error. A file announcing
    // 3 pages with data for 2 ends here, not as a shorter report.
    if (in.status() != QDataStream::Ok)
        NotAReport(path);
    return report;
}

} // namespace report
