#pragma once
// PDF export with document information. Qt's PDF writer sets title and creator; the
// rest of the information (author, subject, keywords, producer) is written as an
// incremental update of the file's information dictionary and in its XMP metadata,
// so every viewer shows the values given here rather than Qt's producer.
//
// Settings without an equivalent in Qt's writer are kept as stored and documented in
// docs/REPORTS.md: image quality, file cache, HTML tags, outline, background,
// transparency, permissions, passwords and viewer preferences.

#include "platform/report/ExportFilter.h"
#include "platform/rtl/Set.h"

namespace report {

enum class TPdfPermission { ePrint, eModify, eCopy, eAnnot };
using enum TPdfPermission;
RTL_SET_OPERATORS(TPdfPermission)
using TPdfPermissions = rtl::TSet<TPdfPermission>;

struct TPdfDocumentInfo {
    QString title; // empty: the report's title
    QString author;
    QString subject;
    QString keywords;
    QString creator;
    QString producer;
};

class TPdfExport : public TExportFilter {
    Q_OBJECT
public:
    explicit TPdfExport(rtl::TComponent* owner = nullptr);

    TPdfDocumentInfo Info;
    int Quality = 95;
    bool OverwritePrompt = false; // true: asks through the message service
    bool ShowProgress = true;
    bool UseFileCache = true;
    bool HTMLTags = true;
    bool DataOnly = false;
    bool PrintOptimized = false;
    bool Outline = false;
    bool Background = false;
    bool Transparency = false;
    bool PdfA = false; // true: PDF/A-1b
    TPdfPermissions ProtectionFlags = ePrint | eModify | eCopy | eAnnot;
    QString OwnerPassword;
    QString UserPassword;
    bool HideToolbar = false, HideMenubar = false, HideWindowUI = false;
    bool FitWindow = false, CenterWindow = false, PrintScaling = false;

    QString Description() const override;
    QString Extension() const override { return QStringLiteral("pdf"); }
    // Writes the file; false when an overwrite prompt was refused.
    void Export(const TPreparedReport& report, const QString& path) override;
    bool ExportTo(const TPreparedReport& report, const QString& path);
};

} // namespace report
