#pragma once
// The menu bar of a form (TForm::SetMenu); its entries are TMenuItem components.

#include "platform/rtl/Component.h"

#include <QPointer>
#include <vector>

#include <QMenuBar>

namespace ui {

class TMenuItem;

class TMainMenu : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TMainMenu(rtl::TComponent* owner = nullptr);
    ~TMainMenu() override;

    void Add(TMenuItem* item);
    int Count() const;
    TMenuItem* Items(int index) const;

    QMenuBar* MenuBar() const { return menuBar_; }

private:
    QPointer<QMenuBar> menuBar_;
    std::vector<QPointer<TMenuItem>> items_;
};

} // namespace ui
