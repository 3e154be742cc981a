#pragma once
// Comma-separated export: one record per printed line, one field per text on it,
// quoted when it holds the separator, a quote or a line break.

#include "platform/report/ExportFilter.h"

namespace report {

class TQRCSVFilter : public TExportFilter {
    Q_OBJECT
public:
    explicit TQRCSVFilter(rtl::TComponent* owner = nullptr);

    QString Separator() const { return separator_; }
    void SetSeparator(const QString& separator) { separator_ = separator; }
    TTextEncoding TextEncoding() const { return encoding_; }
    void SetTextEncoding(TTextEncoding encoding) { encoding_ = encoding; }

    QString Description() const override;
    QString Extension() const override { return QStringLiteral("csv"); }
    void Export(const TPreparedReport& report, const QString& path) override;

    QString ToCsv(const TPreparedReport& report) const;

private:
    QString PageCsv(const TPreparedPage& page) const;

    QString separator_ = QStringLiteral(",");
    TTextEncoding encoding_ = TTextEncoding::DefaultEncoding;
};

} // namespace report
