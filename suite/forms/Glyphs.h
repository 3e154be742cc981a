#pragma once
// The pictures of the suite's tool buttons, in the class library's layout: the normal
// image and the disabled one side by side (ui::GlyphIcon splits them). A picture is
// painted the first time it is needed.

#include "platform/ui/Glyph.h"

namespace forms {

enum class TGlyph { Lupa, Imprimir, VistaPrevia, Grilla, Detalle, Bitacora, Notas, Consulta };

// Two images of 16 by 16 pixels, 32 by 16 in all.
ui::TGlyphPicture GlyphPair(TGlyph glyph);

inline constexpr int kGlyphCount = 2;

} // namespace forms
