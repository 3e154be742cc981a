#pragma once
// How the exports take the host's arguments: texts copied as given, sizes held to what
// the window system can draw.

#include "host/Exports.h"

#include <QString>
#include <cstdint>

namespace nmvolpa {

// A zero-terminated UTF-16 text of the host, copied up to its zero and nothing else:
// a leading U+FEFF or U+FFFE is a character of the text like any other. A null pointer
// is an empty text.
QString FromWideText(ZvText text);

// The largest width or height handed to the main form. Every side up to it gets a
// drawing buffer (256 MiB at most) in a 32-bit process too; a larger one may end the
// process when the form is painted, whatever the host meant by it.
inline constexpr std::int32_t kLargestSide = 8192;

// A side as the main form receives it: negative becomes 0, larger than kLargestSide
// becomes kLargestSide.
std::int32_t DrawableSide(std::int32_t side);

} // namespace nmvolpa
