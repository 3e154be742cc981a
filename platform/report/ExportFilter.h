#pragma once
// An export filter: writes a prepared report to a file in one format. While a filter
// component exists its format is offered among the export formats (the preview's
// export button lists them); freeing it withdraws the format.

#include "platform/report/PreparedReport.h"
#include "platform/rtl/Component.h"

#include <vector>

namespace report {

// How a filter writes its texts.
enum class TTextEncoding { DefaultEncoding, ANSIEncoding, UTF8Encoding, UnicodeEncoding };

class TExportFilter : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TExportFilter(rtl::TComponent* owner = nullptr);
    ~TExportFilter() override;

    // The format as the export list names it ("Archivo de texto") and its extension.
    virtual QString Description() const = 0;
    virtual QString Extension() const = 0;
    // Writes the pages to the file; raises EReportError when it cannot be written.
    virtual void Export(const TPreparedReport& report, const QString& path) = 0;

    // The filters that exist, in the order they were created.
    static std::vector<TExportFilter*> Registered();
};

// Writes bytes to a file, raising "No se pudo escribir el archivo <path>".
void WriteExportFile(const QString& path, const QByteArray& bytes);
// A text in the filter's encoding (default and UTF-8: UTF-8; ANSI: the process code
// page; Unicode: UTF-16 little-endian with its mark).
QByteArray EncodeText(const QString& text, TTextEncoding encoding);

} // namespace report
