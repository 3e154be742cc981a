/*
 * Keeps a menu bar and guarded pointers to the items added to it, so that an item destroyed
 * elsewhere drops out of the count and the numbering.
 */
#include "platform/ui/MainMenu.h"

#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QMenuBar>
#include <algorithm>

namespace ui {

TMainMenu::TMainMenu(rtl::TComponent* owner) : rtl::TComponent(owner), menuBar_(new QMenuBar) {}

// The pointer is null when a parent widget has already deleted the bar, and deleting null does
// nothing.
TMainMenu::~TMainMenu() { delete menuBar_.data(); }

void TMainMenu::Add(TMenuItem* item)
{
    items_.emplace_back(item);
    menuBar_->addAction(item->Action());
}

int TMainMenu::Count() const
{
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const QPointer<TMenuItem>& i) { return !i.isNull(); }));
}

TMenuItem* TMainMenu::Items(int index) const
{
    for (const QPointer<TMenuItem>& item : items_)
        if (item && index-- == 0)
            return item;
    return nullptr;
}

} // namespace ui
