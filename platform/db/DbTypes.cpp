/*
 * Translates between field types and column types through one table read in both directions, and
 * supplies the shared null value and the splitting of field lists.
 */
#include "platform/db/DbTypes.h"

#include <QStringList>

namespace db {

namespace {

struct TypePair {
    TFieldType field;
    remote::FieldType column;
};

constexpr TypePair kTypes[] = {
    {ftSmallint, remote::FieldType::SmallInt}, {ftInteger, remote::FieldType::Integer},
    {ftFloat, remote::FieldType::Float},       {ftString, remote::FieldType::Text},
    {ftDateTime, remote::FieldType::DateTime}, {ftBlob, remote::FieldType::Blob},
};

} // namespace

remote::FieldType ToRemoteType(TFieldType type)
{
    for (const TypePair& pair : kTypes)
        if (pair.field == type)
            return pair.column;
    // ftUnknown has no pair, so it travels as Text and comes back as ftString.
    return remote::FieldType::Text;
}

TFieldType FromRemoteType(remote::FieldType type)
{
    for (const TypePair& pair : kTypes)
        if (pair.column == type)
            return pair.field;
    return ftUnknown;
}

const rtl::Variant& NullVariant()
{
    static const rtl::Variant null(rtl::Variant::Null);
    return null;
}

QStringList SplitFieldNames(const QString& names)
{
    QStringList result;
    for (const QString& part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only zero-length parts; "A; ;B" still yields a blank one, which the
        // test after trimming removes.
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

} // namespace db
