#pragma once
// A band of a form-based report: as wide as the page less its margins, of a height of
// its own, holding printable controls.

#include "platform/report/QRPrintEvent.h"
#include "platform/rtl/Component.h"

#include <QPointer>
#include <vector>

namespace report {

class TQuickRep;
class TQRPrintable;

enum class TQRBandType { rbTitle, rbPageHeader, rbDetail, rbPageFooter, rbSummary, rbColumnHeader };

class TQRBand : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TQRBand(rtl::TComponent* owner = nullptr);
    ~TQRBand() override;

    TQuickRep* Parent() const;
    void SetParent(TQuickRep* report);

    TQRBandType BandType() const { return bandType_; }
    void SetBandType(TQRBandType type) { bandType_ = type; }
    double Height() const { return height_; }
    void SetHeight(double mm) { height_ = mm; }
    bool ForceNewPage() const { return forceNewPage_; }
    void SetForceNewPage(bool on) { forceNewPage_ = on; }
    bool ForceNewColumn() const { return forceNewColumn_; }
    void SetForceNewColumn(bool on) { forceNewColumn_ = on; }

    // Before every print of the band; clearing the flag leaves this print out.
    TQRPrintEvent BeforePrint;

    const std::vector<TQRPrintable*>& Controls() const { return controls_; }

private:
    friend class TQRPrintable;
    void AddControl(TQRPrintable* control);
    void RemoveControl(TQRPrintable* control);

    QPointer<TQuickRep> parent_;
    TQRBandType bandType_ = TQRBandType::rbDetail;
    double height_ = 10;
    bool forceNewPage_ = false;
    bool forceNewColumn_ = false;
    std::vector<TQRPrintable*> controls_;
};

} // namespace report
