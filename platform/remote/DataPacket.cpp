#include "platform/remote/DataPacket.h"

namespace remote {

int DataPacket::ColumnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace remote
