/*
 * Each string is one malloc block holding a 4-byte length, the characters and a terminator, while
 * callers hold the address just past the length. Reading the length or freeing the string
 * therefore steps back to the block's start through prefixOf, which must not receive null or a
 * pointer from elsewhere.
 */
#include "platform/rtl/OleString.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace rtl {

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t* prefixOf(const char16_t* text)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uintptr_t>(text) - kPrefix);
}

} // namespace

OleStr SysAllocStringLen(const char16_t* text, unsigned length)
{
    // Leaves room for the prefix and the terminator, so the byte count fits in 32 bits.
    constexpr std::size_t maxLength = (std::numeric_limits<std::uint32_t>::max() - kPrefix) / sizeof(char16_t) - 1;
    if (length > maxLength)
        throw std::bad_alloc();
    const std::size_t bytes = std::size_t{length} * sizeof(char16_t);
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(char16_t)));
    if (!block)
        throw std::bad_alloc();
    const auto byteLength = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteLength, kPrefix);
    auto* chars = reinterpret_cast<char16_t*>(block + kPrefix);
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = u'\0';
    return chars;
}

OleStr SysAllocString(const QString& text)
{
    return SysAllocStringLen(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<unsigned>(text.size()));
}

void SysFreeString(OleStr text)
{
    if (text)
        std::free(prefixOf(text));
}

unsigned SysStringLen(const char16_t* text)
{
    if (!text)
        return 0;
    std::uint32_t byteLength;
    std::memcpy(&byteLength, prefixOf(text), kPrefix);
    // The prefix counts bytes: "abc" stores 6 and gives 3.
    return byteLength / sizeof(char16_t);
}

QString FromOleStr(const char16_t* text)
{
    if (!text)
        return QString();
    return QString(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(SysStringLen(text)));
}

void SysReAllocString(OleStr& variable, const QString& text)
{
    // Copying before freeing keeps the old string in place if the allocation throws.
    OleStr fresh = SysAllocString(text);
    SysFreeString(variable);
    variable = fresh;
}

} // namespace rtl
