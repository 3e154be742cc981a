/*
 * Wraps a QCheckBox and keeps no copy of its state: State reads the widget each time. The user's
 * click arrives after Qt has changed the box and runs Click guarded, whereas SetState changes the
 * box itself and then calls Click directly, so an exception there reaches the caller.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/Application.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace ui {

namespace {

Qt::CheckState QtState(TCheckBoxState state)
{
    switch (state) {
    case TCheckBoxState::cbChecked: return Qt::Checked;
    case TCheckBoxState::cbGrayed: return Qt::PartiallyChecked;
    case TCheckBoxState::cbUnchecked: break;
    }
    return Qt::Unchecked;
}

} // namespace

TCheckBox::TCheckBox(rtl::TComponent* owner) : TControl(owner, new QCheckBox)
{
    connect(Box(), &QCheckBox::clicked, this, [this] { Toggled(); });
}

QCheckBox* TCheckBox::Box() const { return static_cast<QCheckBox*>(Widget()); }

QString TCheckBox::Caption() const { return Box()->text(); }

void TCheckBox::SetCaption(const QString& caption) { Box()->setText(caption); }

TCheckBoxState TCheckBox::State() const
{
    switch (Box()->checkState()) {
    case Qt::Checked: return TCheckBoxState::cbChecked;
    case Qt::PartiallyChecked: return TCheckBoxState::cbGrayed;
    case Qt::Unchecked: break;
    }
    return TCheckBoxState::cbUnchecked;
}

void TCheckBox::SetState(TCheckBoxState state)
{
    // Setting the state already shown does nothing, so no click event runs for it.
    if (state == State())
        return;
    {
        // Silences the widget's own change signals for the assignment; the scope ends before
        // Click, so the handler works with signals restored.
        const QSignalBlocker quiet(Box());
        Box()->setCheckState(QtState(state));
    }
    Click();
}

bool TCheckBox::AllowGrayed() const { return Box()->isTristate(); }

void TCheckBox::SetAllowGrayed(bool allow) { Box()->setTristate(allow); }

void TCheckBox::Toggled()
{
    Guarded([this] { Click(); });
}

} // namespace ui
