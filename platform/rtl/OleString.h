#pragma once
// OLE strings: UTF-16 text with its length in bytes stored in the 32 bits before the
// first character and a zero after the last. A string is known by the address of its
// first character, so it reads as a zero-terminated UTF-16 text too; its length is the
// stored one, which may include zero characters. Only these functions allocate and
// free them.

#include <QString>
#include <memory>

namespace rtl {

using OleStr = char16_t*;

// A new string of `length` characters copied from `text`; with a null `text` the
// characters are zero. Raises std::bad_alloc when the length does not fit the prefix
// or memory is exhausted.
OleStr SysAllocStringLen(const char16_t* text, unsigned length);
OleStr SysAllocString(const QString& text);
// Frees a string of this allocator; a null string is ignored.
void SysFreeString(OleStr text);
// The stored length in characters; 0 for a null string.
unsigned SysStringLen(const char16_t* text);
// The text with its stored length; a null string gives an empty text.
QString FromOleStr(const char16_t* text);
// Replaces the string a variable holds by a new copy of `text`, freeing the old one.
void SysReAllocString(OleStr& variable, const QString& text);

struct OleStrDeleter {
    void operator()(char16_t* text) const { SysFreeString(text); }
};
// Owns one OLE string and frees it at the end of its scope.
using OleStrHolder = std::unique_ptr<char16_t, OleStrDeleter>;

} // namespace rtl
