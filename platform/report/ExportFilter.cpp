#include "platform/report/ExportFilter.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/AnsiString.h"

#include <QFile>
#include <algorithm>

namespace report {

namespace {

std::vector<TExportFilter*>& Filters()
{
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

std::vector<TExportFilter*> TExportFilter::Registered() { return Filters(); }

void WriteExportFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EReportError(QStringLiteral("No se pudo escribir el archivo %1").arg(path));
}

QByteArray EncodeText(const QString& text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::ANSIEncoding: return rtl::AnsiString::FromUnicode(text).Bytes();
    case TTextEncoding::UnicodeEncoding: {
        QByteArray bytes("\xFF\xFE", 2);
        for (const QChar c : text) {
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
            bytes.append(static_cast<char>(c.unicode() >> 8));
        }
        return bytes;
    }
    default: return text.toUtf8();
    }
}

} // namespace report
