#include "platform/ui/Form.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <algorithm>
#include <functional>

namespace ui {

// The form's window: reports the toolkit's show, hide, resize and close to the form
// and gives it the Enter and Esc that no control took.
class TFormWindow : public QWidget {
public:
    // The form is still under construction when it creates this window, so the constructor only
    // keeps the reference.
    explicit TFormWindow(TForm& form) : form_(form) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // Spontaneous shows and hides come from the window system, as when the user minimizes and
        // restores the window, and do not count as a new showing.
        if (!event->spontaneous())
            form_.WindowShown();
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (!event->spontaneous())
            form_.WindowHidden();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        form_.LayOutWindow();
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: Close hides it or ends its modal run.
        event->ignore();
        Guarded([this] { form_.Close(); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (form_.PressDialogKey(event->key()))
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }

private:
    TForm& form_;
};

namespace {

// Searches depth first in the order of Controls() and stops at the first match: a matching button
// inside a panel wins over one that follows the panel.
template <typename Test>
TButton* FindButton(const TControl& container, Test test)
{
    for (TControl* child : container.Controls()) {
        if (auto* button = qobject_cast<TButton*>(child); button && test(*button) && button->Visible() && button->Enabled())
            return button;
        if (TButton* inner = FindButton(*child, test))
            return inner;
    }
    return nullptr;
}

} // namespace

TForm::TForm(rtl::TComponent* owner) : TControl(owner, new TFormWindow(*this), false)
{
    client_ = new QWidget(Widget());
    client_->installEventFilter(this);
    // Comes after client_ is created, because the layout sets its geometry.
    SetBounds(0, 0, 640, 480);
}

TForm::~TForm()
{
    // The components go first, last created first, while the window that holds their
    // widgets still exists.
    while (const int count = ComponentCount())
        delete Components(count - 1);
}

WId TForm::Handle() const { return Widget()->winId(); }

QString TForm::Caption() const { return Widget()->windowTitle(); }

void TForm::SetCaption(const QString& caption) { Widget()->setWindowTitle(caption); }

// Uses the size hint, so the height is known before the bar has been laid out.
int TForm::MenuHeight() const { return menu_ ? menu_->MenuBar()->sizeHint().height() : 0; }

void TForm::LayOutWindow()
{
    const int menuHeight = MenuHeight();
    if (menu_)
        menu_->MenuBar()->setGeometry(0, 0, Width(), menuHeight);
    // With a height of 480 and a menu bar of 22, the client area starts at 22 and is 458 high.
    client_->setGeometry(0, menuHeight, Width(), Height() - menuHeight);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    Widget()->setGeometry(left, top, width, height);
    // A hidden window gets its resize event only when it is shown, so the layout is not left to
    // that event.
    LayOutWindow();
    TControl::SetBounds(left, top, width, height);
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (menu_)
        menu_->MenuBar()->setParent(nullptr);
    const int clientHeight = ClientHeight();
    menu_ = menu;
    if (menu)
        menu->MenuBar()->setParent(Widget());
    SetClientHeight(clientHeight);
    // Shown once it is placed: a bar shown without a size is first sized to its items.
    if (menu)
        menu->MenuBar()->show();
}

void TForm::UpdateWindowFlags()
{
    Qt::WindowFlags flags = borderStyle_ == TFormBorderStyle::bsDialog ? Qt::Dialog : Qt::Window;
    if (borderStyle_ == TFormBorderStyle::bsNone)
        flags |= Qt::FramelessWindowHint;
    // CustomizeWindowHint drops the default title bar buttons, leaving those added below; minimize
    // and maximize take effect only together with the system menu.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons_ & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons_ & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_ & biMaximize)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (Widget()->parentWidget())
        return; // embedded: no window decoration of its own
    // setWindowFlags hides a visible window, so its state is noted first and the window shown
    // again afterwards.
    const bool shown = Widget()->isVisible();
    Widget()->setWindowFlags(flags);
    if (shown)
        Widget()->show();
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    UpdateWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    UpdateWindowFlags();
}

TButton* TForm::DefaultButton() const
{
    return FindButton(*this, [](const TButton& b) { return b.Default(); });
}

TButton* TForm::CancelButton() const
{
    return FindButton(*this, [](const TButton& b) { return b.Cancel(); });
}

bool TForm::PressDialogKey(int key)
{
    TButton* button = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A focused button takes Enter itself.
        if (auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            focused && Widget()->isAncestorOf(focused)) {
            focused->click();
            return true;
        }
        button = DefaultButton();
    } else if (key == Qt::Key_Escape) {
        button = CancelButton();
    }
    if (!button)
        return false;
    Guarded([button] { button->Click(); });
    return true;
}

namespace {

// The first control, in keyboard order through the containers, that `wanted` picks.
TControl* FirstInTabOrder(const TControl& container, const std::function<bool(TControl&)>& wanted)
{
    std::vector<TControl*> children = container.Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* child : children) {
        if (wanted(*child))
            return child;
        if (TControl* inner = FirstInTabOrder(*child, wanted))
            return inner;
    }
    return nullptr;
}

bool TakesValue(TControl& control)
{
    if (auto* bound = dynamic_cast<TDataBound*>(&control))
        return bound->DataLink().CanModify();
    if (const auto* grid = qobject_cast<TDBGrid*>(&control))
        return (grid->Options() & dgEditing) && !grid->ReadOnly() && grid->DataSet() && grid->DataSet()->CanModify();
    return false;
}

} // namespace

