#include "platform/rtl/CaselessName.h"

namespace rtl {

// Folds code point by code point, as the comparison does, so that names it calls
// equal hash alike, letters outside the basic plane included.
size_t qHash(const CaselessName& name, size_t seed) noexcept
{
    size_t hash = 0;
    const QString& text = name.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        char32_t folded = u;
        if (u >= 'A' && u <= 'Z')
            folded = u + ('a' - 'A');
        else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            folded = QChar::toCaseFolded(QChar::surrogateToUcs4(u, text[++i].unicode()));
        else if (u >= 0x80)
            folded = QChar::toCaseFolded(char32_t(u));
        hash = hash * 31 + folded;
    }
    return ::qHash(hash, seed);
}

} // namespace rtl
