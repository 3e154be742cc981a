/*
 * Puts the controls on a content widget inside a QScrollArea and sizes that widget itself.
 * UpdateRange is the one place that does so; it runs after a change of the box's bounds or border,
 * of a child's bounds, or of the viewport's size.
 */
#include "platform/ui/ScrollBox.h"

#include <QEvent>
#include <QScrollArea>

namespace ui {

TScrollBox::TScrollBox(rtl::TComponent* owner) : TControl(owner, new QScrollArea)
{
    content_ = new QWidget;
    Area()->setWidget(content_);
    // Otherwise the scroll area would resize the content and undo the size set by UpdateRange.
    Area()->setWidgetResizable(false);
    viewport_ = Area()->viewport();
    viewport_->installEventFilter(this);
}

QScrollArea* TScrollBox::Area() const { return static_cast<QScrollArea*>(Widget()); }

bool TScrollBox::BorderSingle() const { return Area()->frameShape() != QFrame::NoFrame; }

void TScrollBox::SetBorderSingle(bool single)
{
    Area()->setFrameShape(single ? QFrame::StyledPanel : QFrame::NoFrame);
    UpdateRange();
}

void TScrollBox::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    UpdateRange();
}

QSize TScrollBox::ContentSize() const { return content_->size(); }

void TScrollBox::UpdateRange()
{
    // The frame takes its width on both sides. With a width of 200 and a frame of 1 the content
    // starts at 198; a control at 150 that is 100 wide grows it to 250. Aligned and hidden
    // controls do not count.
    const int frame = 2 * Area()->frameWidth();
    QSize size(std::max(Width() - frame, 0), std::max(Height() - frame, 0));
    for (TControl* control : Controls())
        if (control->Align() == TAlign::alNone && control->Visible())
            size = size.expandedTo(QSize(control->Left() + control->Width(), control->Top() + control->Height()));
    if (content_->size() != size)
        content_->resize(size);
    // Comes last, since aligned controls are placed within the new content size.
    AlignControls();
}

void TScrollBox::ScrollInView(TControl* control)
{
    if (control)
        Area()->ensureWidgetVisible(control->Widget());
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    // Widget() is checked because events can still arrive during destruction.
    if (watched == viewport_ && event->type() == QEvent::Resize && Widget())
        UpdateRange();
    return TControl::eventFilter(watched, event);
}

} // namespace ui
