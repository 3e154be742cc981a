#include "platform/ui/Form.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QScopeGuard>

namespace ui {

// The form's window: reports the toolkit's show, hide and close to the form.
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form) : form_(form) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            form_.WindowShown();
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (!event->spontaneous())
            form_.WindowHidden();
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: Close hides it or ends its modal run.
        event->ignore();
        Guarded([this] { form_.Close(); });
    }

private:
    TForm& form_;
};

TForm::TForm(rtl::TComponent* owner) : TControl(owner, new TFormWindow(*this), false) {}

TForm::~TForm()
{
    // The components go first, while the window that holds their widgets still exists.
    while (const int count = ComponentCount())
        delete Components(count - 1);
}

WId TForm::Handle() const { return Widget()->winId(); }

QString TForm::Caption() const { return Widget()->windowTitle(); }

void TForm::SetCaption(const QString& caption) { Widget()->setWindowTitle(caption); }

void TForm::Show()
{
    if (!showFired_) {
        showFired_ = true;
        DoShow();
    }
    TControl::SetVisible(true);
    Widget()->show();
}

void TForm::Hide()
{
    TControl::SetVisible(false);
}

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
    modalResult_ = mrNone;
    modal_ = true;
    const auto leave = qScopeGuard([this] { modal_ = false; });
    modalResult_ = MessageService().ExecModal(*this);
    return modalResult_;
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        modalLoop_->quit();
}

TModalResult TForm::ExecuteModalLoop()
{
    QWidget* window = Widget();
    window->setWindowModality(Qt::ApplicationModal);
    const auto restore = qScopeGuard([window] { window->setWindowModality(Qt::NonModal); });
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    const auto forget = qScopeGuard([this] { modalLoop_ = nullptr; });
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
    if (showFired_)
        return;
    showFired_ = true;
    Guarded([this] { DoShow(); });
}

} // namespace ui
