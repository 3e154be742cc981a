#pragma once
// A push button. A button with a modal result gives it to its form before its click
// event runs; the form presses its Default button on Enter and its Cancel button on
// Esc.

#include "platform/ui/Control.h"
#include "platform/ui/ModalResult.h"

class QPushButton;

namespace ui {

class TButton : public TControl {
    Q_OBJECT
public:
    explicit TButton(rtl::TComponent* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }

    void Click() override;

protected:
    QPushButton* Button() const;

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace ui
