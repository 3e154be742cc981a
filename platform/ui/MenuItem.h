#pragma once
// An entry of a menu; an entry with entries of its own opens a submenu. The caption
// "-" makes a separator.

#include "platform/rtl/Component.h"

#include <QKeySequence>
#include <QPointer>
#include <vector>

class QAction;
class QMenu;

namespace ui {

class TMenuItem : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TMenuItem(rtl::TComponent* owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool autoCheck) { autoCheck_ = autoCheck; }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    QKeySequence ShortCut() const;
    void SetShortCut(const QKeySequence& shortCut);

    void Add(TMenuItem* item);
    int Count() const;
    TMenuItem* Items(int index) const;
    TMenuItem* ParentItem() const { return parentItem_; }

    // Runs the click: toggles an auto-check entry, then OnClick.
    virtual void Click();

    QAction* Action() const { return action_; }

    rtl::TNotifyEvent OnClick;

private:
    QAction* action_;
    QMenu* submenu_ = nullptr;
    std::vector<QPointer<TMenuItem>> items_;
    QPointer<TMenuItem> parentItem_;
    bool autoCheck_ = false;
};

} // namespace ui
