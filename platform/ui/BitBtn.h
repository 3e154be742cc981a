#pragma once
// A push button with a picture.

#include "platform/ui/Button.h"

#include <QPixmap>

namespace ui {

class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(rtl::TComponent* owner = nullptr);

    QPixmap Glyph() const { return glyph_; }
    // `count` images side by side (normal, disabled), as the class library stores them.
    void SetGlyph(const QPixmap& glyph, int count = 1);

private:
    QPixmap glyph_;
};

} // namespace ui
