#include "platform/ui/Control.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// Focus that moves to a popup or away with the window is not the user leaving or
// entering a control.
bool IsControlFocusChange(const QFocusEvent& event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// The character that a key types, as the class library reports it: a letter with
// Ctrl is its control character (Ctrl+V is 22); Tab moves the focus and Delete
// removes, so neither types one. Null when the key types nothing.
QChar TypedChar(const QKeyEvent& event)
{
    if (event.text().isEmpty())
        return QChar();
    const QChar typed = event.text().front();
    if (typed == QLatin1Char('\t') || typed == QChar(0x7F))
        return QChar();
    // With 'v' as 118 and 'a' as 97, Ctrl+V gives 118 - 97 + 1 = 22. Text that already is a
    // control character falls through to the last return unchanged.
    if ((event.modifiers() & Qt::ControlModifier) && typed.toLatin1() >= 'a' && typed.toLatin1() <= 'z')
        return QChar(typed.toLatin1() - 'a' + 1);
    if ((event.modifiers() & Qt::ControlModifier) && typed.toLatin1() >= 'A' && typed.toLatin1() <= 'Z')
        return QChar(typed.toLatin1() - 'A' + 1);
    return typed;
}

} // namespace

TControl::TControl(rtl::TComponent* owner, QWidget* widget, bool visible)
    : rtl::TComponent(owner), widget_(widget), visible_(visible)
{
    WatchInput(widget);
    // The widget goes by the control's name, so that a window can be searched by it.
    connect(this, &QObject::objectNameChanged, widget, [widget](const QString& name) { widget->setObjectName(name); });
}

TControl::~TControl()
{
    if (parent_)
        std::erase_if(parent_->children_, [this](const QPointer<TControl>& c) { return c.data() == this; });
    // A container's widget takes its children's widgets with it, so the widget may
    // already be gone.
    if (widget_) {
        // Cut the signals first, so that nothing the widget emits while it is destroyed reaches
        // this half-destroyed control.
        QObject::disconnect(widget_, nullptr, this, nullptr);
        delete widget_.data();
    }
}

void TControl::WatchInput(QWidget* input) { input->installEventFilter(this); }

void TControl::SetParent(TControl* parent)
{
    if (parent_)
        std::erase_if(parent_->children_, [this](const QPointer<TControl>& c) { return c.data() == this; });
    parent_ = parent;
    widget_->setParent(parent ? parent->ClientWidget() : nullptr);
    if (!parent)
        return;
    parent->ClientWidget()->installEventFilter(parent);
    parent->children_.emplace_back(this);
    // A tab order set before, even under another parent, counts as a request. With two children
    // present and 0 requested, this control first gets 2, then moves to 0 and the others become 1
    // and 2.
    const int requested = tabOrder_;
    tabOrder_ = static_cast<int>(parent->children_.size()) - 1;
    if (requested >= 0)
        SetTabOrder(requested);
    // Giving a widget a new parent hides it, so the control's own flag has to be applied again.
    widget_->setVisible(visible_);
    if (align_ != TAlign::alNone)
        parent->AlignControls();
    parent->ChildBoundsChanged(this);
}

std::vector<TControl*> TControl::Controls() const
{
    std::vector<TControl*> controls;
    for (const QPointer<TControl>& child : children_)
        if (child)
            controls.push_back(child);
    return controls;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
    // A hidden widget gets its resize event only when it is shown, so the contents are laid out
    // here at once. The event that comes later finds the size already recorded and does nothing.
    ContainerResized(lastClientSize_);
    if (!parent_)
        return;
    if (align_ != TAlign::alNone)
        parent_->AlignControls();
    parent_->ChildBoundsChanged(this);
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (parent_)
        parent_->AlignControls();
}

