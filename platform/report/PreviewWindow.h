#pragma once
// The preview window of both front ends: the prepared pages one at a time, with page
// navigation, zoom, print and export (to every registered export filter). It runs
// modally through the message service, so tests answer it as any other dialog.

#include "platform/report/PreparedReport.h"
#include "platform/rtl/Set.h"

#include <QDialog>
#include <functional>

class QLabel;
class QScrollArea;
class QToolBar;

namespace report {

inline constexpr const char* kPreviewWindowName = "PreviewWindow";

// Buttons of the preview, one bit each.
enum class TPreviewButton {
    pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbTools, pbEdit, pbNavigator, pbExportQuick, pbClose
};
using enum TPreviewButton;
RTL_SET_OPERATORS(TPreviewButton)
using TPreviewButtons = rtl::TSet<TPreviewButton>;
inline constexpr TPreviewButtons pbDefault = pbPrint | pbExport | pbZoom | pbNavigator | pbClose;

enum class TZoomMode { zmDefault, zmWholePage, zmPageWidth };

struct TPreviewOptions {
    TPreviewButtons buttons = pbDefault;
    double zoom = 1.0;
    TZoomMode zoomMode = TZoomMode::zmDefault;
    bool modal = true;
    bool maximized = false;
    int left = 0, top = 0, width = 800, height = 600;
    QString caption = QStringLiteral("Vista preliminar");
};

class TPreviewWindow : public QDialog {
    Q_OBJECT
public:
    TPreviewWindow(const TPreparedReport& report, const TPreviewOptions& options, QWidget* parent = nullptr);
    ~TPreviewWindow() override;

    // Printing from the preview; without one the print button is hidden.
    std::function<void()> OnPrint;

    int PageIndex() const { return page_; }
    void SetPageIndex(int index);
    int PageCount() const { return report_.PageCount(); }
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    void ZoomToFit();
    // "Página 2 de 5"
    QString PageText() const;
    // Exports through a registered filter by its description; raises EReportError
    // for an unknown one.
    void ExportTo(const QString& filterDescription, const QString& path);

private:
    void BuildToolBar(const TPreviewOptions& options);
    void ShowPage();
    void AskExport();

    TPreparedReport report_;
    int page_ = 0;
    double zoom_ = 1.0;
    QToolBar* toolBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QWidget* pageWidget_ = nullptr;
};

} // namespace report
