#pragma once
// A container that scrolls its controls when they reach beyond its client area.

#include "platform/ui/Control.h"

class QScrollArea;

namespace ui {

class TScrollBox : public TControl {
    Q_OBJECT
public:
    explicit TScrollBox(rtl::TComponent* owner = nullptr);

    QWidget* ClientWidget() const override { return content_; }
    void SetBounds(int left, int top, int width, int height) override;
    bool BorderSingle() const;
    void SetBorderSingle(bool single);
    // The size of the scrolled area: the client area, grown to hold every control.
    QSize ContentSize() const;
    void ScrollInView(TControl* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ChildBoundsChanged(TControl*) override { UpdateRange(); }

private:
    QScrollArea* Area() const;
    void UpdateRange();

    QWidget* content_;
    QWidget* viewport_; // compared only: events come also while it is destroyed
};

} // namespace ui
