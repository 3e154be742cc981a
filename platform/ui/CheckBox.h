#pragma once
// A check box. OnClick runs on every change of its state: the user's click (guarded,
// as a user event) or a change made by code (directly).

#include "platform/ui/Control.h"

class QCheckBox;

namespace ui {

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TControl {
    Q_OBJECT
public:
    explicit TCheckBox(rtl::TComponent* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Checked() const { return State() == TCheckBoxState::cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const;
    void SetAllowGrayed(bool allow);

protected:
    QCheckBox* Box() const;
    // The user changed the state; it is already shown.
    virtual void Toggled();
};

} // namespace ui
