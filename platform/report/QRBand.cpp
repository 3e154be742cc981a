/*
 * Links a band to its report and lists its controls. Changing parent leaves the old report before
 * joining the new one, and destruction leaves it too. Controls are plain pointers that the band
 * never deletes.
 */
#include "platform/report/QRBand.h"

#include "platform/report/QuickRep.h"

#include <algorithm>

namespace report {

TQRBand::TQRBand(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TQRBand::~TQRBand() { SetParent(nullptr); }

TQuickRep* TQRBand::Parent() const { return parent_; }

void TQRBand::SetParent(TQuickRep* report)
{
    if (parent_ == report)
        return;
    if (parent_)
        parent_->RemoveBand(this);
    parent_ = report;
    if (report)
        report->AddBand(this);
}

void TQRBand::AddControl(TQRPrintable* control) { controls_.push_back(control); }

void TQRBand::RemoveControl(TQRPrintable* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

} // namespace report
