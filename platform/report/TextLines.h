#pragma once
// The texts of a page as lines: items whose tops lie within a millimetre of the
// line's first are one line, read from left to right. The text and CSV exports write
// these lines.

#include "platform/report/PreparedReport.h"

#include <vector>

namespace report {

class TTextLines {
public:
    using Line = std::vector<const TDrawItem*>;
    static std::vector<Line> Of(const TPreparedPage& page);
    // The item's text on one line (its line breaks as blanks).
    static QString Flat(const TDrawItem& item);
};

} // namespace report