void TControl::ContainerResized(QSize oldSize)
{
    const QSize size = ClientWidget()->size();
    if (size == lastClientSize_)
        return;
    lastClientSize_ = size;
    const int dw = oldSize.isValid() ? size.width() - oldSize.width() : 0;
    const int dh = oldSize.isValid() ? size.height() - oldSize.height() : 0;
    for (TControl* child : Controls()) {
        if (child->align_ != TAlign::alNone || (dw == 0 && dh == 0))
            continue;
        child->SettleBounds(); // an anchored side moves from the settled bounds
        QRect r = child->widget_->geometry();
        if (child->anchors_ & akRight)
            (child->anchors_ & akLeft) ? r.setWidth(r.width() + dw) : r.moveLeft(r.left() + dw);
        if (child->anchors_ & akBottom)
            (child->anchors_ & akTop) ? r.setHeight(r.height() + dh) : r.moveTop(r.top() + dh);
        if (r != child->widget_->geometry())
            child->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
    AlignControls();
}

void TControl::AlignControls()
{
    // Placing a child can lead back here; the layout already running must finish with its own free
    // area.
    if (aligning_)
        return;
    aligning_ = true;
    QRect free = ClientWidget()->rect();
    // Sets the geometry directly instead of through SetBounds, which would ask this container to
    // align again and report a change of bounds for each child.
    const auto place = [](TControl* child, const QRect& r) {
        child->widget_->setGeometry(r);
        child->ContainerResized(child->lastClientSize_);
    };
    // The order of passes decides who gets the corners. In an area of 300 x 200 with a top of 30,
    // a bottom of 20 and a left of 50, the first two span all 300, the left one gets height 150,
    // and the client gets 250 x 150 at (50, 30). Within one pass the children go in the order they
    // were given the parent.
    for (const TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (TControl* child : Controls()) {
            if (child->align_ != pass || !child->visible_)
                continue;
            const int w = child->Width(), h = child->Height();
            switch (pass) {
            case TAlign::alTop:
                place(child, QRect(free.left(), free.top(), free.width(), h));
                free.setTop(free.top() + h);
                break;
            case TAlign::alBottom:
                // QRect's bottom() and right() are the last pixel inside, hence the + 1: in a
                // height of 200, bottom() is 199 and a control 20 high starts at 180.
                place(child, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
                free.setBottom(free.bottom() - h);
                break;
            case TAlign::alLeft:
                place(child, QRect(free.left(), free.top(), w, free.height()));
                free.setLeft(free.left() + w);
                break;
            case TAlign::alRight:
                place(child, QRect(free.right() + 1 - w, free.top(), w, free.height()));
                free.setRight(free.right() - w);
                break;
            // The free area is not reduced here, so several client controls lie on top of each
            // other.
            case TAlign::alClient: place(child, free); break;
            case TAlign::alNone: break;
            }
        }
    }
    aligning_ = false;
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    // Showing a widget without a parent would open it as a window of its own. Only the flag is
    // kept then, and SetParent applies it.
    if (widget_->parentWidget() || !visible)
        widget_->setVisible(visible);
    if (align_ != TAlign::alNone && parent_)
        parent_->AlignControls();
}

void TControl::SetEnabled(bool enabled)
{
    // Kept apart from the widget's state, which also turns disabled when a container is disabled.
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

QColor TControl::Color() const { return color_.isValid() ? color_ : widget_->palette().color(ColorRole()); }

void TControl::SetColor(const QColor& color)
{
    color_ = color;
    QPalette palette = widget_->palette();
    palette.setColor(ColorRole(), color);
    widget_->setPalette(palette);
    // A child widget does not paint its Window colour unless it is told to fill its background.
    if (ColorRole() == QPalette::Window)
        widget_->setAutoFillBackground(true);
}

QColor TControl::FontColor() const { return widget_->palette().color(QPalette::WindowText); }

void TControl::SetFontColor(const QColor& color)
{
    QPalette palette = widget_->palette();
    // Plain widgets, input boxes and buttons take their text colour from different palette roles,
    // so all three are set.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget_->setPalette(palette);
}

void TControl::SetHint(const QString& hint)
{
    hint_ = hint;
    widget_->setToolTip(showHint_ ? hint_ : QString());
}

void TControl::SetShowHint(bool show)
{
    showHint_ = show;
    widget_->setToolTip(showHint_ ? hint_ : QString());
}

void TControl::SortChildren()
{
    std::stable_sort(children_.begin(), children_.end(), [](const QPointer<TControl>& a, const QPointer<TControl>& b) {
        return (a ? a->tabOrder_ : -1) < (b ? b->tabOrder_ : -1);
    });
}

void TControl::SetTabOrder(int order)
{
    // Without siblings there is nothing to number; SetParent picks the value up later.
    if (!parent_) {
        tabOrder_ = order;
        return;
    }
    // Moves this control to the position and numbers the others around it, as the
    // class library does.
    std::vector<TControl*> siblings = parent_->Controls();
    std::stable_sort(siblings.begin(), siblings.end(), [](TControl* a, TControl* b) { return a->tabOrder_ < b->tabOrder_; });
    std::erase(siblings, this);
    // Out-of-range orders go to the nearest end. For A, B, C, D, moving C to 0 gives C 0, A 1, B
    // 2, D 3, and moving it to 99 makes it last.
    const auto position = static_cast<std::size_t>(std::clamp(order, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        siblings[i]->tabOrder_ = static_cast<int>(i);
}

void TControl::SetTabStop(bool stop) { widget_->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus); }

std::vector<QWidget*> TControl::TabChain() const
{
    std::vector<QWidget*> chain;
    // The control's own widget comes before its contents, and each child's whole chain comes
    // before the next child, so Tab finishes one container before entering the next.
    if (widget_->focusPolicy() & Qt::TabFocus)
        chain.push_back(widget_);
    std::vector<TControl*> children = Controls();
    std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) { return a->tabOrder_ < b->tabOrder_; });
    for (TControl* child : children) {
        const std::vector<QWidget*> inner = child->TabChain();
        chain.insert(chain.end(), inner.begin(), inner.end());
    }
    return chain;
}

void TControl::ApplyTabOrder()
{
    const std::vector<QWidget*> chain = TabChain();
    // The toolkit takes the order as pairs: a chain A, B, C is handed over as A to B, then B to C.
    // SetTabOrder changes only the numbers, so it has no effect on the toolkit by itself.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool TControl::Focused() const
{
    const QWidget* focus = QApplication::focusWidget();
    // Focus on an inner widget counts too, such as the line edit of an editable combo box.
    return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

void TControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DoKeyDown(int& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TControl::DoKeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TControl::DoKeyUp(int& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

bool TControl::HandleKey(QKeyEvent& event, bool press)
{
    int key = event.key();
    const TShiftState shift = ShiftStateOf(event);
    if (!press) {
        // A held key repeats its releases as well; only the real one is reported.
        if (!event.isAutoRepeat())
            Guarded([&] { DoKeyUp(key, shift); });
        return false;
    }
    // Returning true keeps the key from the widget: either the handler failed or it set the key to
    // 0. No key press follows then.
    if (!Guarded([&] { DoKeyDown(key, shift); }) || key == 0)
        return true;
    const QChar original = TypedChar(event);
    if (original.isNull())
        return false;
    QChar typed = original;
    if (!Guarded([&] { DoKeyPress(typed); }) || typed.isNull())
        return true;
    if (typed == original)
        return false;
    // The handler replaced the character: the widget gets the new one instead.
    QKeyEvent replaced(QEvent::KeyPress, event.key(), event.modifiers(), QString(typed));
    const QPointer<QObject> target = QApplication::focusWidget();
    if (target) {
        // The filter is taken off while the new event is sent, or the replaced character would run
        // the key handlers again. The target is a QPointer because handling the key may destroy
        // it.
        target->removeEventFilter(this);
        QCoreApplication::sendEvent(target, &replaced);
        if (target)
            target->installEventFilter(this);
    }
    return true;
}

bool TControl::PressRefused(QObject* watched, QEvent& event)
{
    if (event.type() == QEvent::MouseButtonRelease && std::exchange(pressRefused_, false))
        return true;
    if (event.type() != QEvent::MouseButtonPress)
        return false;
    // The toolkit gives the focus before the press arrives; when it is elsewhere now,
    // the control that had it refused to let go (a value it could not write), and
    // the press does nothing, so that one fault gives one message.
    const auto* pressed = qobject_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    pressRefused_ = pressed && (pressed->focusPolicy() & Qt::ClickFocus) && pressed->isEnabled() && focus && focus != widget_
                    && !widget_->isAncestorOf(focus);
    return pressRefused_;
}

bool TControl::HandleMouse(QEvent& event)
{
    auto& mouse = static_cast<QMouseEvent&>(event);
    const TShiftState shift = ShiftStateOf(mouse);
    const QPoint at = mouse.position().toPoint();
    const int button = ButtonOf(mouse.button());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (OnMouseDown)
            Guarded([&] { OnMouseDown(this, button, shift, at.x(), at.y()); });
        break;
    case QEvent::MouseButtonRelease:
        if (OnMouseUp)
            Guarded([&] { OnMouseUp(this, button, shift, at.x(), at.y()); });
        // Releasing the button outside the widget is not a click, so the user can still back out
        // by dragging away.
        if (MouseClicks() && mouse.button() == Qt::LeftButton && widget_ && widget_->rect().contains(at))
            Guarded([this] { Click(); });
        break;
    case QEvent::MouseButtonDblClick:
        if (OnDblClick)
            Guarded([this] { OnDblClick(this); });
        break;
    default: break;
    }
    return false;
}

bool TControl::eventFilter(QObject* watched, QEvent* event)
{
    if (widget_ && watched == ClientWidget() && event->type() == QEvent::Resize && !aligning_) {
        ContainerResized(static_cast<QResizeEvent*>(event)->oldSize());
        return false;
    }
    if (watched != widget_ && !(widget_ && widget_->isAncestorOf(qobject_cast<QWidget*>(watched))))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return HandleKey(*static_cast<QKeyEvent*>(event), true);
    case QEvent::KeyRelease: return HandleKey(*static_cast<QKeyEvent*>(event), false);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return PressRefused(watched, *event) || HandleMouse(*event);
    case QEvent::FocusIn:
        // Focus moving between the widgets of one control (the buttons of a radio
        // group) neither enters nor leaves it.
        if (IsControlFocusChange(*static_cast<QFocusEvent*>(event)) && !std::exchange(entered_, true))
            Guarded([this] { DoEnter(); });
        return false;
    case QEvent::FocusOut:
        if (IsControlFocusChange(*static_cast<QFocusEvent*>(event)) && !Focused() && std::exchange(entered_, false))
            Guarded([this] { DoExit(); });
        return false;
    default: return false;
    }
}

TForm* ParentForm(const TControl* control)
{
    for (const TControl* c = control; c; c = c->Parent())
        if (auto* form = qobject_cast<TForm*>(const_cast<TControl*>(c)))
            return form;
    // A control not placed inside a form may still be owned by one, directly or through other
    // owners. Parents are tried first, so the form that holds the control wins over the one that
    // owns it.
    for (QObject* o = control ? control->Owner() : nullptr; o; o = o->parent())
        if (auto* form = qobject_cast<TForm*>(o))
            return form;
    return nullptr;
}

} // namespace ui
