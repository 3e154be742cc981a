/*
 * Connects an edit box to a field through the data link. Field changes set the text and its length
 * limit, while keys that would alter the text must first get the dataset into edit. Changed text
 * is only marked as modified; Enter or leaving the box writes it back.
 */
#include "platform/ui/DBEdit.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace ui {

TDBEdit::TDBEdit(rtl::TComponent* owner) : TEdit(owner)
{
    link_.Hook(*this, {.dataChange = [this] { DataChanged(); },
                       .editingChange = [this] { EditingChanged(); },
                       .updateData = [this] { UpdateData(); },
                       .activeChange = [this] { EditingChanged(); }});
    UpdateReadOnly();
}


void TDBEdit::SetMaxLength(int length)
{
    TEdit::SetMaxLength(length);
    UpdateMaxLength();
}

void TDBEdit::UpdateMaxLength()
{
    const db::TField* field = Field();
    // With MaxLength 0, a string field of size 20 limits the box to 20. The line edit is set
    // directly, so the field's size does not become the box's own MaxLength.
    if (MaxLength() == 0 && field && field->DataType() == db::ftString && field->Size() > 0)
        LineEdit()->setMaxLength(field->Size());
    else
        TEdit::SetMaxLength(MaxLength());
}

void TDBEdit::DataChanged()
{
    const db::TField* field = Field();
    // The limit comes before the text, because a line edit cuts text longer than its current
    // limit.
    UpdateMaxLength();
    TEdit::SetText(field ? field->DisplayText() : QString());
}

void TDBEdit::EditingChanged() { UpdateReadOnly(); }

void TDBEdit::UpdateReadOnly()
{
    // Typing puts a browsing dataset in edit, so the box takes keys whenever the
    // field can take a value.
    LineEdit()->setReadOnly(!link_.CanModify());
}

void TDBEdit::UpdateData()
{
    if (db::TField* field = Field())
        field->SetAsString(Text());
}

void TDBEdit::Change()
{
    // Marked first, so an OnChange handler already finds the link modified.
    link_.Modified();
    TEdit::Change();
}

void TDBEdit::DoKeyDown(int& key, TShiftState shift)
{
    TEdit::DoKeyDown(key, shift);
    // Delete types no character and Ctrl+V counts as 22, so DoKeyPress would not stop them; they
    // need the check here. The user's handler has run already, and a key it set to 0 matches
    // nothing.
    const bool removes = key == Qt::Key_Delete || (key == Qt::Key_Insert && (shift & ssShift));
    const bool pastesOrCuts = (shift & ssCtrl) && (key == Qt::Key_V || key == Qt::Key_X);
    if ((removes || pastesOrCuts) && !link_.Edit())
        key = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        WriteBack();
}

void TDBEdit::DoKeyPress(QChar& key)
{
    TEdit::DoKeyPress(key);
    if (key.isNull())
        return;
    // Escape drops the pending text only when there is some; otherwise the key goes on to the
    // widget.
    if (key == QChar(0x1B) && link_.IsModified()) {
        link_.Reset();
        SelectAll();
        key = QChar();
        return;
    }
    // Backspace and everything from the blank up alter the text. Ctrl+C, which is 3, passes
    // without starting an edit.
    const bool changesText = key == QChar(0x08) || key.unicode() >= 0x20;
    if (changesText && !link_.Edit())
        key = QChar();
}

void TDBEdit::DoExit()
{
    // Written before OnExit, which is skipped if the write fails.
    WriteBack();
    TEdit::DoExit();
}

void TDBEdit::WriteBack()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        // The rejected text stays selected in the box, ready to be typed over.
        SelectAll();
        SetFocus();
        throw;
    }
}

} // namespace ui
