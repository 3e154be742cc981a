#pragma once
// Visual controls: components that own a widget. The widget's parent is the widget of
// the control's Parent container, which may differ from the component's owner.

#include "platform/rtl/Component.h"

#include <QPointer>
#include <QWidget>

namespace ui {

class TControl : public rtl::TComponent {
    Q_OBJECT
public:
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    // Where the controls whose Parent this is put their widgets.
    virtual QWidget* ClientWidget() const { return widget_; }

    TControl* Parent() const { return parent_; }
    virtual void SetParent(TControl* parent);

    int Left() const { return widget_->x(); }
    int Top() const { return widget_->y(); }
    int Width() const { return widget_->width(); }
    int Height() const { return widget_->height(); }
    void SetLeft(int left) { widget_->move(left, Top()); }
    void SetTop(int top) { widget_->move(Left(), top); }
    void SetWidth(int width) { widget_->resize(width, Height()); }
    void SetHeight(int height) { widget_->resize(Width(), height); }
    void SetBounds(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

    // The control's own flag: a visible control inside a hidden container is shown
    // when the container is.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

protected:
    // Takes ownership of `widget`.
    TControl(rtl::TComponent* owner, QWidget* widget, bool visible = true);

private:
    QPointer<QWidget> widget_;
    QPointer<TControl> parent_;
    bool visible_;
    bool enabled_ = true;
};

} // namespace ui
