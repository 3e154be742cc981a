#pragma once
// Visual controls: components that own a widget. The widget's parent is the widget of
// the control's Parent container, which may differ from the component's owner. User
// events are fired guarded (ui::Guarded): an exception that leaves a handler is shown
// and ends that event.

#include "platform/rtl/Component.h"
#include "platform/rtl/Set.h"
#include "platform/ui/Events.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
RTL_SET_OPERATORS(TAnchorKind)
using TAnchors = rtl::TSet<TAnchorKind>;

class TControl : public rtl::TComponent {
    Q_OBJECT
public:
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    // Where the controls whose Parent this is put their widgets.
    virtual QWidget* ClientWidget() const { return widget_; }

    TControl* Parent() const { return parent_; }
    virtual void SetParent(TControl* parent);
    // The controls whose Parent this is, in the order they were given it.
    std::vector<TControl*> Controls() const;

    int Left() const { return Settled().x(); }
    int Top() const { return Settled().y(); }
    int Width() const { return Settled().width(); }
    int Height() const { return Settled().height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors) { anchors_ = anchors; }

    // The control's own flag: a visible control inside a hidden container is shown
    // when the container is.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    QColor Color() const;
    virtual void SetColor(const QColor& color);
    QFont Font() const { return widget_->font(); }
    virtual void SetFont(const QFont& font) { widget_->setFont(font); }
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // Position in the keyboard order among the controls of the same Parent; by
    // default the order in which they were given it.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return widget_->focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool stop);
    // The focusable widgets of this control and its contents in keyboard order.
    virtual std::vector<QWidget*> TabChain() const;
    // Hands the keyboard order to the toolkit for this control and its contents.
    void ApplyTabOrder();

    bool Focused() const;
    void SetFocus();

    // Runs the click: the user event when one is bound.
    virtual void Click();

    rtl::TNotifyEvent OnClick;
    rtl::TNotifyEvent OnDblClick;
    rtl::TNotifyEvent OnEnter;
    rtl::TNotifyEvent OnExit;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    // Takes ownership of `widget`. `input` is the widget that gets the keyboard and
    // mouse (the widget itself unless given).
    TControl(rtl::TComponent* owner, QWidget* widget, bool visible = true);

    // The widget that receives keyboard and mouse input, watched for the events.
    void WatchInput(QWidget* input);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A control that puts off fitting its size while nobody can see it (an autosized
    // label on a hidden page) fits it here: whoever asks for its bounds gets them settled.
    virtual void SettleBounds() const {}
    const QWidget& Settled() const
    {
        SettleBounds();
        return *widget_;
    }

    // The palette role that Color paints.
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }
    // Whether a click of the mouse on the widget is the control's click (labels,
    // panels); buttons and boxes report their clicks themselves.
    virtual bool MouseClicks() const { return false; }

    virtual void DoKeyDown(int& key, TShiftState shift);
    virtual void DoKeyPress(QChar& key);
    virtual void DoKeyUp(int& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();

    // Lays out the aligned and anchored controls after this container resized.
    void AlignControls();
    // A control inside this container was placed, moved or resized.
    virtual void ChildBoundsChanged(TControl* child) {}

private:
    bool HandleKey(QKeyEvent& event, bool press);
    bool HandleMouse(QEvent& event);
    // Whether a press (and its release) is dropped because the focus it gave was taken back.
    bool PressRefused(QObject* watched, QEvent& event);
    void SortChildren();
    void ContainerResized(QSize oldSize);

    QPointer<QWidget> widget_;
    QPointer<TControl> parent_;
    std::vector<QPointer<TControl>> children_;
    bool visible_;
    bool enabled_ = true;
    QColor color_;
    QString hint_;
    bool showHint_ = false;
    int tabOrder_ = -1;
    TAlign align_ = TAlign::alNone;
    TAnchors anchors_ = akLeft | akTop;
    QSize lastClientSize_;
    bool aligning_ = false;
    bool entered_ = false;
    bool pressRefused_ = false;
};

// The form that holds the control (walking its Parent containers); nullptr when none.
class TForm;
TForm* ParentForm(const TControl* control);

} // namespace ui
