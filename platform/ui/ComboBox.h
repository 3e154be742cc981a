#pragma once
// A drop-down list, with an edit box of its own in the csDropDown style. Choosing an
// item runs OnClick and then OnChange; typing runs OnChange. Setting the item index
// or the text from code runs neither.

#include "platform/ui/Control.h"

#include <QStringList>

class QComboBox;
class QLineEdit;

namespace ui {

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TControl {
    Q_OBJECT
public:
    explicit TComboBox(rtl::TComponent* owner = nullptr);

    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems();
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const;
    void SetText(const QString& text);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    int DropDownCount() const;
    void SetDropDownCount(int count);

    rtl::TNotifyEvent OnChange;

protected:
    // A combo box of another style from the start: changing the style makes and
    // drops the toolkit's text box.
    TComboBox(rtl::TComponent* owner, TComboBoxStyle style);

    QComboBox* Combo() const;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    virtual void Change();
    // The user chose the item; it is already shown.
    virtual void UserChose(int index);

private:
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    QPointer<QWidget> watchedEdit_;
};

} // namespace ui
