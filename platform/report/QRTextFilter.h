#pragma once
// Plain-text export: every page's texts on lines by their position, a form feed
// between pages.

#include "platform/report/ExportFilter.h"

namespace report {

class TQRTextFilter : public TExportFilter {
    Q_OBJECT
public:
    explicit TQRTextFilter(rtl::TComponent* owner = nullptr);

    TTextEncoding TextEncoding() const { return encoding_; }
    void SetTextEncoding(TTextEncoding encoding) { encoding_ = encoding; }

    QString Description() const override;
    QString Extension() const override { return QStringLiteral("txt"); }
    void Export(const TPreparedReport& report, const QString& path) override;

    // The text the filter writes, before encoding.
    static QString ToText(const TPreparedReport& report);

private:
    TTextEncoding encoding_ = TTextEncoding::DefaultEncoding;
};

} // namespace report
