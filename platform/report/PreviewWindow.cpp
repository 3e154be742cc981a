/*
 * Shows a prepared report one page at a time in a dialog and runs the commands that print, save,
 * export, search, edit or lay it out anew. The window works on its own report_, and page_, zoom_
 * and hit_ say what is shown of it. Moves, zooms and searches end in ShowPage, which hands the
 * page to the PageView. Changes to the pages go through PagesChanged first, which drops the hit
 * and rebuilds the outline. Commands are actions identified by their caption, built before the
 * tool bars that place them.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreparedReportFile.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFileDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace report {

namespace {

// Ampliar multiplies by it and Reducir divides, so one undoes the other (1.0, 1.25, 1.0) until a
// limit below cuts in.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr int kFitMargin = 4; // pixels kept free around a fitted page
// The tool bar of a command.
constexpr int kReportRow = 0;
// The row travels in the action's data, from AddCommand to BuildToolBar.
constexpr int kViewRow = 1;

QString& LastFolderOfProcess()
{
    // One string for the whole process, made on first use, so it does not depend on the order in
    // which other statics are set up.
    static QString folder;
    return folder;
}

// One page drawn at the preview's zoom, the hit of a search marked. It holds the page
// it shows, so that painting does not decode it again.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    // The point is in pixels from the page's top left corner, because the widget is exactly as
    // large as the page.
    std::function<void(const QPoint&)> OnClick;

    // `page` null: a report without pages.
    void Show(const TPreparedPage* page, double zoom, std::optional<QRectF> marked)
    {
        empty_ = page == nullptr;
        page_ = page ? *page : TPreparedPage();
        zoom_ = zoom;
        marked_ = marked;
        // Needs page_ and zoom_ already set. A page 210 mm wide at 96 dpi and zoom 1.0 gives 210 *
        // 96 / 25.4 = 793.7, so 794 pixels.
        setFixedSize((PageMm() * PixelsPerMm()).toSize());
        update();
    }

    const TPreparedPage& Page() const { return page_; }
    QSizeF PageMm() const { return QSizeF(page_.width, page_.height); }
    double PixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (empty_) {
            painter.fillRect(rect(), Qt::white);
            return;
        }
        TPageRenderer::Paint(painter, page_, PixelsPerMm());
        if (marked_) {
            const double perMm = PixelsPerMm();
            const QRectF r(marked_->left() * perMm, marked_->top() * perMm, marked_->width() * perMm,
                           marked_->height() * perMm);
            // Painted over the finished page, hence the translucent fill that leaves the found
            // text readable.
            painter.fillRect(r, QColor(255, 220, 0, 110));
            painter.setPen(QPen(QColor(230, 120, 0), 2));
            painter.drawRect(r);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (OnClick)
            OnClick(event->position().toPoint());
    }

private:
    TPreparedPage page_;
    bool empty_ = true;
    double zoom_ = 1.0;
    std::optional<QRectF> marked_;
};

// The header knows the page only as a QWidget. The cast holds because the constructor puts nothing
// but a PageView in pageWidget_; keep it so.
PageView* ViewOf(QWidget* widget) { return static_cast<PageView*>(widget); }

// The pages again, each one changed by `change`.
template <typename F>
TPreparedReport Rewritten(const TPreparedReport& report, F change)
{
    // The source stays untouched; the title and the preparation time have to be carried over by
    // hand, as only pages are added below.
    TPreparedReport result;
    result.Title = report.Title;
    result.PreparedAt = report.PreparedAt;
    for (int i = 0; i < report.PageCount(); ++i) {
        TPreparedPage page = report.Page(i);
        change(i, page);
        result.AddPage(page);
    }
    return result;
}

void PutOnPaper(TPreparedPage& page, const TPageSetup& setup)
{
    // Taken before the margins are overwritten below. With the left margin going from 10 to 15, an
    // item at 12 moves to 17; its size stays, and the right and bottom margins move nothing.
    const QPointF shift(setup.leftMargin - page.leftMargin, setup.topMargin - page.topMargin);
    for (TDrawItem& item : page.items)
        item.rect.translate(shift);
    page.width = setup.PageWidth();
    page.height = setup.PageHeight();
    page.landscape = setup.orientation == ui::TPrinterOrientation::poLandscape;
    page.leftMargin = setup.leftMargin;
    page.topMargin = setup.topMargin;
    page.rightMargin = setup.rightMargin;
    page.bottomMargin = setup.bottomMargin;
}

TExportFilter* RegisteredPdf()
{
    for (TExportFilter* filter : TExportFilter::Registered())
        if (filter->Extension() == QLatin1String("pdf"))
            return filter;
    return nullptr;
}

TExportFilter* RegisteredNamed(const QString& description)
{
    // The first match wins, so two filters with the same description would leave the second out of
    // reach.
    for (TExportFilter* filter : TExportFilter::Registered())
        if (filter->Description() == description)
            return filter;
    return nullptr;
}

// The first text item holding `text` after `from` in the direction of `step`; each page
// is decoded once.
std::optional<TFindHit> FindFrom(const TPreparedReport& report, TFindHit from, int step, const QString& text)
{
    // Stops at the first or last page without wrapping round.
    for (int page = from.page; page >= 0 && page < report.PageCount(); page += step) {
        const TPreparedPage candidates = report.Page(page);
        const int count = static_cast<int>(candidates.items.size());
        // On the starting page the search begins one step past `from`: after a hit on item 4 it
        // goes on at 5, and -1 going forward starts at 0. The min brings a huge `from` down to
        // count, so going backwards starts at the last item, count - 1. Other pages start at
        // whichever end the direction enters by.
        int item = page == from.page ? std::min(from.item, count) + step : (step > 0 ? 0 : count - 1);
        for (; item >= 0 && item < count; item += step) {
            const TDrawItem& candidate = candidates.items[static_cast<std::size_t>(item)];
            if (candidate.kind == TDrawKind::Text && candidate.text.contains(text, Qt::CaseInsensitive))
                return TFindHit{page, item};
        }
    }
    return std::nullopt;
}

} // namespace

TPreviewWindow::TPreviewWindow(const TPreparedReport& report, const TPreviewOptions& options, QWidget* parent)
    : QDialog(parent), report_(report), zoomMode_(options.zoomMode), outlineElement_(options.outlineElement),
      zoom_(options.zoom)
{
    setObjectName(QString::fromLatin1(kPreviewWindowName));
    setWindowTitle(options.caption);
    setGeometry(options.left, options.top, options.width, options.height);
    if (options.maximized)
        setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Two rows, so that every button, Cerrar above all, shows in a window of common size:
    // what is done with the report, then how it is looked at.
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("Botones"));
    layout->addWidget(toolBar_);
    viewBar_ = new QToolBar(this);
    viewBar_->setObjectName(QStringLiteral("BotonesVista"));
    layout->addWidget(viewBar_);
    auto* body = new QHBoxLayout;
    outline_ = new QListWidget(this);
    outline_->setObjectName(QStringLiteral("Indice"));
    outline_->setMaximumWidth(220);
    outline_->hide();
    // Row -1 means that no entry is current, and the page then stays.
    connect(outline_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowOutlineEntry(row);
    });
    body->addWidget(outline_);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* view = new PageView(scroll_);
    // editing_ is tested at the click, not here: it is still null at this point and remains so
    // when the options leave out Editar.
    view->OnClick = [this](const QPoint& point) {
        if (editing_ && editing_->isChecked())
            AskEditText(TextItemAt(point));
    };
    pageWidget_ = view;
    scroll_->setWidget(pageWidget_);
    body->addWidget(scroll_, 1);
    layout->addLayout(body, 1);
    // The order matters: BuildToolBar places the actions BuildCommands collected and makes the
    // page label, which ShowPage then fills.
    BuildCommands(options);
    BuildToolBar();
    FillOutline();
    ShowPage();
    // The fit needs the window's real measures: lay it out now, and again when shown.
    layout->activate();
    ApplyZoomMode();
}

TPreviewWindow::~TPreviewWindow() = default;

QAction* TPreviewWindow::AddCommand(const QString& caption, std::function<void()> run)
{
    return AddCommand(caption, kReportRow, std::move(run));
}

QAction* TPreviewWindow::AddCommand(const QString& caption, int row, std::function<void()> run)
{
    auto* action = new QAction(caption, this);
    // The caption is also the key by which Command finds the action and BuildToolBar picks out
    // Buscar and Siguiente, so rewording it means changing those too.
    action->setObjectName(caption);
    action->setData(row);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { ui::Guarded(run); });
    // The order of this list is the order of the buttons.
    commands_.push_back(action);
    return action;
}

QMenu* TPreviewWindow::ExportMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuExportar"));
    // Refilled each time it opens, so it lists the filters registered at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (TExportFilter* filter : TExportFilter::Registered()) {
            const QString description = filter->Description();
            // Keeps the description rather than the filter's pointer; AskExport looks the filter
            // up again when the entry is chosen.
            menu->addAction(description, this, [this, description] { ui::Guarded([&] { AskExport(description); }); });
        }
    });
    return menu;
}

// Every command the options ask for, in the order of the buttons; Cerrar always.
void TPreviewWindow::BuildCommands(const TPreviewOptions& options)
{
    const TPreviewButtons b = options.buttons;
    if (b & pbPrint)
        AddCommand(QStringLiteral("Imprimir"), [this] {
            // Looked at on the click, so the owner can set OnPrint after the window is built.
            if (OnPrint)
                OnPrint(report_);
        });
    if (b & pbLoad)
        AddCommand(QStringLiteral("Abrir"), [this] { AskLoad(); });
    if (b & pbSave)
        AddCommand(QStringLiteral("Guardar"), [this] { AskSave(); });
    if (b & pbExport)
        AddCommand(QStringLiteral("Exportar"), [] {})->setMenu(ExportMenu());
    if (b & pbExportQuick)
        AddCommand(QStringLiteral("Exportar a PDF"), [this] {
            ui::ShowMessage(QStringLiteral("Informe exportado a %1").arg(QDir::toNativeSeparators(QuickExport())));
        });
    if (b & pbZoom) {
        AddCommand(QStringLiteral("Ampliar"), kViewRow, [this] { SetZoom(zoom_ * kZoomStep); });
        AddCommand(QStringLiteral("Reducir"), kViewRow, [this] { SetZoom(zoom_ / kZoomStep); });
        AddCommand(QStringLiteral("Página completa"), kViewRow, [this] { ZoomToFit(); });
        AddCommand(QStringLiteral("Ancho de página"), kViewRow, [this] { ZoomToWidth(); });
    }
    if (b & pbFind) {
        // findText_ is still null here. BuildToolBar creates it on meeting the Buscar command,
        // before a click can reach either lambda.
        AddCommand(QStringLiteral("Buscar"), kViewRow, [this] { FindNext(findText_->text()); });
        AddCommand(QStringLiteral("Buscar anterior"), kViewRow, [this] { FindPrevious(findText_->text()); });
    }
    if (b & pbOutline) {
        QAction* outline =
            AddCommand(QStringLiteral("Índice"), kViewRow, [this] { outline_->setVisible(!outline_->isVisible()); });
        outline->setCheckable(true);
    }
    if (b & pbPageSetup)
        AddCommand(QStringLiteral("Preparar página"), [this] { AskPageSetup(); });
    if (b & pbEdit) {
        // Empty on purpose: only the check mark counts, and the page's click handler reads it.
        editing_ = AddCommand(QStringLiteral("Editar"), [] {});
        editing_->setCheckable(true);
        editing_->setToolTip(QStringLiteral("Con Editar marcado, un clic en un texto de la página lo cambia"));
    }
    if (b & pbNavigator) {
        AddCommand(QStringLiteral("Primera"), kViewRow, [this] { SetPageIndex(0); });
        // Stepping past either end needs no test here, since SetPageIndex clamps the index.
        AddCommand(QStringLiteral("Anterior"), kViewRow, [this] { SetPageIndex(page_ - 1); });
        AddCommand(QStringLiteral("Siguiente"), kViewRow, [this] { SetPageIndex(page_ + 1); });
        AddCommand(QStringLiteral("Última"), kViewRow, [this] { SetPageIndex(PageCount() - 1); });
    }
    if (b & pbTools) {
        auto* tools = new QMenu(this);
        tools->setObjectName(QStringLiteral("MenuHerramientas"));
        // Takes the commands added so far, so this block must follow the others; Herramientas
        // itself and Cerrar stay out of the menu. Menu and buttons share the same actions, and
        // with them their check marks.
        for (QAction* command : commands_)
            tools->addAction(command);
        AddCommand(QStringLiteral("Herramientas"), [] {})->setMenu(tools);
    }
    AddCommand(QStringLiteral("Cerrar"), [this] { accept(); });
}

void TPreviewWindow::BuildToolBar()
{
    for (QAction* command : commands_) {
        QToolBar* bar = command->data().toInt() == kViewRow ? viewBar_ : toolBar_;
        const QString caption = command->text();
        // The search field goes just before its button, and Enter in it triggers the same action.
        if (caption == QLatin1String("Buscar")) {
            findText_ = new QLineEdit(bar);
            findText_->setObjectName(QStringLiteral("TextoBuscar"));
            findText_->setPlaceholderText(QStringLiteral("Texto a buscar"));
            findText_->setMaximumWidth(180);
            connect(findText_, &QLineEdit::returnPressed, command, &QAction::trigger);
            bar->addWidget(findText_);
        }
        // Puts the page label between Anterior and Siguiente.
        if (caption == QLatin1String("Siguiente")) {
            pageLabel_ = new QLabel(bar);
            pageLabel_->setObjectName(QStringLiteral("Pagina"));
            bar->addWidget(pageLabel_);
        }
        bar->addAction(command);
        // By default a tool button shows its menu only when held down, and a plain click would run
        // the action's empty function.
        if (command->menu())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(command)))
                button->setPopupMode(QToolButton::InstantPopup);
    }
    viewBar_->setVisible(!viewBar_->actions().isEmpty());
}

QAction* TPreviewWindow::Command(const QString& caption) const
{
    for (QAction* command : commands_)
        if (command->text() == caption)
            return command;
    return nullptr;
}

void TPreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing fits the page; later ones keep the zoom the user has chosen.
    if (!fitted_) {
        fitted_ = true;
        ApplyZoomMode();
    }
}

void TPreviewWindow::ApplyZoomMode()
{
    // With zmDefault neither branch runs, and the zoom given in the options stands.
    if (zoomMode_ == TZoomMode::zmWholePage)
        ZoomToFit();
    else if (zoomMode_ == TZoomMode::zmPageWidth)
        ZoomToWidth();
}

void TPreviewWindow::SetPageIndex(int index)
{
    // With 5 pages, 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0 for an
    // empty report, as std::clamp requires a range that is not reversed.
    page_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    ShowPage();
}

void TPreviewWindow::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    ShowPage();
}

void TPreviewWindow::ZoomToFit()
{
    const QSizeF mm = ViewOf(pageWidget_)->PageMm();
    const double perMm = logicalDpiX() / 25.4;
    // The size the viewport would have without scroll bars, so bars showing now do not alter the
    // result.
    const QSize area = scroll_->maximumViewportSize();
    // The tighter side decides. For an area of 804 x 604 and a page of 210 x 297 mm at 96 dpi, the
    // width allows 800 / 793.7 = 1.01 and the height 600 / 1122.5 = 0.53, so 0.53 is set.
    SetZoom(
        std::min((area.width() - kFitMargin) / (mm.width() * perMm), (area.height() - kFitMargin) / (mm.height() * perMm)));
}

void TPreviewWindow::ZoomToWidth()
{
    const QSizeF mm = ViewOf(pageWidget_)->PageMm();
    const double perMm = logicalDpiX() / 25.4;
    // The page's height will want a vertical scroll bar.
    const int width = scroll_->maximumViewportSize().width() - scroll_->verticalScrollBar()->sizeHint().width();
    SetZoom((width - kFitMargin) / (mm.width() * perMm));
}

QSize TPreviewWindow::PageViewSize() const { return pageWidget_->size(); }

QSize TPreviewWindow::ViewportSize() const { return scroll_->maximumViewportSize(); }

QString TPreviewWindow::PageText() const
{
    // page_ counts from 0 and the text from 1; an empty report reads "Página 0 de 0".
    return QStringLiteral("Página %1 de %2").arg(PageCount() == 0 ? 0 : page_ + 1).arg(PageCount());
}

void TPreviewWindow::ShowPage()
{
    const std::optional<TPreparedPage> page =
        report_.IsEmpty() ? std::nullopt : std::optional<TPreparedPage>(report_.Page(page_));
    std::optional<QRectF> marked;
    // The mark shows only while the hit's own page does; paging away keeps the hit.
    if (page && hit_ && hit_->page == page_)
        marked = page->items.at(static_cast<std::size_t>(hit_->item)).rect;
    // The pointer is to a local page, which is enough because Show copies it.
    ViewOf(pageWidget_)->Show(page ? &*page : nullptr, zoom_, marked);
    // There is no label when the options leave out the navigation buttons.
    if (pageLabel_)
        pageLabel_->setText(QLatin1Char(' ') + PageText() + QLatin1Char(' '));
}

void TPreviewWindow::ReplacePages(TPreparedReport pages)
{
    report_ = std::move(pages);
    PagesChanged();
}

void TPreviewWindow::PagesChanged()
{
    // Must come before the page is shown: the hit is an index into the old items, and ShowPage's
    // at() would throw if the new page had fewer.
    hit_.reset();
    FillOutline();
    // Clamps page_ to the new page count and redraws, even when the number stays the same.
    SetPageIndex(page_);
}

// ---- files

QString TPreviewWindow::LastFolder()
{
    // Until a folder is remembered, the documents folder is offered, or the home folder where the
    // system names none.
    if (!LastFolderOfProcess().isEmpty())
        return LastFolderOfProcess();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void TPreviewWindow::SetLastFolder(const QString& folder) { LastFolderOfProcess() = folder; }

void TPreviewWindow::RememberFolder(const QString& path) { SetLastFolder(QFileInfo(path).absolutePath()); }

void TPreviewWindow::ExportTo(const QString& filterDescription, const QString& path)
{
    TExportFilter* filter = RegisteredNamed(filterDescription);
    if (!filter)
        throw EReportError(QStringLiteral("No existe el formato de exportación '%1'").arg(filterDescription));
    filter->Export(report_, path);
    // Reached only when the export did not raise, so a failed one leaves the remembered folder as
    // it was.
    RememberFolder(path);
}

void TPreviewWindow::AskExport(const QString& filterDescription)
{
    TExportFilter* filter = RegisteredNamed(filterDescription);
    if (!filter)
        return;
    const QString proposed = QDir(LastFolder()).filePath(FileNameFor(report_.Title));
    const QString path = AskSaveFile(this, QStringLiteral("ExportDialog"), QStringLiteral("Exportar"),
                                     {filter->Description(), filter->Extension()}, proposed);
    // An empty path means no file was chosen.
    if (!path.isEmpty())
        ExportTo(filterDescription, path);
}

QString TPreviewWindow::QuickExport()
{
    const QString path = QDir(LastFolder()).filePath(WithExtension(FileNameFor(report_.Title), QStringLiteral("pdf")));
    // A registered filter with the extension "pdf" takes precedence, so its settings or
    // replacement apply here as well; otherwise a plain TPdfExport does the job.
    if (TExportFilter* pdf = RegisteredPdf())
        pdf->Export(report_, path);
    else
        TPdfExport().Export(report_, path);
    RememberFolder(path);
    return path;
}

void TPreviewWindow::SavePrepared(const QString& path) const { SavePreparedReport(report_, path); }

void TPreviewWindow::LoadPrepared(const QString& path)
{
    // Loaded into a local first: if it raises, the window keeps its report, page and hit.
    TPreparedReport loaded = LoadPreparedReport(path);
    // Set before ReplacePages, which shows whatever page_ says.
    page_ = 0;
    ReplacePages(std::move(loaded));
}

void TPreviewWindow::AskSave()
{
    const QString proposed = QDir(LastFolder()).filePath(FileNameFor(report_.Title));
    const QString path =
        AskSaveFile(this, QStringLiteral("SaveDialog"), QStringLiteral("Guardar"), PreparedReportFileType(), proposed);
    if (path.isEmpty())
        return;
    SavePrepared(path);
    // ExportTo remembers the folder itself, but SavePrepared does not, so it is done here, after a
    // successful save.
    RememberFolder(path);
}

void TPreviewWindow::AskLoad()
{
    const QString path = AskOpenFile(this, QStringLiteral("OpenDialog"), QStringLiteral("Abrir"), PreparedReportFileType());
    if (!path.isEmpty())
        LoadPrepared(path);
}

// ---- find

bool TPreviewWindow::Find(const QString& text, int step)
{
    if (text.isEmpty() || report_.IsEmpty())
        return false;
    // Without a hit the search starts before the first item (or after the last) of the shown page.
    const TFindHit from = hit_ ? *hit_ : TFindHit{page_, step > 0 ? -1 : std::numeric_limits<int>::max()};
    const std::optional<TFindHit> found = FindFrom(report_, from, step, text);
    if (!found)
        return false;
    // Set before SetPageIndex, whose ShowPage reads it to draw the mark.
    hit_ = found;
    SetPageIndex(found->page);
    return true;
}

bool TPreviewWindow::FindNext(const QString& text) { return Find(text, 1); }

bool TPreviewWindow::FindPrevious(const QString& text) { return Find(text, -1); }

// ---- outline

std::vector<TOutlineEntry> TPreviewWindow::Outline() const { return outlineEntries_; }

std::vector<TOutlineEntry> TPreviewWindow::OutlineOfPages() const
{
    std::vector<TOutlineEntry> entries;
    for (int i = 0; i < PageCount(); ++i) {
        // Listing the pages needs only their number, so none of them is fetched.
        if (outlineElement_.isEmpty()) {
            entries.push_back({QStringLiteral("Página %1").arg(i + 1), i});
            continue;
        }
        const TPreparedPage page = report_.Page(i);
        // One entry per matching item: a page can give several entries or none.
        for (const TDrawItem* item : page.FindAll(outlineElement_))
            entries.push_back({item->text, i});
    }
    return entries;
}

void TPreviewWindow::FillOutline()
{
    outlineEntries_ = OutlineOfPages();
    // Rebuilding the list could otherwise emit currentRowChanged, and its handler would turn the
    // page.
    const QSignalBlocker quiet(outline_);
    outline_->clear();
    // Row n of the list must stay entry n of outlineEntries_, as ShowOutlineEntry uses the row as
    // index.
    for (const TOutlineEntry& entry : outlineEntries_)
        outline_->addItem(entry.text);
}

void TPreviewWindow::ShowOutlineEntry(int index)
{
    if (index >= 0 && index < static_cast<int>(outlineEntries_.size()))
        SetPageIndex(outlineEntries_[static_cast<std::size_t>(index)].page);
}

// ---- page set-up

TPageSetup TPreviewWindow::PageSetup() const
{
    TPageSetup setup;
    if (report_.IsEmpty())
        return setup;
    // Describes the page on show; other pages may differ.
    const TPreparedPage& page = ViewOf(pageWidget_)->Page();
    setup.orientation = page.landscape ? ui::TPrinterOrientation::poLandscape : ui::TPrinterOrientation::poPortrait;
    // Paper is given upright whatever the orientation: a landscape page of 297 x 210 becomes paper
    // 210 wide and 297 high.
    setup.paperWidth = page.landscape ? page.height : page.width;
    setup.paperHeight = page.landscape ? page.width : page.height;
    setup.leftMargin = page.leftMargin;
    setup.topMargin = page.topMargin;
    setup.rightMargin = page.rightMargin;
    setup.bottomMargin = page.bottomMargin;
    return setup;
}

void TPreviewWindow::SetPageSetup(const TPageSetup& setup)
{
    // Applies to every page, including those whose set-up differed from the one shown.
    ReplacePages(Rewritten(report_, [&](int, TPreparedPage& page) { PutOnPaper(page, setup); }));
    // Comes after the replacement, because the fit measures the page the view now holds.
    ApplyZoomMode();
}

void TPreviewWindow::AskPageSetup()
{
    TPageSetupDialog dialog(PageSetup(), this);
    if (ui::MessageService().ExecDialog(dialog) == ui::mrOk)
        SetPageSetup(dialog.Setup());
}

// ---- edit

void TPreviewWindow::EditText(int page, int item, const QString& text)
{
    if (page >= 0 && page < PageCount()) {
        TPreparedPage edited = report_.Page(page);
        if (item >= 0 && item < static_cast<int>(edited.items.size())) {
            edited.items[static_cast<std::size_t>(item)].text = text;
            // `edited` is a copy, so the new text reaches the report only through SetPage.
            report_.SetPage(page, edited);
        }
    }
    PagesChanged();
}

int TPreviewWindow::TextItemAt(const QPoint& point) const
{
    if (report_.IsEmpty())
        return -1;
    const double perMm = ViewOf(pageWidget_)->PixelsPerMm();
    // Undoes the scaling used for painting: at 96 dpi and zoom 1.0 (3.78 pixels per mm), pixel 378
    // lies at 100 mm.
    const QPointF mm(point.x() / perMm, point.y() / perMm);
    const auto& items = ViewOf(pageWidget_)->Page().items;
    // The last drawn is the one on top.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
        if (items[static_cast<std::size_t>(i)].kind == TDrawKind::Text
            && items[static_cast<std::size_t>(i)].rect.contains(mm))
            return i;
    return -1;
}

void TPreviewWindow::AskEditText(int item)
{
    // TextItemAt gives -1 for a click outside any text; no dialog opens then.
    if (item < 0)
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("EditTextDialog"));
    dialog.setWindowTitle(QStringLiteral("Editar"));
    dialog.setLabelText(QStringLiteral("Texto"));
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    dialog.setTextValue(ViewOf(pageWidget_)->Page().items.at(static_cast<std::size_t>(item)).text);
    // `item` indexes the page on show, so it goes together with page_. Cancelling leaves the
    // report, the hit and the outline alone.
    if (ui::MessageService().ExecDialog(dialog) == ui::mrOk)
        EditText(page_, item, dialog.textValue());
}

} // namespace report
