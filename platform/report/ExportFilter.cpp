/*
 * Keeps the list of living export filters and writes the files they produce. A filter joins the
 * list in its constructor and leaves it in its destructor. TExportFile encodes each text as it
 * arrives and hands it to a QSaveFile, so the target changes only when Close commits; without
 * Close the old file remains.
 */
#include "platform/report/ExportFilter.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/AnsiString.h"

#include <QFile>
#include <algorithm>

namespace report {

namespace {

std::vector<TExportFilter*>& Filters()
{
    // Built on first use, so a filter created during static initialisation finds it ready.
    static std::vector<TExportFilter*> filters;
    return filters;
}

} // namespace

TExportFilter::TExportFilter(rtl::TComponent* owner) : rtl::TComponent(owner) { Filters().push_back(this); }

TExportFilter::~TExportFilter()
{
    auto& filters = Filters();
    filters.erase(std::remove(filters.begin(), filters.end(), this), filters.end());
}

// A copy of the list: filters may come and go while the caller walks it, but the pointers are not
// owned.
std::vector<TExportFilter*> TExportFilter::Registered() { return Filters(); }

namespace {

QByteArray MarkOf(TTextEncoding encoding)
{
    return encoding == TTextEncoding::UnicodeEncoding ? QByteArray("\xFF\xFE", 2) : QByteArray();
}

// A text in the encoding, without a mark: pieces of one text join into the whole.
QByteArray EncodePiece(const QString& text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::ANSIEncoding: return rtl::AnsiString::FromUnicode(text).Bytes();
    case TTextEncoding::UnicodeEncoding: {
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        // Low byte first on any host: U+20AC is written as AC 20.
        for (const QChar c : text) {
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
            bytes.append(static_cast<char>(c.unicode() >> 8));
        }
        return bytes;
    }
    default: return text.toUtf8();
    }
}

} // namespace

TExportFile::TExportFile(const QString& path, TTextEncoding encoding) : file_(path), encoding_(encoding)
{
    if (!file_.open(QIODevice::WriteOnly))
        Fail();
    // Written once here, which is why EncodePiece adds no mark.
    Write(MarkOf(encoding));
}

void TExportFile::Write(const QByteArray& bytes)
{
    if (file_.write(bytes) != bytes.size())
        Fail();
}

void TExportFile::WriteText(const QString& text) { Write(EncodePiece(text, encoding_)); }

void TExportFile::Close()
{
    if (!file_.commit())
        Fail();
}

void TExportFile::Fail() const
{
    throw EReportError(QStringLiteral("No se pudo escribir el archivo %1").arg(file_.fileName()));
}

void WriteExportFile(const QString& path, const QByteArray& bytes)
{
    TExportFile file(path);
    file.Write(bytes);
    file.Close();
}

QByteArray EncodeText(const QString& text, TTextEncoding encoding) { return MarkOf(encoding) + EncodePiece(text, encoding); }

} // namespace report
