/*
 * Draws a panel as a frame with a centred caption. The caption lives in the frame widget, which
 * paints it, while the bevel and border settings live in TPanel and are merged into one Qt frame
 * style by UpdateFrame after each change.
 */
#include "platform/ui/Panel.h"

#include <QFrame>
#include <QPainter>

namespace ui {

namespace {

class TPanelWidget : public QFrame {
public:
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        if (caption.isEmpty())
            return;
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, caption);
    }
};

// The cast holds because the constructor gives TControl a TPanelWidget.
TPanelWidget* PanelWidget(const TControl& panel) { return static_cast<TPanelWidget*>(panel.Widget()); }

} // namespace

TPanel::TPanel(rtl::TComponent* owner) : TControl(owner, new TPanelWidget) { UpdateFrame(); }

QString TPanel::Caption() const { return PanelWidget(*this)->caption; }

void TPanel::SetCaption(const QString& caption)
{
    PanelWidget(*this)->caption = caption;
    // The caption is a plain field, so the widget has to be told to repaint.
    Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    bevelOuter_ = bevel;
    UpdateFrame();
}

void TPanel::SetBevelInner(TBevelCut bevel)
{
    bevelInner_ = bevel;
    UpdateFrame();
}

void TPanel::SetBorderSingle(bool single)
{
    borderSingle_ = single;
    UpdateFrame();
}

void TPanel::UpdateFrame()
{
    QFrame* frame = PanelWidget(*this);
    // One frame stands for both bevels: the outer wins, and the inner shows when the outer is
    // bvNone. A single border overrides both.
    const TBevelCut shown = bevelOuter_ != TBevelCut::bvNone ? bevelOuter_ : bevelInner_;
    if (borderSingle_)
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    else if (shown == TBevelCut::bvNone)
        frame->setFrameStyle(QFrame::NoFrame);
    else
        frame->setFrameStyle(QFrame::Panel | (shown == TBevelCut::bvRaised ? QFrame::Raised : QFrame::Sunken));
}

} // namespace ui
