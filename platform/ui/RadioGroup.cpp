/*
 * Keeps the choice in itemIndex_ and makes the radio buttons follow it. Mouse clicks and arrow
 * keys end in UserChose, while code goes through SetItemIndex; both store the index, let ShowIndex
 * bring the ticks and the tab stop into line, and call Changed if the index differs. New items
 * rebuild the buttons, and ArrangeButtons places them again after a change of items, columns or
 * bounds.
 */
#include "platform/ui/RadioGroup.h"

#include "platform/ui/Application.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ui {

TRadioGroup::TRadioGroup(rtl::TComponent* owner) : TGroupBox(owner) {}

void TRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    RebuildButtons();
    // A choice beyond the new list is dropped and reported through Changed; one still in range
    // keeps its index silently, even if its text differs.
    if (itemIndex_ >= items_.size())
        SetItemIndex(-1);
    else
        ShowIndex();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= items_.size())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    ShowIndex();
    Changed();
}

void TRadioGroup::SetColumns(int columns)
{
    columns_ = std::max(columns, 1);
    ArrangeButtons();
}

void TRadioGroup::SetBounds(int left, int top, int width, int height)
{
    // The base goes first because the layout reads the new Width() and Height().
    TGroupBox::SetBounds(left, top, width, height);
    ArrangeButtons();
}

std::vector<QWidget*> TRadioGroup::TabChain() const { return {buttons_.begin(), buttons_.end()}; }

QRadioButton* TRadioGroup::Button(int index) const
{
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void TRadioGroup::Changed() { Click(); }

void TRadioGroup::UserChose(int index)
{
    const bool changed = index != itemIndex_;
    itemIndex_ = index;
    // Needed even for the same index: without auto-exclusion, clicking the chosen button unticks
    // it, and this ticks it again.
    ShowIndex();
    if (changed)
        Guarded([this] { Changed(); });
}

void TRadioGroup::RebuildButtons()
{
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], GroupBox());
        // The group keeps one chosen at most, and none is allowed.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::clicked, this, [this, i] { UserChose(i); });
        WatchInput(button);
        buttons_.push_back(button);
    }
    // Shown once they are placed: a button shown without a size is first sized to
    // its text.
    ArrangeButtons();
    for (QRadioButton* button : buttons_)
        button->show();
}

void TRadioGroup::ShowIndex()
{
    // The group is one tab stop: its chosen button, or the first while none is.
    const int stop = itemIndex_ >= 0 ? itemIndex_ : 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QSignalBlocker quiet(buttons_[i]);
        buttons_[i]->setChecked(static_cast<int>(i) == itemIndex_);
        buttons_[i]->setFocusPolicy(static_cast<int>(i) == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

int TRadioGroup::FocusedButton() const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->hasFocus())
            return static_cast<int>(i);
    return -1;
}

void TRadioGroup::DoKeyDown(int& key, TShiftState shift)
{
    // The base may alter the key, which is passed by reference, so the step is worked out
    // afterwards.
    TGroupBox::DoKeyDown(key, shift);
    const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : key == Qt::Key_Down || key == Qt::Key_Right ? 1 : 0;
    const int count = static_cast<int>(buttons_.size());
    if (step == 0 || count == 0)
        return;
    // The arrows choose the next item round the group, as a person's click would.
    key = 0;
    const int from = itemIndex_ >= 0 ? itemIndex_ : FocusedButton();
    // Adding count keeps the remainder from going negative: of 4 items, up from 0 gives (0 - 1 +
    // 4) % 4 = 3, and down from 3 gives 0. With nothing chosen or focused, down starts at the
    // first item and up at the last.
    const int next = from < 0 ? (step > 0 ? 0 : count - 1) : (from + step + count) % count;
    UserChose(next);
    // Changed may have moved the choice, so the focus follows the current index rather than next.
    if (QRadioButton* button = Button(itemIndex_ >= 0 ? itemIndex_ : next))
        button->setFocus(Qt::TabFocusReason);
}

void TRadioGroup::ArrangeButtons()
{
    if (buttons_.empty())
        return;
    // The buttons share the area below the caption evenly, column by column.
    const int count = static_cast<int>(buttons_.size());
    // Rounds up: 5 items in 2 columns take 3 rows, so items 0 to 2 fill the first column and item
    // 4 lands in column 1, row 1.
    const int rows = (count + columns_ - 1) / columns_;
    const int top = GroupBox()->fontMetrics().height() + 2;
    const int margin = 8;
    const int columnWidth = std::max((Width() - 2 * margin) / columns_, 1);
    const int rowHeight = std::max((Height() - top - margin / 2) / rows, 1);
    for (int i = 0; i < count; ++i) {
        const int column = i / rows, row = i % rows;
        buttons_[static_cast<std::size_t>(i)]->setGeometry(margin + column * columnWidth, top + row * rowHeight, columnWidth,
                                                           rowHeight);
    }
}

} // namespace ui
