/*
 * Shows a strip of equally wide images as the push button's icon.
 */
#include "platform/ui/BitBtn.h"

#include "platform/ui/Glyph.h"

#include <QPushButton>

namespace ui {

TBitBtn::TBitBtn(rtl::TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(const QPixmap& glyph, int count)
{
    glyph_ = glyph;
    const QIcon icon = GlyphIcon(glyph, count);
    Button()->setIcon(icon);
    // A 32-pixel strip of 2 images gives a 16-pixel icon; a null pixmap keeps the previous size.
    if (!glyph.isNull())
        Button()->setIconSize(QSize(glyph.width() / std::max(count, 1), glyph.height()));
}

} // namespace ui
