/*
 * Finds packet columns by name and carries bytes as text through Latin-1, which maps byte 233 to
 * character 233 and back, so no value is lost.
 */
#include "platform/remote/DataPacket.h"

namespace remote {

int DataPacket::ColumnIndex(const QString& name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

rtl::Variant BlobToVariant(const QByteArray& bytes) { return rtl::Variant(QString::fromLatin1(bytes)); }

QByteArray VariantToBlob(const rtl::Variant& value) { return value.IsClear() ? QByteArray() : value.AsString().toLatin1(); }

} // namespace remote
