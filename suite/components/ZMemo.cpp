/*
 * A plain text editor wrapped as a control, whose length limit is applied when text is set, when
 * it is typed and when the limit itself changes.
 */
#include "suite/components/ZMemo.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace components {

TZMemo::TZMemo(rtl::TComponent* owner) : ui::TControl(owner, new QPlainTextEdit)
{
    WatchInput(Editor()->viewport());
    connect(Editor(), &QPlainTextEdit::textChanged, this, [this] { CutToLength(); });
}

QPlainTextEdit* TZMemo::Editor() const { return static_cast<QPlainTextEdit*>(Widget()); }

QString TZMemo::Text() const { return Editor()->toPlainText(); }

void TZMemo::SetText(const QString& text) { Editor()->setPlainText(maxLength_ > 0 ? text.left(maxLength_) : text); }

bool TZMemo::ReadOnly() const { return Editor()->isReadOnly(); }

void TZMemo::SetReadOnly(bool readOnly) { Editor()->setReadOnly(readOnly); }

void TZMemo::SetMaxLength(int length)
{
    maxLength_ = std::max(length, 0);
    CutToLength();
}

void TZMemo::CutToLength()
{
    if (maxLength_ <= 0 || Editor()->toPlainText().size() <= maxLength_)
        return;
    // Without the blocker, setPlainText would emit textChanged and enter this method again. With a
    // limit of 3, "abcd" becomes "abc".
    const QSignalBlocker block(Editor());
    Editor()->setPlainText(Editor()->toPlainText().left(maxLength_));
    // setPlainText leaves the cursor at the start, where further typing would land.
    Editor()->moveCursor(QTextCursor::End);
}

} // namespace components
