/*
 * Paints a prepared report page by page into a PDF, then appends a second information dictionary
 * to the finished bytes. ExportTo drives it: the PDF writer writes into TTailKeeper, which passes
 * the bytes to a QSaveFile and remembers the end of them. Once the writer is done,
 * UpdateInformation finds the trailer in that remembered end and writes its update through the
 * same device. The commit comes last. One title and one moment feed both the XMP metadata and the
 * dictionary, so the two agree.
 */
#include "platform/report/PdfExport.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace report {

namespace {

// Given to the writer and to PaintAtDpi alike; if the two differed, the items would come out at
// the wrong scale.
constexpr int kResolution = 600;

// A PDF text string: UTF-16 big-endian in hexadecimal, with its byte-order mark.
QByteArray PdfText(const QString& text)
{
    QByteArray hex("<FEFF");
    // Setting bit 16 gives five digits, and dropping the first leaves four with their leading
    // zeros: "A" is 0x41, then 10041, then 0041, so the whole text is <FEFF0041>.
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

QByteArray PdfDate(const QDateTime& moment)
{
    // The Z states UTC, so the moment is converted first: 15:30:00 at UTC+1 ends in 143000Z.
    return "(D:" + moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

QString Xml(const QString& text) { return text.toHtmlEscaped(); }

QByteArray Xmp(const TPdfDocumentInfo& info, const QString& title, bool pdfA, const QDateTime& moment)
{
    const QString stamp = moment.toUTC().toString(Qt::ISODate);
    // A single arg call fills all the places in one pass, so a title that holds "%2" stays as it
    // is.
    QString xmp =
        QStringLiteral(
            "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
            "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
            "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt></dc:description>\n"
            "<pdf:Keywords>%4</pdf:Keywords><pdf:Producer>%5</pdf:Producer>\n"
            "<xmp:CreatorTool>%6</xmp:CreatorTool><xmp:CreateDate>%7</xmp:CreateDate>"
            "<xmp:ModifyDate>%7</xmp:ModifyDate>\n")
            .arg(Xml(title), Xml(info.author), Xml(info.subject), Xml(info.keywords), Xml(info.producer), Xml(info.creator),
                 stamp);
    // Has to match the PDF/A version that ExportTo sets on the writer from the same flag.
    if (pdfA)
        xmp += QStringLiteral("<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>\n");
    xmp += QStringLiteral("</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return xmp.toUtf8();
}

// Hands what the PDF writer writes on to the file and keeps the last bytes written,
// where the trailer stands that the information update reads: the file of a long report
// is large, and the file being saved cannot be read back before it is complete.
class TTailKeeper : public QIODevice {
public:
    // The target is not owned: it must be open already and outlive this object.
    explicit TTailKeeper(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly); }

    // The written bytes from the last "trailer" on; empty when none was kept.
    QByteArray LastTrailer() const
    {
        const qsizetype at = tail_.lastIndexOf("trailer");
        return at >= 0 ? tail_.mid(at) : QByteArray();
    }
    qint64 Written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // Only what the target took is counted and kept, so written_ stays equal to the offset
        // reached in the file.
        const qint64 done = target_.write(data, size);
        if (done <= 0)
            return done;
        written_ += done;
        tail_.append(data, done);
        if (tail_.size() > 2 * kKept) // dropped in large steps, so each byte moves at most once
            tail_.remove(0, tail_.size() - kKept);
        return done;
    }

private:
    // The last trailer has to begin within this many bytes of the end, or UpdateInformation cannot
    // find it.
    static constexpr qsizetype kKept = 256 * 1024;

    QIODevice& target_;
    QByteArray tail_;
    qint64 written_ = 0;
};

// Appends an incremental update to the file: a new information dictionary and a
// trailer that points to it, so the document information is the one given here.
void UpdateInformation(TTailKeeper& file, const QString& path, const TPdfDocumentInfo& info, const QString& title,
                       const QDateTime& moment)
{
    // Read before the update is written, since that write goes through the same device and raises
    // the count.
    const qint64 end = file.Written();
    const QByteArray trailer = file.LastTrailer();
    const qsizetype startXrefAt = trailer.lastIndexOf("startxref");
    const QString tail = QString::fromLatin1(trailer);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(tail);
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(tail);
    // The offset of the cross-reference table Qt wrote, which the new trailer names as /Prev.
    const QRegularExpressionMatch prev =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(trailer.mid(startXrefAt)));
    // /ID is not required here, as it is only copied when present. Throwing leaves the save file
    // uncommitted, so the old file stays.
    if (trailer.isEmpty() || startXrefAt < 0 || !size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        throw EReportError(QStringLiteral("No se pudo completar la información del documento PDF %1").arg(path));

    // /Size is one above the highest object number, so it is the first free one: with /Size 42 the
    // dictionary becomes object 42 and the new /Size is 43.
    const QByteArray number = size.captured(1).toLatin1();
    QByteArray update = "\n" + number + " 0 obj\n<<\n";
    const std::pair<const char*, QString> entries[] = {{"Title", title},          {"Author", info.author},
                                                       {"Subject", info.subject}, {"Keywords", info.keywords},
                                                       {"Creator", info.creator}, {"Producer", info.producer}};
    for (const auto& [key, value] : entries)
        update += "/" + QByteArray(key) + " " + PdfText(value) + "\n";
    update += "/CreationDate " + PdfDate(moment) + "\n/ModDate " + PdfDate(moment) + "\n>>\nendobj\n";
    // The update opens with a line break, hence the one: if the file ends at 1000, the object
    // starts at 1001. The table's offset is taken before its own text is added.
    const qint64 objectAt = end + 1;
    const qint64 xrefAt = end + update.size();
    // A table entry must be exactly 20 bytes, so the offset is padded to ten digits and a space
    // precedes the line break: 1001 gives 0000001001.
    update += "xref\n" + number + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // Readers start from the last trailer, so it repeats the root and leads through /Prev to the
    // older objects.
    update += "trailer\n<< /Size " + QByteArray::number(number.toLongLong() + 1) + " /Root " + root.captured(1).toLatin1()
              + " /Info " + number + " 0 R /Prev " + prev.captured(1).toLatin1()
              + (id.hasMatch() ? " " + id.captured(0).toLatin1() : QByteArray()) + " >>\nstartxref\n"
              + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (file.write(update) != update.size())
        throw EReportError(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
}

void SetPage(QPdfWriter& writer, const TPreparedPage& page)
{
    // Width and height are used as they stand, since a landscape layout would swap them. Without
    // margins the painter's origin is the paper's corner, from which items are measured.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace

TPdfExport::TPdfExport(rtl::TComponent* owner) : TExportFilter(owner) {}

QString TPdfExport::Description() const { return QStringLiteral("Documento PDF"); }

void TPdfExport::Export(const TPreparedReport& report, const QString& path) { ExportTo(report, path); }

bool TPdfExport::ExportTo(const TPreparedReport& report, const QString& path)
{
    // Asked before anything is opened; an answer other than Yes leaves the file untouched.
    if (OverwritePrompt && QFileInfo::exists(path)
        && ui::MessageDlg(QStringLiteral("El archivo %1 ya existe. ¿Desea reemplazarlo?").arg(path),
                          ui::TMsgDlgType::mtConfirmation, ui::mbYesNo)
               != ui::mrYes)
        return false;
    const QString title = Info.title.isEmpty() ? report.Title : Info.title;
    const QDateTime moment = report.PreparedAt.isValid() ? report.PreparedAt : QDateTime::currentDateTime();
    // Written beside the old file and put in its place only once complete, so a failed
    // export leaves the file that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EReportError(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
    TTailKeeper device(file);
    {
        QPdfWriter writer(&device);
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(Info.creator);
        if (PdfA)
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setDocumentXmpMetadata(Xmp(Info, title, PdfA, moment));
        // Set before painting begins, because that starts the first page. An empty report yields
        // one blank page of the default size.
        SetPage(writer, report.IsEmpty() ? TPreparedPage() : report.Page(0));
        QPainter painter;
        if (!painter.begin(&writer))
            throw EReportError(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
        // One page decoded at a time: the export holds no more than the page it writes.
        for (int i = 0; i < report.PageCount(); ++i) {
            const TPreparedPage page = report.Page(i);
            if (i > 0) {
                // A new layout applies from the next newPage, so this order matters.
                SetPage(writer, page);
                writer.newPage();
            }
            TPageRenderer::PaintAtDpi(painter, page, kResolution);
        }
        // Ends the document and writes its trailer, which UpdateInformation needs.
        painter.end();
    }
    UpdateInformation(device, path, Info, title, moment);
    // Also fails when an earlier write did, since QSaveFile remembers the error.
    if (!file.commit())
        throw EReportError(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
    return true;
}

} // namespace report
