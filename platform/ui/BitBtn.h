#pragma once
// A push button with a picture.

#include "platform/ui/Button.h"
#include "platform/ui/Glyph.h"

#include <QPixmap>

namespace ui {

class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(rtl::TComponent* owner = nullptr);

    QPixmap Glyph() const { return glyph_.Pixmap(); }
    // `count` images side by side (normal, disabled), as the class library stores them.
    void SetGlyph(const TGlyphPicture& glyph, int count = 1);

private:
    TGlyphPicture glyph_;
};

} // namespace ui
