/*
 * Runs a form-built report through the layout engine. Prepare is the one route to the pages: it
 * asks BeforePrint, wraps the bands and the dataset for the engine and keeps the result in
 * prepared_. Preview, Print and ExportToFilter call it first and go no further when it yields no
 * pages. The bands are held as plain pointers the report does not own.
 */
#include "platform/report/QuickRep.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/PrintTarget.h"
#include "platform/report/QRBand.h"
#include "platform/report/QRBandSource.h"
#include "platform/ui/MessageService.h"

#include <algorithm>
#include <array>
#include <memory>

namespace report {

namespace {

struct PaperSize {
    TQRPaperSize size;
    double width;
    double length;
};

constexpr std::array<PaperSize, 4> kPaperSizes{{
    {TQRPaperSize::Letter, 215.9, 279.4},
    {TQRPaperSize::Legal, 215.9, 355.6},
    {TQRPaperSize::A4, 210.0, 297.0},
    {TQRPaperSize::A3, 297.0, 420.0},
}};

} // namespace

void TQRPage::SetPaperSize(TQRPaperSize size)
{
    paperSize = size;
    // A size without a row in the table, such as Custom, leaves width and length as they were, so
    // the caller sets those itself.
    for (const PaperSize& paper : kPaperSizes)
        if (paper.size == size) {
            width = paper.width;
            length = paper.length;
        }
}

TQuickRep::TQuickRep(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TQuickRep::~TQuickRep()
{
    // Walks a copy, since detaching a band can take it out of bands_ through RemoveBand and upset
    // a loop over the vector itself.
    for (TQRBand* band : std::vector<TQRBand*>(bands_))
        band->SetParent(nullptr);
}

void TQuickRep::AddBand(TQRBand* band) { bands_.push_back(band); }

void TQuickRep::RemoveBand(TQRBand* band) { bands_.erase(std::remove(bands_.begin(), bands_.end(), band), bands_.end()); }

bool TQuickRep::Prepare()
{
    // Cleared before the event, so a run that BeforePrint stops leaves no pages of an earlier run
    // behind.
    prepared_.Clear();
    bool go = true;
    if (BeforePrint)
        BeforePrint(this, go);
    if (!go)
        return false;

    // The sources own the wrappers and the engine sees only raw pointers to them, so this vector
    // has to outlive Run. Each wrapper sits on the heap, so its address holds while the vector
    // grows.
    std::vector<std::unique_ptr<TQRBandSource>> sources;
    std::vector<IBand*> bands;
    for (TQRBand* band : bands_) {
        sources.push_back(std::make_unique<TQRBandSource>(*band, *this));
        bands.push_back(sources.back().get());
    }
    TLayoutSettings settings;
    settings.page = {Page.width,     Page.length,      Page.orientation, Page.leftMargin,
                     Page.topMargin, Page.rightMargin, Page.bottomMargin};
    settings.printIfEmpty = PrintIfEmpty;
    settings.firstPageHeader = Options.Contains(FirstPageHeader);
    settings.lastPageFooter = Options.Contains(LastPageFooter);

    TLayoutState state;
    state.title = reportTitle_;
    state.preparedAt = QDateTime::currentDateTime();
    std::unique_ptr<IRowSource> rows;
    // Without a dataset rows stays null, and the engine is handed that null.
    if (dataSet_)
        rows = std::make_unique<TDataSetRows>(dataSet_);
    prepared_ = TLayoutEngine().Run(settings, bands, rows.get(), state);
    rows.reset();
    // The state goes in with the title and time, and is read back here for the counts the run left
    // in it.
    detailCount_ = state.detailCount;
    pageNumber_ = state.page;
    return !prepared_.IsEmpty();
}

void TQuickRep::Preview()
{
    if (!Prepare())
        return;
    TPreviewOptions options;
    options.left = PreviewInitialSettings.left;
    options.top = PreviewInitialSettings.top;
    options.width = PreviewInitialSettings.width;
    options.height = PreviewInitialSettings.height;
    // Any start zoom other than the two fits falls through to the default mode.
    options.zoomMode = PreviewInitialSettings.initialZoom == TQRZoomState::qrZoomToFit     ? TZoomMode::zmWholePage
                       : PreviewInitialSettings.initialZoom == TQRZoomState::qrZoomToWidth ? TZoomMode::zmPageWidth
                                                                                           : TZoomMode::zmDefault;
    TPreviewWindow window(prepared_, options);
    window.OnPrint = [this](const TPreparedReport& pages) {
        // Prints the pages the window hands over, not prepared_, under the report's title.
        PrintTarget().Print(pages, reportTitle_, PrinterSettings.copies);
    };
    ui::MessageService().ExecDialog(window);
}

void TQuickRep::Print()
{
    if (Prepare())
        PrintTarget().Print(prepared_, reportTitle_, PrinterSettings.copies);
}

void TQuickRep::ExportToFilter(TExportFilter& filter, const QString& path)
{
    if (Prepare())
        filter.Export(prepared_, path);
}

} // namespace report
