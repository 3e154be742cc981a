/*
 * Routes message boxes and modal runs through the installed service, or the built-in one while
 * none is installed. The free functions ask MessageService() on each call, so a replacement takes
 * effect from the next call. The built-in service turns a dialog type into an icon and a caption,
 * MakeMessageBox builds the box and tags its buttons with modal results, and RunBox reads the tag
 * of the pressed button back. Forms and toolkit dialogs bypass the box and run their own modal
 * loops.
 */
#include "platform/ui/MessageService.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <memory>

namespace ui {

namespace {

// The role also matters for closing: QMessageBox can take a sole button with the reject role as
// its escape button.
struct ButtonInfo {
    TMsgDlgButtons button;
    const char16_t* caption;
    QMessageBox::ButtonRole role;
    TModalResult result;
};

// In the order the boxes lay them out.
constexpr std::array<ButtonInfo, 10> kButtons{{
    {mbYes, u"&Sí", QMessageBox::YesRole, mrYes},
    {mbNo, u"&No", QMessageBox::NoRole, mrNo},
    {mbOK, u"Aceptar", QMessageBox::AcceptRole, mrOk},
    {mbCancel, u"Cancelar", QMessageBox::RejectRole, mrCancel},
    {mbAbort, u"&Anular", QMessageBox::RejectRole, mrAbort},
    {mbRetry, u"&Reintentar", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, u"&Ignorar", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, u"&Todos", QMessageBox::AcceptRole, mrAll},
    {mbNoToAll, u"N&o a todos", QMessageBox::NoRole, mrNoToAll},
    {mbYesToAll, u"Sí a &todos", QMessageBox::YesRole, mrYesToAll},
}};

struct TypeInfo {
    QMessageBox::Icon icon;
    const char16_t* caption; // nullptr: the application's title
};

TypeInfo InfoOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return {QMessageBox::Warning, u"Advertencia"};
    case TMsgDlgType::mtError: return {QMessageBox::Critical, u"Error"};
    case TMsgDlgType::mtInformation: return {QMessageBox::Information, u"Información"};
    case TMsgDlgType::mtConfirmation: return {QMessageBox::Question, u"Confirmar"};
    case TMsgDlgType::mtCustom: break;
    }
    // Reached by mtCustom; the null caption makes MessageDlg fall back to the application's title.
    return {QMessageBox::NoIcon, nullptr};
}

QString ApplicationTitle() { return HasApplication() ? Application().Title() : QString(); }

constexpr const char* kResultProperty = "zvModalResult";
// The widest line of a message, in average characters, before it wraps.
constexpr int kWidestLine = 90;

// Widens the text so that it wraps only when it must, and then into lines of even
// length: the box's own wrapping at its narrow default width leaves scraps such as a
// final "1." on a line of their own.
void FitText(QMessageBox& box, const QString& text)
{
    // This is the name Qt gives the text label inside the box; if it is not found, the box keeps
    // its own width.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    const int oneLine = metrics.horizontalAdvance(text);
    const int widest = kWidestLine * metrics.averageCharWidth();
    // Rounds up. With an average character of 6 pixels the widest line is 540, so a text of 1200
    // pixels needs (1200 + 539) / 540 = 3 lines.
    const int lines = (oneLine + widest - 1) / widest;
    // Those 3 lines get 400 pixels each plus two of the widest characters, as slack for words that
    // do not break evenly. A single line gets one pixel to spare.
    label->setMinimumWidth(lines <= 1 ? oneLine + 1 : oneLine / lines + 2 * metrics.maxWidth());
}

// Runs a box; the modal result of the button pressed, Cancel when the box was closed.
TModalResult RunBox(QMessageBox::Icon icon, const QString& caption, const QString& text, TMsgDlgButtons buttons)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(icon, caption, text, buttons);
    // The return value of exec() is of no use with custom buttons, so the answer comes from the
    // clicked button's property.
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // Closing a box that has an escape button counts as pressing it, so a box with OK alone gives
    // mrOk. mrCancel stands for the case where no button is reported.
    return clicked ? static_cast<TModalResult>(clicked->property(kResultProperty).toInt()) : mrCancel;
}

class TDefaultMessageService final : public IMessageService {
public:
    void ShowMessage(const QString& text) override { RunBox(QMessageBox::NoIcon, ApplicationTitle(), text, mbOK); }

    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        const TypeInfo info = InfoOf(type);
        return RunBox(info.icon, info.caption ? QString::fromUtf16(info.caption) : ApplicationTitle(), text, buttons);
    }

    void ShowError(const QString& text) override { RunBox(QMessageBox::Critical, ApplicationTitle(), text, mbOK); }

    TModalResult ExecModal(TForm& form) override { return form.ExecuteModalLoop(); }

    TModalResult ExecDialog(QDialog& dialog) override { return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel; }
};

TDefaultMessageService& DefaultService()
{
    // Built on first use, so it does not depend on the order in which other static objects are set
    // up.
    static TDefaultMessageService service;
    return service;
}

// Borrowed, not owned: a service must stay alive until it is replaced here.
IMessageService* installed = nullptr;

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                            TMsgDlgButtons buttons)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, text);
    QPushButton* first = nullptr;
    const auto add = [&](const ButtonInfo& info) {
        QPushButton* button = box->addButton(QString::fromUtf16(info.caption), info.role);
        button->setProperty(kResultProperty, static_cast<int>(info.result));
        if (!first)
            first = button;
    };
    // The table's order, not the caller's, decides which button comes first and so becomes the
    // default: mbCancel | mbOK makes OK the default.
    for (const ButtonInfo& info : kButtons)
        if (buttons & info.button)
            add(info);
    // Entry 2 is the OK button; reordering the table must keep this index in step.
    if (!first)
        add(kButtons[2]);
    box->setDefaultButton(first);
    FitText(*box, text);
    return box;
}

IMessageService& MessageService() { return installed ? *installed : DefaultService(); }

IMessageService* SetMessageService(IMessageService* service)
{
    // Handing back the earlier service lets scopes nest, provided they end in reverse order.
    IMessageService* previous = installed;
    installed = service;
    return previous;
}

void ShowMessage(const QString& text) { MessageService().ShowMessage(text); }

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return MessageService().MessageDlg(text, type, buttons);
}

void ShowError(const QString& text) { MessageService().ShowError(text); }

} // namespace ui
