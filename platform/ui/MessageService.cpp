/*
 * Routes the free functions for boxes to the installed service or, with none installed, to a
 * default that shows Qt dialogs. In the default, MessageDlg turns the type into an icon and
 * caption, and RunBox picks the buttons from a table by bit mask, runs the box and maps the
 * pressed button to a modal result. Modal forms run their own loop, and toolkit dialogs are
 * reduced to Ok or Cancel.
 */
#include "platform/ui/MessageService.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <array>

namespace ui {

namespace {

// Ties one button bit to its caption, its Qt role and the modal result it gives. RunBox walks the
// table in order, so the order of the rows decides which button is added first and becomes the
// default.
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

// A type without a row of its own gets no icon and a null caption, which MessageDlg replaces by
// the application's title.
TypeInfo InfoOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return {QMessageBox::Warning, u"Advertencia"};
    case TMsgDlgType::mtError: return {QMessageBox::Critical, u"Error"};
    case TMsgDlgType::mtInformation: return {QMessageBox::Information, u"Información"};
    case TMsgDlgType::mtConfirmation: return {QMessageBox::Question, u"Confirmar"};
    case TMsgDlgType::mtCustom: break;
    }
    return {QMessageBox::NoIcon, nullptr};
}

// Gives an empty title while there is no application object, so a box can be shown before it
// exists.
QString ApplicationTitle()
{
    return HasApplication() ? Application().Title() : QString();
}

// Runs a box; the modal result of the button pressed, Cancel when the box was closed.
TModalResult RunBox(QMessageBox::Icon icon, const QString& caption, const QString& text, TMsgDlgButtons buttons)
{
    // With mbOKCancel (4 + 8 = 12) the loop adds Aceptar and then Cancelar; Aceptar is the default
    // and pressing it gives mrOk.
    QMessageBox box(icon, caption, text);
    std::vector<std::pair<QAbstractButton*, TModalResult>> added;
    for (const ButtonInfo& info : kButtons)
        if (buttons & info.button)
            added.emplace_back(box.addButton(QString::fromUtf16(info.caption), info.role), info.result);
    // A mask without a known bit still gets one button; index 2 is the Aceptar row, so this
    // depends on the table's order.
    if (added.empty())
        added.emplace_back(box.addButton(QString::fromUtf16(kButtons[2].caption), QMessageBox::AcceptRole), mrOk);
    box.setDefaultButton(qobject_cast<QPushButton*>(added.front().first));
    box.exec();
    // The pressed button is found by its pointer, because the value returned by exec is not a
    // modal result for buttons added with a caption and role.
    for (const auto& [button, result] : added)
        if (box.clickedButton() == button)
            return result;
    return mrCancel;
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

    TModalResult ExecDialog(QDialog& dialog) override
    {
        // Every outcome other than Accepted counts as Cancel.
        return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
    }
};

TDefaultMessageService& DefaultService()
{
    // Built on the first call, so it is ready whenever it is asked for.
    static TDefaultMessageService service;
    return service;
}

// Not owned: an installed service must stay alive until another one, or nullptr, takes its place.
IMessageService* installed = nullptr;

} // namespace

IMessageService& MessageService() { return installed ? *installed : DefaultService(); }

IMessageService* SetMessageService(IMessageService* service)
{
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