bool TForm::Reachable(const QWidget& widget) const { return widget.isEnabled() && widget.isVisibleTo(Widget()); }

QWidget* TForm::FirstTabStop(const TControl& control) const
{
    for (QWidget* widget : control.TabChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && Reachable(*widget))
            return widget;
    return nullptr;
}

bool TForm::FocusFirstEditable()
{
    TControl* first = FirstInTabOrder(*this, [this](TControl& control) {
        return Reachable(*control.Widget()) && TakesValue(control) && FirstTabStop(control);
    });
    if (first)
        FirstTabStop(*first)->setFocus(Qt::TabFocusReason);
    return first != nullptr;
}

void TForm::FocusFirstTabStop()
{
    if (Focused())
        return;
    if (QWidget* first = FirstTabStop(*this))
        first->setFocus(Qt::TabFocusReason);
}

void TForm::Show()
{
    ApplyTabOrder();
    if (position_ == TPosition::poScreenCenter && !Widget()->parentWidget())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            Widget()->move(screen->availableGeometry().center() - Widget()->rect().center());
    if (!showFired_) {
        showFired_ = true;
        // A show event that failed leaves the form unshown: the next showing runs it again.
        auto unshown = qScopeGuard([this] { showFired_ = false; });
        DoShow();
        unshown.dismiss();
    }
    TControl::SetVisible(true);
    Widget()->show();
    FocusFirstTabStop();
}

void TForm::Hide() { TControl::SetVisible(false); }

void TForm::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void TForm::Close()
{
    if (modal_) {
        // Only sets the result; ExecuteModalLoop then fires the close event and hides the form, so
        // neither happens twice.
        SetModalResult(mrCancel);
        return;
    }
    DoClose();
    Hide();
}

TModalResult TForm::ShowModal()
{
    if (modal_)
        throw rtl::Exception(QStringLiteral("No se puede mostrar modal una ventana que ya lo está"));
    // A result left from an earlier run would end the new loop at once.
    modalResult_ = mrNone;
    modal_ = true;
    // Also runs when ExecModal throws; otherwise the form would refuse every later modal run.
    const auto leave = qScopeGuard([this] { modal_ = false; });
    modalResult_ = MessageService().ExecModal(*this);
    return modalResult_;
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    // There is no loop yet while OnShow runs; a result set there is found by the loop condition in
    // ExecuteModalLoop.
    if (result != mrNone && modalLoop_)
        modalLoop_->quit();
}

TModalResult TForm::ExecuteModalLoop()
{
    QWidget* window = Widget();
    // Modality has no effect on a window already visible, so it is set before Show.
    window->setWindowModality(Qt::ApplicationModal);
    const auto restore = qScopeGuard([window] { window->setWindowModality(Qt::NonModal); });
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // Declared after the loop, so the pointer is cleared before the loop is destroyed.
    const auto forget = qScopeGuard([this] { modalLoop_ = nullptr; });
    // The result decides, not the return of exec: a loop that quits without one is entered again.
    while (modalResult_ == mrNone)
        loop.exec();
    DoClose();
    Hide();
    return modalResult_;
}

void TForm::Loaded()
{
    LoadOwnedComponents(*this);
    DoCreate();
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TForm::DoClose()
{
    if (OnClose)
        OnClose(this);
}

void TForm::WindowShown()
{
    ApplyTabOrder();
    // Show has already fired the event for its own showings; the rest covers a window the toolkit
    // shows itself, such as a form embedded in a parent being shown. Errors are guarded here,
    // whereas in Show they reach the caller.
    if (showFired_)
        return;
    showFired_ = true;
    Guarded([this] { DoShow(); });
}

} // namespace ui
