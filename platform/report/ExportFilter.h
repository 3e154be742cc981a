#pragma once
// An export filter: writes a prepared report to a file in one format. While a filter
// component exists its format is offered among the export formats (the preview's
// export button lists them); freeing it withdraws the format.

#include "platform/report/PreparedReport.h"
#include "platform/rtl/Component.h"

#include <QSaveFile>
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

// A file an export writes piece by piece, each text encoded as it comes (the mark of
// UTF-16 first), so that a long report is never held whole as text. Raises "No se
// pudo escribir el archivo <path>" when it cannot be opened or written.
class TExportFile {
public:
    explicit TExportFile(const QString& path, TTextEncoding encoding = TTextEncoding::DefaultEncoding);
    void Write(const QByteArray& bytes);
    void WriteText(const QString& text);
    // Writes what is left and puts the file in place of the old one; until then, and
    // when it fails, the old file stays as it was.
    void Close();

private:
    [[noreturn]] void Fail() const;

    QSaveFile file_;
    TTextEncoding encoding_;
};

// Writes bytes to a file, raising "No se pudo escribir el archivo <path>".
void WriteExportFile(const QString& path, const QByteArray& bytes);
// A text in the filter's encoding (default and UTF-8: UTF-8; ANSI: the process code
// page; Unicode: UTF-16 little-endian with its mark).
QByteArray EncodeText(const QString& text, TTextEncoding encoding);

} // namespace report
