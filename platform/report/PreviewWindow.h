#pragma once
// The preview window of both front ends: the prepared pages one at a time, with the
// buttons its options ask for (print, open and save a prepared report, export, quick
// export to PDF, zoom, find, outline, page set-up, tools, edit, page navigation) and
// always a close button. It runs modally through the message service, so tests answer
// it, and the dialogs it opens, as any other dialog.

#include "platform/report/PageSetup.h"
#include "platform/report/PreparedReport.h"
#include "platform/rtl/Set.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollArea;
class QToolBar;

namespace report {

inline constexpr const char* kPreviewWindowName = "PreviewWindow";

// Buttons of the preview, one bit each.
enum class TPreviewButton {
    pbPrint,
    pbLoad,
    pbSave,
    pbExport,
    pbZoom,
    pbFind,
    pbOutline,
    pbPageSetup,
    pbTools,
    pbEdit,
    pbNavigator,
    pbExportQuick
};
using enum TPreviewButton;
RTL_SET_OPERATORS(TPreviewButton)
using TPreviewButtons = rtl::TSet<TPreviewButton>;
inline constexpr TPreviewButtons pbDefault = pbPrint | pbExport | pbZoom | pbNavigator;

enum class TZoomMode { zmDefault, zmWholePage, zmPageWidth };

struct TPreviewOptions {
    TPreviewButtons buttons = pbDefault;
    double zoom = 1.0;
    TZoomMode zoomMode = TZoomMode::zmDefault;
    bool modal = true;
    bool maximized = false;
    int left = 0, top = 0, width = 800, height = 600;
    QString caption = QStringLiteral("Vista preliminar");
    // The element whose printed texts make the outline (a group band's value), each
    // entry leading to its page; empty: the outline lists the pages.
    QString outlineElement;
};

// A text found on the prepared pages.
struct TFindHit {
    int page = 0;
    int item = 0;
    bool operator==(const TFindHit&) const = default;
};

// An entry of the outline.
struct TOutlineEntry {
    QString text;
    int page = 0;
};

class TPreviewWindow : public QDialog {
    Q_OBJECT
public:
    TPreviewWindow(const TPreparedReport& report, const TPreviewOptions& options, QWidget* parent = nullptr);
    ~TPreviewWindow() override;

    // Prints the pages as the preview holds them (edited, set up anew).
    std::function<void(const TPreparedReport&)> OnPrint;

    const TPreparedReport& Report() const { return report_; }
    int PageIndex() const { return page_; }
    void SetPageIndex(int index);
    int PageCount() const { return report_.PageCount(); }
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // The whole page, or its width, in the window as it is laid out.
    void ZoomToFit();
    void ZoomToWidth();
    // "Página 2 de 5"
    QString PageText() const;
    // The size of the page as shown, in pixels, and of the area that shows it.
    QSize PageViewSize() const;
    QSize ViewportSize() const;

    // Exports through a registered filter by its description; raises EReportError
    // for an unknown one.
    void ExportTo(const QString& filterDescription, const QString& path);
    // Writes a PDF named after the report next to the last file exported or saved (the
    // documents folder at first), through the registered PDF export when there is one.
    // Gives the path written.
    QString QuickExport();
    // The folder of the last export or save, for every preview of the process.
    static QString LastFolder();
    static void SetLastFolder(const QString& folder);

    void SavePrepared(const QString& path) const;
    void LoadPrepared(const QString& path);

    // Searches the texts of the pages for `text` (letter case ignored), after the
    // current hit (next) or before it; shows the hit's page and marks it. False and
    // nothing moves when there is no further hit.
    bool FindNext(const QString& text);
    bool FindPrevious(const QString& text);
    std::optional<TFindHit> CurrentHit() const { return hit_; }

    std::vector<TOutlineEntry> Outline() const;
    void ShowOutlineEntry(int index);

    // Puts the pages on the paper and margins given, their items moved with the margins.
    void SetPageSetup(const TPageSetup& setup);
    TPageSetup PageSetup() const;

    // Replaces what a text item of a page prints.
    void EditText(int page, int item, const QString& text);
    // The text item under a point of the shown page (in pixels); -1 when none.
    int TextItemAt(const QPoint& point) const;
    // Asks for the new text of that item of the shown page.
    void AskEditText(int item);

    // A command of the preview by its caption ("Buscar"), as the buttons and the tools
    // menu offer it; nullptr when the options leave it out.
    QAction* Command(const QString& caption) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildCommands(const TPreviewOptions& options);
    void BuildToolBar();
    QAction* AddCommand(const QString& caption, std::function<void()> run);
    QAction* AddCommand(const QString& caption, int row, std::function<void()> run);
    QMenu* ExportMenu();
    void ShowPage();
    void ReplacePages(TPreparedReport pages);
    // After the pages changed: the hit and the outline start again.
    void PagesChanged();
    bool Find(const QString& text, int step);
    std::vector<TOutlineEntry> OutlineOfPages() const;
    void FillOutline();
    void AskExport(const QString& filterDescription);
    void AskSave();
    void AskLoad();
    void AskPageSetup();
    void RememberFolder(const QString& path);
    void ApplyZoomMode();

    TPreparedReport report_;
    TZoomMode zoomMode_;
    QString outlineElement_;
    int page_ = 0;
    double zoom_ = 1.0;
    std::optional<TFindHit> hit_;
    std::vector<TOutlineEntry> outlineEntries_;
    bool fitted_ = false;
    std::vector<QAction*> commands_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* viewBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QWidget* pageWidget_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QListWidget* outline_ = nullptr;
    QAction* editing_ = nullptr;
};

} // namespace report
