/*
 * Wraps a toolkit action as a menu entry and turns its trigger into Click, run under Guarded.
 * Captions, marks, shortcuts and states live in the action itself, so the getters read them back
 * from there. Entries added below are held by guarded pointers and shown in a submenu.
 */
#include "platform/ui/MenuItem.h"

#include "platform/ui/Application.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {

TMenuItem::TMenuItem(rtl::TComponent* owner) : rtl::TComponent(owner), action_(new QAction)
{
    connect(action_, &QAction::triggered, this, [this] {
        // The toolkit toggles a checkable action before it reports the trigger; the
        // click decides here.
        if (action_->isCheckable()) {
            // An unchecked entry arrives here checked, and this puts it back, so Click toggles an
            // auto-check entry once and leaves the mark of others alone.
            const QSignalBlocker quiet(action_);
            action_->setChecked(!action_->isChecked());
        }
        Guarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    delete action_;
    delete submenu_;
}

QString TMenuItem::Caption() const { return action_->isSeparator() ? QStringLiteral("-") : action_->text(); }

void TMenuItem::SetCaption(const QString& caption)
{
    action_->setSeparator(caption == QLatin1String("-"));
    action_->setText(caption);
}

bool TMenuItem::Checked() const { return action_->isChecked(); }

void TMenuItem::SetChecked(bool checked)
{
    // A mark shows only on a checkable action, so even SetChecked(false) makes the entry
    // checkable.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

bool TMenuItem::Enabled() const { return action_->isEnabled(); }

void TMenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

bool TMenuItem::Visible() const { return action_->isVisible(); }

void TMenuItem::SetVisible(bool visible) { action_->setVisible(visible); }

QKeySequence TMenuItem::ShortCut() const { return action_->shortcut(); }

void TMenuItem::SetShortCut(const QKeySequence& shortCut) { action_->setShortcut(shortCut); }

void TMenuItem::Add(TMenuItem* item)
{
    // Made with the first child, so an entry without children opens nothing.
    if (!submenu_) {
        submenu_ = new QMenu;
        action_->setMenu(submenu_);
    }
    item->parentItem_ = this;
    items_.emplace_back(item);
    submenu_->addAction(item->Action());
}

int TMenuItem::Count() const
{
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const QPointer<TMenuItem>& i) { return !i.isNull(); }));
}

TMenuItem* TMenuItem::Items(int index) const
{
    // The index counts down on live entries only: with the second of three destroyed, index 1
    // gives the third.
    for (const QPointer<TMenuItem>& item : items_)
        if (item && index-- == 0)
            return item;
    return nullptr;
}

void TMenuItem::Click()
{
    // Toggled first, so that the handler reads the new state.
    if (autoCheck_)
        SetChecked(!Checked());
    if (OnClick)
        OnClick(this);
}

} // namespace ui
