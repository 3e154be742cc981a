#include "platform/ui/BitBtn.h"

#include <QPushButton>

namespace ui {

TBitBtn::TBitBtn(rtl::TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(const TGlyphPicture& glyph, int count)
{
    glyph_ = glyph;
    Button()->setIcon(GlyphIcon(glyph, count));
    if (!glyph.IsNull())
        Button()->setIconSize(glyph.ImageSize(count));
}

} // namespace ui
