#pragma once
// One page of a TPageControl; its caption is the tab's text. Giving it a page control
// as Parent (or PageControl) adds it as the last page.

#include "platform/ui/Control.h"

namespace ui {

class TPageControl;

class TTabSheet : public TControl {
    Q_OBJECT
public:
    explicit TTabSheet(rtl::TComponent* owner = nullptr);
    ~TTabSheet() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pageControl);
    void SetParent(TControl* parent) override;
    // Position among the pages; -1 without a page control.
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);

private:
    QString caption_;
    QPointer<TPageControl> pageControl_;
    bool tabVisible_ = true;
};

} // namespace ui
