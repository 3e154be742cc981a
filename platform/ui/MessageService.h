#pragma once
// Every message box and every modal form or dialog of the process goes through one
// service. The default one shows real Qt dialogs; a test installs its own to read the
// texts and give the answers.

#include "platform/rtl/Set.h"
#include "platform/ui/ModalResult.h"

#include <QMessageBox>
#include <QString>
#include <memory>

class QDialog;

namespace ui {

class TForm;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// One bit per button; a set of buttons is their bitwise or.
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll };
using enum TMsgDlgBtn;
RTL_SET_OPERATORS(TMsgDlgBtn)
using TMsgDlgButtons = rtl::TSet<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

class IMessageService {
public:
    virtual ~IMessageService() = default;
    // A plain box with the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A box of the given kind with the given buttons; the answer as a modal result.
    virtual TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // The error box of an exception that left an event handler.
    virtual void ShowError(const QString& text) = 0;
    // Runs the form modally and gives the result that ended it.
    virtual TModalResult ExecModal(TForm& form) = 0;
    // Runs one of the toolkit's standard dialogs (printer set-up and the like).
    virtual TModalResult ExecDialog(QDialog& dialog) = 0;
};

// The service in use: the installed one, else the default.
IMessageService& MessageService();
// Installs a service (nullptr: the default again) and returns the one it replaces,
// nullptr when that was the default. The caller keeps ownership.
IMessageService* SetMessageService(IMessageService* service);

// Installs a service for the lifetime of the scope and puts the earlier one back.
class TMessageServiceScope {
public:
    explicit TMessageServiceScope(IMessageService& service) : previous_(SetMessageService(&service)) {}
    ~TMessageServiceScope() { SetMessageService(previous_); }
    TMessageServiceScope(const TMessageServiceScope&) = delete;
    TMessageServiceScope& operator=(const TMessageServiceScope&) = delete;

private:
    IMessageService* previous_;
};

void ShowMessage(const QString& text);
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// The box that the default service shows, with the buttons asked for (OK when none),
// the first of them the default; each button's modal result is its property
// "zvModalResult". Its text wraps only when it must, into lines of even length.
std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                            TMsgDlgButtons buttons);
void ShowError(const QString& text);

} // namespace ui
