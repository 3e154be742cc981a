/*
 * Keeps a list of weak page pointers in step with the tabs of a QTabWidget, so that a tab's index
 * also finds its page. QTabWidget reports a change of tab whether the user or the code caused it;
 * settingPage_ is raised around changes made here, so only the user's choice reaches OnChange.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/Application.h"
#include "platform/ui/TabSheet.h"

#include <QTabBar>
#include <QTabWidget>

namespace ui {

TPageControl::TPageControl(rtl::TComponent* owner) : TControl(owner, new QTabWidget)
{
    connect(Tabs(), &QTabWidget::currentChanged, this, [this] {
        if (!settingPage_ && OnChange)
            Guarded([this] { OnChange(this); });
    });
}

QTabWidget* TPageControl::Tabs() const { return static_cast<QTabWidget*>(Widget()); }

int TPageControl::PageCount() const { return static_cast<int>(pages_.size()); }

// Gives nullptr for an index out of range, and also for a page destroyed but still listed.
// ActivePage relies on this when no tab is current and the index is -1.
TTabSheet* TPageControl::Pages(int index) const
{
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].data() : nullptr;
}

int TPageControl::ActivePageIndex() const { return Tabs()->currentIndex(); }

void TPageControl::SetActivePageIndex(int index)
{
    settingPage_ = true;
    Tabs()->setCurrentIndex(index >= 0 && index < PageCount() ? index : -1);
    settingPage_ = false;
}

TTabSheet* TPageControl::ActivePage() const { return Pages(ActivePageIndex()); }

void TPageControl::SetActivePage(TTabSheet* page) { SetActivePageIndex(page ? page->PageIndex() : -1); }

std::vector<QWidget*> TPageControl::TabChain() const
{
    // The tab bar comes first, then the widgets of each page in page order, including pages not in
    // front.
    std::vector<QWidget*> chain{Tabs()->tabBar()};
    for (const QPointer<TTabSheet>& page : pages_)
        if (page) {
            const std::vector<QWidget*> inner = page->TabChain();
            chain.insert(chain.end(), inner.begin(), inner.end());
        }
    return chain;
}

void TPageControl::InsertPage(TTabSheet* page)
{
    pages_.emplace_back(page);
    // The first tab added becomes current at once, which would otherwise run OnChange.
    settingPage_ = true;
    Tabs()->addTab(page->Widget(), page->Caption());
    settingPage_ = false;
}

void TPageControl::RemovePage(TTabSheet* page)
{
    // The index is read while the page is still listed; the erase then also drops pointers to
    // destroyed pages.
    const int index = page->PageIndex();
    std::erase_if(pages_, [page](const QPointer<TTabSheet>& p) { return p.data() == page || !p; });
    // The tab widget may already be gone when a page leaves. removeTab takes out only the tab and
    // does not delete the page's widget.
    if (index >= 0 && Widget()) {
        settingPage_ = true;
        Tabs()->removeTab(index);
        settingPage_ = false;
    }
}

} // namespace ui
