#pragma once
// The pictures of the suite's tool buttons, in the class library's layout: the normal
// image and the disabled one side by side (ui::GlyphIcon splits them).

#include <QPixmap>

namespace forms {

enum class TGlyph { Lupa, Imprimir, VistaPrevia, Grilla, Detalle, Bitacora, Notas, Consulta };

// Two images of 16 by 16 pixels, 32 by 16 in all.
QPixmap GlyphPair(TGlyph glyph);

inline constexpr int kGlyphCount = 2;

} // namespace forms
