#pragma once
// A box of several lines of free text, as the notes and the change log show it.

#include "platform/ui/Control.h"

class QPlainTextEdit;

namespace components {

class TZMemo : public ui::TControl {
    Q_OBJECT
public:
    explicit TZMemo(rtl::TComponent* owner = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // 0: no limit; typing or setting more keeps the first characters.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    QPlainTextEdit* Editor() const;

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    void CutToLength();

    int maxLength_ = 0;
};

} // namespace components
