#pragma once
// A set of pages with tabs; its pages are TTabSheet controls. Choosing a tab runs
// OnChange; setting the active page from code does not.

#include "platform/ui/Control.h"

class QTabWidget;

namespace ui {

class TTabSheet;

class TPageControl : public TControl {
    Q_OBJECT
public:
    explicit TPageControl(rtl::TComponent* owner = nullptr);

    int PageCount() const;
    TTabSheet* Pages(int index) const;
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);

    std::vector<QWidget*> TabChain() const override;

    rtl::TNotifyEvent OnChange;

protected:
    friend class TTabSheet;
    QTabWidget* Tabs() const;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);

private:
    std::vector<QPointer<TTabSheet>> pages_;
    bool settingPage_ = false;
};

} // namespace ui
