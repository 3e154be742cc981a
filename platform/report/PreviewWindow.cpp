/*
 * Shows a prepared report page by page in a dialog and hands it to the export filters. The window
 * keeps its own copy of the report, and an inner widget paints one page of that copy at the
 * current zoom. Toolbar actions change the page index or the zoom, and both setters clamp their
 * value and end in ShowPage, which resizes the page widget and refreshes the page label. Exporting
 * picks a filter from a menu and a path from a file dialog, then goes through ExportTo.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Enlarging multiplies by this step and reducing divides by it, so one undoes the other unless a
// limit cut in: 1.0 becomes 1.25 and then 1.0 again, but 7.45 enlarged stops at 8.0 and reduces to
// 6.4.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

// One page drawn at the preview's zoom.
class PageView : public QWidget {
public:
    PageView(const TPreparedReport& report, QWidget* parent) : QWidget(parent), report_(report) {}

    // The fixed size lets the scroll area offer scroll bars when the page outgrows it. The
    // explicit update is needed because moving to another page of the same size would not resize
    // the widget. An empty report takes a blank sheet of the default page size, since Page(0)
    // would throw.
    void Show(int page, double zoom)
    {
        page_ = page;
        zoom_ = zoom;
        const QSizeF mm = report_.IsEmpty() ? QSizeF(215.9, 279.4) : QSizeF(report_.Page(page).width, report_.Page(page).height);
        setFixedSize((mm * PixelsPerMm()).toSize());
        update();
    }

    // Converts inches to millimetres and applies the zoom: 96 dpi at zoom 1.0 gives about 3.78
    // pixels per mm, so a page 215.9 mm wide takes 816 pixels.
    double PixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (report_.IsEmpty()) {
            painter.fillRect(rect(), Qt::white);
            return;
        }
        TPageRenderer::Paint(painter, report_.Page(page_), PixelsPerMm());
    }

private:
    const TPreparedReport& report_;
    int page_ = 0;
    double zoom_ = 1.0;
};

} // namespace

TPreviewWindow::TPreviewWindow(const TPreparedReport& report, const TPreviewOptions& options, QWidget* parent)
    : QDialog(parent), report_(report), zoom_(options.zoom)
{
    setObjectName(QString::fromLatin1(kPreviewWindowName));
    setWindowTitle(options.caption);
    setGeometry(options.left, options.top, options.width, options.height);
    if (options.maximized)
        setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    toolBar_ = new QToolBar(this);
    layout->addWidget(toolBar_);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The view keeps only a reference, so it gets the window's own copy and not the constructor's
    // argument, which may be destroyed before the window.
    pageWidget_ = new PageView(report_, scroll_);
    scroll_->setWidget(pageWidget_);
    layout->addWidget(scroll_);
    BuildToolBar(options);
    // Page width divides the viewport's pixels, less 4, by the first page's width at zoom 1.0: a
    // viewport of 804 pixels and a page of 816 give 0.98. An empty report has no page to measure
    // and keeps the given zoom.
    if (options.zoomMode == TZoomMode::zmWholePage)
        ZoomToFit();
    else if (options.zoomMode == TZoomMode::zmPageWidth && !report_.IsEmpty())
        SetZoom((scroll_->viewport()->width() - 4) / (report_.Page(0).width * logicalDpiX() / 25.4));
    // Needed when no zoom mode applied or the report is empty, as then nothing has sized the page
    // widget or filled the label yet. It must follow BuildToolBar, which creates the label.
    ShowPage();
}

TPreviewWindow::~TPreviewWindow() = default;

void TPreviewWindow::BuildToolBar(const TPreviewOptions& options)
{
    auto add = [this](const QString& caption, auto slot) {
        QAction* action = toolBar_->addAction(caption);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    if (options.buttons & pbPrint)
        add(QStringLiteral("Imprimir"), [this] {
            // The callback is looked up on the click, not when the button is built, because
            // OnPrint is a public field that can only be assigned after construction.
            if (OnPrint)
                ui::Guarded([this] { OnPrint(); });
        });
    // Either export bit, or both together, yields a single button with the same menu.
    if (options.buttons & (pbExport | pbExportQuick))
        add(QStringLiteral("Exportar"), [this] { AskExport(); });
    if (options.buttons & pbZoom) {
        add(QStringLiteral("Ampliar"), [this] { SetZoom(zoom_ * kZoomStep); });
        add(QStringLiteral("Reducir"), [this] { SetZoom(zoom_ / kZoomStep); });
        add(QStringLiteral("Página completa"), [this] { ZoomToFit(); });
    }
    // The page label exists only with this group, so ShowPage has to check the pointer. The
    // actions pass neighbouring indexes unchecked and rely on SetPageIndex to clamp them at both
    // ends.
    if (options.buttons & pbNavigator) {
        add(QStringLiteral("Primera"), [this] { SetPageIndex(0); });
        add(QStringLiteral("Anterior"), [this] { SetPageIndex(page_ - 1); });
        pageLabel_ = new QLabel(toolBar_);
        toolBar_->addWidget(pageLabel_);
        add(QStringLiteral("Siguiente"), [this] { SetPageIndex(page_ + 1); });
        add(QStringLiteral("Última"), [this] { SetPageIndex(PageCount() - 1); });
    }
    if (options.buttons & pbClose)
        add(QStringLiteral("Cerrar"), [this] { accept(); });
}

void TPreviewWindow::SetPageIndex(int index)
{
    // With 5 pages, index 5 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0
    // for an empty report, since std::clamp needs a lower bound that does not exceed the upper
    // one.
    page_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    ShowPage();
}

void TPreviewWindow::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    ShowPage();
}

// Takes the smaller of the two ratios so that both sides of the current page fit. At 96 dpi a page
// of 816 by 1056 pixels in a viewport of 820 by 700 gives 1.0 and 0.66, so 0.66 is used.
void TPreviewWindow::ZoomToFit()
{
    if (report_.IsEmpty())
        return;
    const TPreparedPage& page = report_.Page(page_);
    const double perMm = logicalDpiX() / 25.4;
    const QSize area = scroll_->viewport()->size();
    SetZoom(std::min((area.width() - 4) / (page.width * perMm), (area.height() - 4) / (page.height * perMm)));
}

QString TPreviewWindow::PageText() const
{
    return QStringLiteral("Página %1 de %2").arg(PageCount() == 0 ? 0 : page_ + 1).arg(PageCount());
}

void TPreviewWindow::ShowPage()
{
    // The cast holds because the constructor stores nothing but a PageView in pageWidget_.
    static_cast<PageView*>(pageWidget_)->Show(page_, zoom_);
    if (pageLabel_)
        pageLabel_->setText(QLatin1Char(' ') + PageText() + QLatin1Char(' '));
}

// Compares descriptions exactly and uses the first match, so filters need distinct descriptions to
// be reachable. Whatever the filter throws passes on to the caller.
void TPreviewWindow::ExportTo(const QString& filterDescription, const QString& path)
{
    for (TExportFilter* filter : TExportFilter::Registered())
        if (filter->Description() == filterDescription) {
            filter->Export(report_, path);
            return;
        }
    throw EReportError(QStringLiteral("No existe el formato de exportación '%1'").arg(filterDescription));
}

void TPreviewWindow::AskExport()
{
    QMenu menu(this);
    for (TExportFilter* filter : TExportFilter::Registered())
        menu.addAction(filter->Description());
    if (menu.isEmpty()) {
        ui::ShowMessage(QStringLiteral("No hay formatos de exportación disponibles"));
        return;
    }
    // The result is null when the menu is dismissed. Otherwise it points to an action owned by the
    // local menu, so it stays valid until this method returns.
    const QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    QFileDialog dialog(this, QStringLiteral("Exportar"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (ui::MessageService().ExecDialog(dialog) != ui::mrOk || dialog.selectedFiles().isEmpty())
        return;
    const QString description = chosen->text();
    const QString path = dialog.selectedFiles().front();
    ui::Guarded([&] { ExportTo(description, path); });
}

} // namespace report
