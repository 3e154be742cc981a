#include "platform/ui/Control.h"

namespace ui {

TControl::TControl(rtl::TComponent* owner, QWidget* widget, bool visible)
    : rtl::TComponent(owner), widget_(widget), visible_(visible)
{
}

TControl::~TControl()
{
    // A container's widget takes its children's widgets with it, so the widget may
    // already be gone.
    if (widget_) {
        QObject::disconnect(widget_, nullptr, this, nullptr);
        delete widget_.data();
    }
}

void TControl::SetParent(TControl* parent)
{
    parent_ = parent;
    widget_->setParent(parent ? parent->ClientWidget() : nullptr);
    if (parent)
        widget_->setVisible(visible_);
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    if (widget_->parentWidget() || !visible)
        widget_->setVisible(visible);
}

void TControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

} // namespace ui
