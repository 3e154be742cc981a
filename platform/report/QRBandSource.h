#pragma once
// A band of a form-based report as the layout engine sees it. Internal to TQuickRep.

#include "platform/report/LayoutEngine.h"

namespace report {

class TQRBand;
class TQuickRep;

class TQRBandSource : public IBand {
public:
    TQRBandSource(TQRBand& band, const TQuickRep& report) : band_(band), report_(report) {}

    TBandKind Kind() const override;
    QString Name() const override;
    double DesignHeight() const override;
    bool StartNewPage() const override;
    bool BeforePrint(const TLayoutState& state) override;
    double Render(const TLayoutState& state, double width, std::vector<TDrawItem>& items) override;

private:
    TQRBand& band_;
    const TQuickRep& report_;
};

} // namespace report
