#pragma once
// A button picture in the class library's layout: `count` images side by side, the
// first for the normal state and the second, when present, for the disabled one.

#include <QIcon>
#include <QPixmap>

namespace ui {

QIcon GlyphIcon(const QPixmap& glyph, int count);

} // namespace ui
