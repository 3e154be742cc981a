/*
 * Keeps a tab page and its page control in step: the sheet holds caption and visibility itself and
 * copies them to the tab at its current index.
 */
#include "platform/ui/TabSheet.h"

#include "platform/ui/PageControl.h"

#include <QTabWidget>

namespace ui {

TTabSheet::TTabSheet(rtl::TComponent* owner) : TControl(owner, new QWidget) {}

TTabSheet::~TTabSheet()
{
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (pageControl_ && pageControl_->Widget())
        pageControl_->Tabs()->setTabText(PageIndex(), caption);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TControl* parent)
{
    // Setting the same parent again would otherwise remove the page and insert it anew; null goes
    // on, so that it detaches the sheet.
    if (parent && parent == Parent())
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    TControl::SetParent(parent);
    pageControl_ = qobject_cast<TPageControl*>(parent);
    if (pageControl_) {
        pageControl_->InsertPage(this);
        // The new tab knows nothing of an earlier SetTabVisible, so the kept flag is applied
        // again.
        pageControl_->Tabs()->setTabVisible(PageIndex(), tabVisible_);
    }
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Pages(i) == this)
            return i;
    return -1;
}

void TTabSheet::SetTabVisible(bool visible)
{
    tabVisible_ = visible;
    if (pageControl_)
        pageControl_->Tabs()->setTabVisible(PageIndex(), visible);
}

} // namespace ui
