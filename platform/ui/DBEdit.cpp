#include "platform/ui/DBEdit.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/AnsiString.h"
#include "platform/ui/FormCreation.h"

#include <QLineEdit>
#include <QValidator>
#include <utility>

namespace ui {

namespace {

// A text field's width counts characters of the code page, not UTF-16 units: a
// character outside the basic plane is one character, and a cut never splits it.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    void SetLimit(int limit) { limit_ = limit; }
    State validate(QString& input, int&) const override
    {
        return rtl::CharacterCount(input) <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

} // namespace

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
    const bool fieldWidth = MaxLength() == 0 && field && field->DataType() == db::ftString && field->Size() > 0;
    LimitCharacters(fieldWidth ? field->Size() : 0);
    TEdit::SetMaxLength(MaxLength());
}

void TDBEdit::LimitCharacters(int limit)
{
    auto* current = static_cast<CharacterLimit*>(characterLimit_.data());
    if (limit <= 0) {
        if (current) {
            LineEdit()->setValidator(nullptr);
            delete current;
        }
    } else if (current) {
        current->SetLimit(limit);
    } else {
        characterLimit_ = new CharacterLimit(limit, LineEdit());
        LineEdit()->setValidator(characterLimit_);
    }
}

void TDBEdit::DataChanged()
{
    const db::TField* field = Field();
    UpdateMaxLength();
    // The same text again keeps the person's selection and cursor (the start of an
    // edit shows the record anew while the first key is on its way).
    const QString text = field ? field->DisplayText() : QString();
    if (text != Text())
        TEdit::SetText(text);
}

void TDBEdit::EditingChanged() { UpdateReadOnly(); }

void TDBEdit::UpdateReadOnly()
{
    // A form's creation binds and opens the link in steps; the box takes the flag
    // once, for the link as the creation leaves it.
    if (!TFormCreation::Active())
        return ApplyReadOnly();
    if (!std::exchange(readOnlyDeferred_, true))
        TFormCreation::Defer(this, [this] {
            readOnlyDeferred_ = false;
            ApplyReadOnly();
        });
}

void TDBEdit::ApplyReadOnly()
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
