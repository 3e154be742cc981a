#pragma once
// A band of a template as the layout engine sees it: its elements' texts expanded,
// grown and shifted; its script procedure run before each print. Internal to TReport.

#include "platform/report/LayoutEngine.h"
#include "platform/report/Template.h"

namespace report {

class TReportRun;

class TTemplateBandSource : public IBand {
public:
    TTemplateBandSource(const TTemplateBand& band, TReportRun& run) : band_(band), run_(run) {}

    TBandKind Kind() const override;
    QString Name() const override { return band_.name; }
    double DesignHeight() const override { return band_.height; }
    bool StartNewPage() const override { return band_.startNewPage; }
    bool PrintOnFirstPage() const override { return band_.printOnFirstPage; }
    bool PrintOnLastPage() const override { return band_.printOnLastPage; }
    bool BeforePrint(const TLayoutState& state) override;
    double Render(const TLayoutState& state, double width, std::vector<TDrawItem>& items) override;

private:
    TDrawItem Draw(const TTemplateElement& element);

    const TTemplateBand& band_;
    TReportRun& run_;
};

} // namespace report
