#include "host/ExportArguments.h"

#include <QChar>
#include <algorithm>

namespace nmvolpa {

QString FromWideText(ZvText text)
{
    // QString::fromUtf16 would read a byte-order mark; the host's texts have none to read.
    return text ? QString(reinterpret_cast<const QChar*>(text)) : QString();
}

std::int32_t DrawableSide(std::int32_t side) { return std::clamp(side, 0, kLargestSide); }

} // namespace nmvolpa
