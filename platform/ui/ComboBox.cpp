#include "platform/ui/ComboBox.h"

#include "platform/ui/Application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

TComboBox::TComboBox(rtl::TComponent* owner) : TComboBox(owner, TComboBoxStyle::csDropDown) {}

TComboBox::TComboBox(rtl::TComponent* owner, TComboBoxStyle style) : TControl(owner, new QComboBox)
{
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    Combo()->setMaxVisibleItems(8);
    connect(Combo(), &QComboBox::activated, this, [this](int index) { UserChose(index); });
    SetStyle(style);
}

QComboBox* TComboBox::Combo() const { return static_cast<QComboBox*>(Widget()); }

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < Combo()->count(); ++i)
        items << Combo()->itemText(i);
    return items;
}

void TComboBox::SetItems(const QStringList& items)
{
    const QSignalBlocker quiet(Combo());
    const QString text = Combo()->currentText();
    Combo()->clear();
    Combo()->addItems(items);
    // Filling an empty combo makes its first item current, so that choice is dropped again. Only
    // the editable style gets its former text back; a pure list is left with nothing chosen.
    Combo()->setCurrentIndex(-1);
    if (style_ == TComboBoxStyle::csDropDown)
        Combo()->setEditText(text);
}

void TComboBox::AddItem(const QString& item)
{
    const QSignalBlocker quiet(Combo());
    // Appending to an empty list would select the new item. Restoring the index and then the text
    // keeps a half-typed entry as it was.
    const int index = Combo()->currentIndex();
    const QString text = Combo()->currentText();
    Combo()->addItem(item);
    Combo()->setCurrentIndex(index);
    if (style_ == TComboBoxStyle::csDropDown)
        Combo()->setEditText(text);
}

void TComboBox::ClearItems()
{
    const QSignalBlocker quiet(Combo());
    Combo()->clear();
}

int TComboBox::ItemIndex() const
{
    // An edited text that is no longer the item leaves no item chosen.
    const int index = Combo()->currentIndex();
    if (index >= 0 && style_ == TComboBoxStyle::csDropDown && Combo()->currentText() != Combo()->itemText(index))
        return -1;
    return index;
}

void TComboBox::SetItemIndex(int index)
{
    const QSignalBlocker quiet(Combo());
    Combo()->setCurrentIndex(index >= 0 && index < Combo()->count() ? index : -1);
    if (Combo()->currentIndex() < 0 && style_ == TComboBoxStyle::csDropDown)
        Combo()->setEditText(QString());
}

QString TComboBox::Text() const { return Combo()->currentText(); }

void TComboBox::SetText(const QString& text)
{
    const QSignalBlocker quiet(Combo());
    const int index = Combo()->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (style_ == TComboBoxStyle::csDropDownList) {
        Combo()->setCurrentIndex(index);
        return;
    }
    // The index goes first because changing it overwrites the edit text. A text that is not in the
    // list gives -1 and still stays in the box.
    Combo()->setCurrentIndex(index);
    Combo()->setEditText(text);
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    const QSignalBlocker quiet(Combo());
    Combo()->setEditable(style == TComboBoxStyle::csDropDown);
    QLineEdit* edit = Combo()->lineEdit();
    // Repeating the editable style keeps the same line edit, which must not be connected twice; a
    // new one, made after a spell as a pure list, must be.
    if (edit && edit != watchedEdit_) {
        watchedEdit_ = edit;
        WatchInput(edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { Guarded([this] { Change(); }); });
    }
}

int TComboBox::DropDownCount() const { return Combo()->maxVisibleItems(); }

void TComboBox::SetDropDownCount(int count) { Combo()->setMaxVisibleItems(count); }

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBox::UserChose(int)
{
    // Both events share one guard, so an exception in OnClick also skips OnChange.
    Guarded([this] {
        Click();
        Change();
    });
}

} // namespace ui
