#include "platform/ui/Edit.h"

#include "platform/ui/Application.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

namespace {

// The toolkit's own bound when the box has none.
constexpr int kUnlimited = 32767;

QString WithCase(const QString& text, TEditCharCase charCase)
{
    switch (charCase) {
    case TEditCharCase::ecUpperCase: return text.toUpper();
    case TEditCharCase::ecLowerCase: return text.toLower();
    case TEditCharCase::ecNormal: break;
    }
    return text;
}

} // namespace

TEdit::TEdit(rtl::TComponent* owner) : TControl(owner, new QLineEdit)
{
    // Setting a limit sets the text again; the toolkit's box starts unlimited already.
    if (LineEdit()->maxLength() != kUnlimited)
        LineEdit()->setMaxLength(kUnlimited);
    connect(LineEdit(), &QLineEdit::textEdited, this, [this] { UserEdited(); });
}

QLineEdit* TEdit::LineEdit() const { return static_cast<QLineEdit*>(Widget()); }

QString TEdit::Text() const { return LineEdit()->text(); }

void TEdit::SetText(const QString& text)
{
    // Setting the text already shown fires no event, which also ends the recursion when a change
    // handler writes the same text back.
    if (text == LineEdit()->text())
        return;
    LineEdit()->setText(text);
    Change();
}

void TEdit::SetMaxLength(int length)
{
    maxLength_ = length;
    // The same limit again would set the text again and drop the selection.
    if (const int limit = length > 0 ? length : kUnlimited; LineEdit()->maxLength() != limit)
        LineEdit()->setMaxLength(limit);
}

bool TEdit::ReadOnly() const { return LineEdit()->isReadOnly(); }

void TEdit::SetReadOnly(bool readOnly) { LineEdit()->setReadOnly(readOnly); }

void TEdit::SelectAll() { LineEdit()->selectAll(); }

void TEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TEdit::UserEdited()
{
    if (charCase_ != TEditCharCase::ecNormal) {
        const QString cased = WithCase(LineEdit()->text(), charCase_);
        if (cased != LineEdit()->text()) {
            const int cursor = LineEdit()->cursorPosition();
            // The rewrite belongs to the user's edit, so the box's own signals stay quiet during
            // it; setText moves the cursor to the end, hence the saved position.
            const QSignalBlocker quiet(LineEdit());
            LineEdit()->setText(cased);
            LineEdit()->setCursorPosition(cursor);
        }
    }
    Guarded([this] { Change(); });
}

} // namespace ui
