#pragma once
// HTML export: each page a box of the page's size with its items placed where they
// print. One file holds every page unless MultiPage asks for a file per page (then
// named <base>_<n>.<ext> after the first, with links between them when asked).

#include "platform/report/ExportFilter.h"

namespace report {

class TQRHTMLFilter : public TExportFilter {
    Q_OBJECT
public:
    explicit TQRHTMLFilter(rtl::TComponent* owner = nullptr);

    bool MultiPage() const { return multiPage_; }
    void SetMultiPage(bool on) { multiPage_ = on; }
    bool PageLinks() const { return pageLinks_; }
    void SetPageLinks(bool on) { pageLinks_ = on; }
    bool FirstLastLinks() const { return firstLastLinks_; }
    void SetFirstLastLinks(bool on) { firstLastLinks_ = on; }
    // Kept as stored: concatenation of several reports into one file.
    bool Concat() const { return concat_; }
    void SetConcat(bool on) { concat_ = on; }
    int ConcatCount() const { return concatCount_; }
    void SetConcatCount(int count) { concatCount_ = count; }
    int FinalPage() const { return finalPage_; }
    void SetFinalPage(int page) { finalPage_ = page; }
    QString LinkFontName() const { return linkFontName_; }
    void SetLinkFontName(const QString& name) { linkFontName_ = name; }
    int LinkFontSize() const { return linkFontSize_; }
    void SetLinkFontSize(int size) { linkFontSize_ = size; }
    TTextEncoding TextEncoding() const { return encoding_; }
    void SetTextEncoding(TTextEncoding encoding) { encoding_ = encoding; }

    QString Description() const override;
    QString Extension() const override { return QStringLiteral("html"); }
    void Export(const TPreparedReport& report, const QString& path) override;

    // The document of the pages first..last (from 0), with links when asked.
    QString ToHtml(const TPreparedReport& report, int first, int last) const;

private:
    QString Head(const TPreparedReport& report) const;
    void ExportOneFile(const TPreparedReport& report, const QString& path) const;

    bool multiPage_ = false;
    bool pageLinks_ = false;
    bool firstLastLinks_ = false;
    bool concat_ = false;
    int concatCount_ = 1;
    int finalPage_ = 0;
    QString linkFontName_ = QStringLiteral("Arial");
    int linkFontSize_ = 12;
    TTextEncoding encoding_ = TTextEncoding::DefaultEncoding;
};

} // namespace report
