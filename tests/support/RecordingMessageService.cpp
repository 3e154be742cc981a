/*
 * Service calls append an entry to one shared list, and those with a result then return a prepared
 * answer instead of opening a window. Message dialogs take theirs from a queue, while modal forms
 * and standard dialogs ask a handler if one is set. The Texts overloads read the list back in call
 * order.
 */
#include "tests/support/RecordingMessageService.h"

#include "platform/ui/Form.h"

#include <QDialog>

namespace ui {

void TRecordingMessageService::ShowMessage(const QString& text) { entries_.push_back({Kind::Message, text}); }

TModalResult TRecordingMessageService::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    entries_.push_back({Kind::Dialog, text, type, buttons});
    if (Answers.empty())
        return DefaultAnswer;
    const TModalResult answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void TRecordingMessageService::ShowError(const QString& text) { entries_.push_back({Kind::Error, text}); }

TModalResult TRecordingMessageService::ExecModal(TForm& form)
{
    // Recorded before the handler runs, so a box shown from inside the handler is listed after the
    // modal run that led to it.
    entries_.push_back({Kind::Modal, form.Name()});
    if (OnExecModal)
        return OnExecModal(form);
    return form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
}

TModalResult TRecordingMessageService::ExecDialog(QDialog& dialog)
{
    entries_.push_back({Kind::StandardDialog, dialog.objectName()});
    return OnExecDialog ? OnExecDialog(dialog) : DialogAnswer;
}

QStringList TRecordingMessageService::Texts(Kind kind) const
{
    QStringList texts;
    for (const Entry& entry : entries_)
        if (entry.kind == kind)
            texts << entry.text;
    return texts;
}

QStringList TRecordingMessageService::Texts() const
{
    QStringList texts;
    for (const Entry& entry : entries_)
        if (entry.kind == Kind::Message || entry.kind == Kind::Dialog || entry.kind == Kind::Error)
            texts << entry.text;
    return texts;
}

} // namespace ui
