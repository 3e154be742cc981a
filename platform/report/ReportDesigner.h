#pragma once
// The report designer: a window over the report's template text with new, apply,
// preview and close. A designer component holds what the designer proposes for new
// reports (script language, margins, paper, orientation); the window uses the first one
// that exists. The font, extension, restriction and layout settings are kept as stored.

#include "platform/report/PreparedReport.h"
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

// The designer's window. Apply reads the text into the report (an error is shown
// through the message service and the report keeps its template); preview applies
// and shows the report; close ends the window.
class TDesignerWindow : public QDialog {
    Q_OBJECT
public:
    TDesignerWindow(TReport& report, QWidget* parent = nullptr);

    QPlainTextEdit* Editor() const { return editor_; }
    // True when the text read and the report took it.
    bool Apply();
    void Preview();

private:
    TReport& report_;
    QPlainTextEdit* editor_;
    QLabel* status_;
};

} // namespace report
