#pragma once
// The report designer: a window over the report's template text with new, apply,
// preview and close. A designer component holds what the designer proposes for new
// reports (script language, margins, paper, orientation); the window uses the first one
// that exists. The font, extension, restriction and layout settings are kept as stored.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFileDialog.h"
#include "platform/rtl/Component.h"
#include "platform/ui/Printer.h"

#include <QDialog>

class QPlainTextEdit;
class QLabel;

namespace report {

class TReport;

inline constexpr const char* kDesignerWindowName = "DesignerWindow";

class TReportDesigner : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TReportDesigner(rtl::TComponent* owner = nullptr);
    ~TReportDesigner() override;

    QString DefaultScriptLanguage = QStringLiteral("Lua");
    TFontSpec DefaultFont;
    double DefaultLeftMargin = 10, DefaultTopMargin = 10, DefaultRightMargin = 10, DefaultBottomMargin = 10;
    int DefaultPaperSize = 9; // A4
    ui::TPrinterOrientation DefaultOrientation = ui::TPrinterOrientation::poPortrait;
    QString TemplateExt = QStringLiteral("fr3");
    unsigned Restrictions = 0;
    bool RTLLanguage = false;
    bool MemoParentFont = false;

    // The first designer component that exists; nullptr when none.
    static TReportDesigner* Current();
};

// The designer's window over the template's text. Apply reads the text into the report
// (an error is shown through the message service and the report keeps its template);
// open reads a template file into the editor and the report; save applies and writes
// the report's template to a file; preview applies and shows the report. New, open
// and close ask first when the editor holds changes not applied or not saved.
class TDesignerWindow : public QDialog {
    Q_OBJECT
public:
    TDesignerWindow(TReport& report, QWidget* parent = nullptr);

    QPlainTextEdit* Editor() const { return editor_; }
    // True when the text read and the report took it.
    bool Apply();
    void Preview();
    // True when the file read and the report took it.
    bool Open(const QString& path);
    // Applies, then writes the report's template; true when written.
    bool Save(const QString& path);
    // The file last opened or saved; empty when none.
    QString FileName() const { return fileName_; }
    // Whether the editor holds text not applied to the report, or not saved to a file.
    bool Unapplied() const;
    bool Unsaved() const;

    void reject() override;

private:
    void AskNew();
    void AskOpen();
    bool AskSave();
    // Asks about unapplied and unsaved changes; false when the user keeps the window.
    bool ConfirmDrop();
    TFileType TemplateFileType() const;

    TReport& report_;
    QPlainTextEdit* editor_;
    QLabel* status_;
    QString appliedText_;
    QString savedText_;
    QString fileName_;
};

} // namespace report
