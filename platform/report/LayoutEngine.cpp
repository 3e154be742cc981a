/*
 * Turns bands and master rows into a prepared report. The engine sorts the bands by kind, then
 * walks the row source and hands each band to a pager, which keeps a vertical cursor on the
 * current page and closes that page when a band no longer fits. Page number, row number and print
 * counts live in the caller's layout state, which the bands read while rendering, so the order of
 * updates decides what they print. A dataset row source has its position restored when it is
 * destroyed.
 */
#include "platform/report/LayoutEngine.h"

#include "platform/db/DataSet.h"

namespace report {

// ---- rows of a dataset

TDataSetRows::TDataSetRows(db::TDataSet* dataSet) : dataSet_(dataSet) {}

TDataSetRows::~TDataSetRows()
{
    // Set only once First has found an open dataset, so a null pointer is never followed below.
    if (!disabled_)
        return;
    try {
        if (savedRecNo_ > 0 && savedRecNo_ <= dataSet_->RecordCount())
            dataSet_->SetRecNo(savedRecNo_);
    } catch (...) {
        // The walk is over; a dataset that will not go back stays where the walk left it.
    }
    // Outside the try block so that it still balances DisableControls when the record could not be
    // restored.
    dataSet_->EnableControls();
}

bool TDataSetRows::First()
{
    if (!dataSet_ || !dataSet_->Active())
        return false;
    // A repeated First keeps the position saved by the first call and does not disable the
    // controls twice.
    if (!disabled_) {
        savedRecNo_ = dataSet_->RecNo();
        dataSet_->DisableControls();
        disabled_ = true;
    }
    dataSet_->First();
    return !dataSet_->Eof();
}

bool TDataSetRows::Next()
{
    dataSet_->Next();
    return !dataSet_->Eof();
}

// ---- the pager: fills pages with bands

namespace {

class Pager {
public:
    Pager(const TLayoutSettings& settings, TLayoutState& state, TPreparedReport& out, IBand* header, IBand* columnHeader,
          IBand* footer)
        : settings_(settings), state_(state), out_(out), header_(header), columnHeader_(columnHeader), footer_(footer)
    {}

    void NewPage()
    {
        // Raised before any header renders, so headers already see the new page's number.
        ++state_.page;
        TPreparedPage& page = page_;
        page.items.clear();
        page.width = settings_.page.PageWidth();
        page.height = settings_.page.PageHeight();
        page.landscape = settings_.page.orientation == ui::TPrinterOrientation::poLandscape;
        page.leftMargin = settings_.page.leftMargin;
        page.topMargin = settings_.page.topMargin;
        page.rightMargin = settings_.page.rightMargin;
        page.bottomMargin = settings_.page.bottomMargin;
        cursor_ = settings_.page.topMargin;
        const bool first = state_.page == 1;
        // On page 1 both the setting and the band must agree; later pages ignore both flags.
        if (header_ && (!first || (settings_.firstPageHeader && header_->PrintOnFirstPage())))
            PlaceFixed(*header_);
        if (columnHeader_)
            PlaceFixed(*columnHeader_);
        // Marks where the flow starts, which lets Place tell a page with only its headers from one
        // already in use.
        bodyTop_ = cursor_;
    }

    void BreakPage()
    {
        ClosePage(false);
        NewPage();
    }

    void Finish() { ClosePage(true); }

    // Places a band of the page's flow, on the next page when it does not fit here.
    void Place(IBand& band)
    {
        if (!band.BeforePrint(state_))
            return;
        std::vector<TDrawItem> items;
        double height = band.Render(state_, Width(), items);
        // With a page height of 297, a bottom margin of 10 and a footer of 15, the body ends at
        // 272: at cursor 260 a band of 12 still fits and one of 13 breaks. A band taller than the
        // whole body is placed at the top of a page anyway, since breaking again would only leave
        // an empty page behind.
        if (cursor_ + height > BodyBottom() && cursor_ > bodyTop_) {
            BreakPage();
            items.clear();
            // Rendered again because the page number and counts in the state have changed, and
            // with them perhaps the texts and height.
            height = band.Render(state_, Width(), items);
        }
        Put(band, items, cursor_);
        cursor_ += height;
        Count(band);
    }

private:
    double Width() const { return settings_.page.PrintableWidth(); }
    // Held back on every page, even if the footer is later left out, because the last page is not
    // known while it fills.
    double FooterReserve() const { return footer_ ? footer_->DesignHeight() : 0; }
    double BodyBottom() const { return settings_.page.PageHeight() - settings_.page.bottomMargin - FooterReserve(); }

