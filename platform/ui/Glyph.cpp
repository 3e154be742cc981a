/*
 * Cuts a strip of equally wide images into an icon: 32 pixels with count 2 give columns 0 to 15
 * and 16 to 31.
 */
#include "platform/ui/Glyph.h"

namespace ui {

QIcon GlyphIcon(const QPixmap& glyph, int count)
{
    if (glyph.isNull() || count <= 1)
        return QIcon(glyph);
    const int width = glyph.width() / count;
    QIcon icon(glyph.copy(0, 0, width, glyph.height()));
    icon.addPixmap(glyph.copy(width, 0, width, glyph.height()), QIcon::Disabled);
    return icon;
}

} // namespace ui
