/*
 * Presents a form band to the layout engine by translating its type, forwarding its settings and
 * event, and collecting the items its enabled controls draw.
 */
#include "platform/report/QRBandSource.h"

#include "platform/report/QRBand.h"
#include "platform/report/QRPrintable.h"
#include "platform/report/QuickRep.h"

#include <array>

namespace report {

namespace {

constexpr std::array<std::pair<TQRBandType, TBandKind>, 6> kKinds{{
    {TQRBandType::rbTitle, TBandKind::ReportTitle},
    {TQRBandType::rbPageHeader, TBandKind::PageHeader},
    {TQRBandType::rbColumnHeader, TBandKind::ColumnHeader},
    {TQRBandType::rbDetail, TBandKind::MasterData},
    {TQRBandType::rbSummary, TBandKind::Summary},
    {TQRBandType::rbPageFooter, TBandKind::PageFooter},
}};

} // namespace

// A band type without a pair in the table is treated as a master data band.
TBandKind TQRBandSource::Kind() const
{
    for (const auto& [from, to] : kKinds)
        if (from == band_.BandType())
            return to;
    return TBandKind::MasterData;
}

QString TQRBandSource::Name() const { return band_.Name(); }

double TQRBandSource::DesignHeight() const { return band_.Height(); }

bool TQRBandSource::StartNewPage() const { return band_.ForceNewPage(); }

bool TQRBandSource::BeforePrint(const TLayoutState&)
{
    // A band without a handler prints, as the flag starts true and only the handler can clear it.
    bool print = true;
    if (band_.BeforePrint)
        band_.BeforePrint(&band_, print);
    return print;
}

double TQRBandSource::Render(const TLayoutState& state, double, std::vector<TDrawItem>& items)
{
    const TQRPrintContext context{&report_, state.page, state.row, state.detailCount, state.preparedAt};
    double height = band_.Height();
    for (const TQRPrintable* control : band_.Controls()) {
        if (!control->Enabled)
            continue;
        // Marks where this control's items begin, so only they can stretch the band. With a 10 mm
        // band, an AutoStretch text ending at 14.5 mm raises the result to 14.5, while the same
        // text without AutoStretch leaves it at 10.
        const std::size_t first = items.size();
        control->PrintTo(context, items);
        if (control->AutoStretch)
            for (std::size_t i = first; i < items.size(); ++i)
                height = std::max(height, items[i].rect.bottom());
    }
    return height;
}

} // namespace report
