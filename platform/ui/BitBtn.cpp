#include "platform/ui/BitBtn.h"

#include <QPushButton>

namespace ui {

TBitBtn::TBitBtn(rtl::TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(const TGlyphPicture& glyph, int count)
{
    glyph_ = glyph;
    ShowGlyph(*Button(), glyph, count);
}

} // namespace ui
