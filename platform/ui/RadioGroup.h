#pragma once
// A group box of radio buttons, one per item, laid out in columns. OnClick runs when
// the chosen item changes, by the user (guarded) or by code (directly). The group is
// one tab stop, and the arrow keys choose the prior or next item.

#include "platform/ui/GroupBox.h"

#include <QStringList>

class QRadioButton;

namespace ui {

class TRadioGroup : public TGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(rtl::TComponent* owner = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    // -1: no item chosen.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    void SetBounds(int left, int top, int width, int height) override;
    std::vector<QWidget*> TabChain() const override;

    // The button of an item, for tests and key handling; nullptr out of range.
    QRadioButton* Button(int index) const;

protected:
    // The chosen item changed; runs OnClick.
    virtual void Changed();
    // The user chose an item; the toolkit has already ticked its button.
    virtual void UserChose(int index);
    // Ticks the button of the chosen item and no other.
    void ShowIndex();
    void DoKeyDown(int& key, TShiftState shift) override;

private:
    void RebuildButtons();
    void ArrangeButtons();
    int FocusedButton() const;

    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

} // namespace ui
