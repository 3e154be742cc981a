#pragma once
// A message service for tests: records every box and modal run, answers boxes from a
// queue and runs a given handler in place of each modal loop. Install it with
// TMessageServiceScope.

#include "platform/ui/MessageService.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace ui {

class TRecordingMessageService : public IMessageService {
public:
    enum class Kind { Message, Dialog, Error, Modal, StandardDialog };
    struct Entry {
        Kind kind;
        QString text; // the box's text, or the modal form's name
        TMsgDlgType type = TMsgDlgType::mtCustom;
        TMsgDlgButtons buttons = {};
    };

    void ShowMessage(const QString& text) override;
    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    void ShowError(const QString& text) override;
    TModalResult ExecModal(TForm& form) override;
    TModalResult ExecDialog(QDialog& dialog) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    // The texts of the boxes of one kind (all boxes: Message, Dialog and Error).
    QStringList Texts(Kind kind) const;
    QStringList Texts() const;
    QStringList Errors() const { return Texts(Kind::Error); }
    void Clear() { entries_.clear(); }

    // Answers of MessageDlg, taken in order; once they run out, DefaultAnswer.
    std::deque<TModalResult> Answers;
    TModalResult DefaultAnswer = mrOk;
    // Runs while a form is "shown modally"; its result ends the run. Without one the
    // run ends at once with the form's ModalResult, Cancel when none is set.
    std::function<TModalResult(TForm&)> OnExecModal;
    // The answer to standard dialogs; OnExecDialog, when set, answers in its place (it
    // may fill the dialog in first, as a user would).
    TModalResult DialogAnswer = mrCancel;
    std::function<TModalResult(QDialog&)> OnExecDialog;

private:
    std::vector<Entry> entries_;
};

} // namespace ui