    // A band of the page's frame: placed where the cursor is, without a page break.
    void PlaceFixed(IBand& band)
    {
        if (!band.BeforePrint(state_))
            return;
        std::vector<TDrawItem> items;
        const double height = band.Render(state_, Width(), items);
        Put(band, items, cursor_);
        cursor_ += height;
        Count(band);
    }

    void ClosePage(bool last)
    {
        // Runs before the page is handed over and before NewPage raises the number, so the footer
        // prints the number of the page it closes.
        PlaceFooter(last);
        out_.AddPage(page_);
    }

    void PlaceFooter(bool last)
    {
        if (!footer_ || (last && !(settings_.lastPageFooter && footer_->PrintOnLastPage())))
            return;
        if (!footer_->BeforePrint(state_))
            return;
        std::vector<TDrawItem> items;
        const double height = footer_->Render(state_, Width(), items);
        // Measured up from the bottom margin, independent of where the cursor stopped.
        Put(*footer_, items, settings_.page.PageHeight() - settings_.page.bottomMargin - height);
        Count(*footer_);
    }

    void Put(const IBand& band, std::vector<TDrawItem>& items, double top)
    {
        const QPointF offset(settings_.page.leftMargin, top);
        for (TDrawItem& item : items) {
            // Bands render from their own corner; this moves the items to page coordinates.
            item.rect.translate(offset);
            item.band = band.Name();
            page_.items.push_back(std::move(item));
        }
    }

    void Count(const IBand& band)
    {
        // Counted after rendering, so a band reading its own count sees only earlier prints. The
        // upper-case key matches the lookup in TLayoutState::Count.
        ++state_.bandCounts[band.Name().toUpper()];
        if (band.Kind() == TBandKind::MasterData)
            ++state_.detailCount;
    }

    const TLayoutSettings& settings_;
    TLayoutState& state_;
    TPreparedReport& out_;
    IBand* header_;
    IBand* columnHeader_;
    IBand* footer_;
    // The page being filled; the report takes it when it is closed.
    TPreparedPage page_;
    double cursor_ = 0;
    double bodyTop_ = 0;
};

std::vector<IBand*> OfKind(const std::vector<IBand*>& bands, TBandKind kind)
{
    std::vector<IBand*> found;
    for (IBand* band : bands)
        if (band->Kind() == kind)
            found.push_back(band);
    return found;
}

IBand* FirstOfKind(const std::vector<IBand*>& bands, TBandKind kind)
{
    const std::vector<IBand*> found = OfKind(bands, kind);
    return found.empty() ? nullptr : found.front();
}

void PrintRow(Pager& pager, const std::vector<IBand*>& dataBands, TLayoutState& state)
{
    ++state.row;
    for (IBand* band : dataBands) {
        // Row 1 stays on the page of the report title.
        if (band->StartNewPage() && state.row > 1)
            pager.BreakPage();
        pager.Place(*band);
    }
}

} // namespace

TPreparedReport TLayoutEngine::Run(const TLayoutSettings& settings, const std::vector<IBand*>& bands, IRowSource* master,
                                   TLayoutState& state)
{
    TPreparedReport out;
    out.Title = state.title;
    out.PreparedAt = state.preparedAt;
    const bool hasRows = master ? master->First() : true;
    // Leaves before the pager exists, so the result has a title and time but no pages.
    if (!hasRows && !settings.printIfEmpty)
        return out;
    const std::vector<IBand*> dataBands = OfKind(bands, TBandKind::MasterData);
    Pager pager(settings, state, out, FirstOfKind(bands, TBandKind::PageHeader), FirstOfKind(bands, TBandKind::ColumnHeader),
                FirstOfKind(bands, TBandKind::PageFooter));
    pager.NewPage();
    for (IBand* band : OfKind(bands, TBandKind::ReportTitle))
        pager.Place(*band);
    if (hasRows) {
        do
            PrintRow(pager, dataBands, state);
        while (master && master->Next());
    }
    // Summary bands, and any headers or footers printed from here on, see row 0.
    state.row = 0;
    for (IBand* band : OfKind(bands, TBandKind::Summary))
        pager.Place(*band);
    // Without this the page still being filled would never reach the report.
    pager.Finish();
    return out;
}

} // namespace report
