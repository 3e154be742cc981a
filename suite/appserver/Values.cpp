#include "suite/appserver/Values.h"

#include <QHash>
#include <iterator>
#include <optional>
#include <sqlite3.h>

namespace appserver {

namespace {

const QString kStampPattern = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// The null carries the type the column's values are stored with, which for date-times is text.
QVariant NullOf(remote::FieldType type)
{
    switch (type) {
    case remote::FieldType::SmallInt:
    case remote::FieldType::Integer: return QVariant(QMetaType::fromType<qlonglong>());
    case remote::FieldType::Float: return QVariant(QMetaType::fromType<double>());
    case remote::FieldType::Blob: return QVariant(QMetaType::fromType<QByteArray>());
    case remote::FieldType::Text:
    case remote::FieldType::DateTime: break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

// The offset from UTC of a day's local time, when the whole day keeps one. A local
// date and time resolved by the C library looks at the system's time-zone file every
// time, and every row of a work-group list carries a stamp; the days of a list are few.
std::optional<int> SteadyOffset(const QDate& date)
{
    thread_local QHash<qint64, std::optional<int>> offsets;
    const qint64 day = date.toJulianDay();
    if (const auto known = offsets.constFind(day); known != offsets.constEnd())
        return *known;
    if (offsets.size() > 4096)
        offsets.clear();
    const int first = QDateTime(date, QTime(0, 0)).offsetFromUtc();
    const int last = QDateTime(date, QTime(23, 59, 59, 999)).offsetFromUtc();
    const std::optional<int> offset = first == last ? std::optional<int>(first) : std::nullopt;
    offsets.insert(day, offset);
    return offset;
}

// The local time of a stamp: at the day's offset, or resolved by the C library on a
// day whose offset changes.
QDateTime LocalStamp(const QDate& date, const QTime& time)
{
    const std::optional<int> offset = SteadyOffset(date);
    if (!offset)
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
}

// The stored pattern read by the position of its digits: QDateTime's parser resolves
// the local time several times for one value.
QDateTime ReadStoredStamp(const QString& text)
{
    struct Part {
        int at;
        int length;
        QChar before; // the separator in front of it
    };
    static constexpr Part kParts[] = {{0, 4, QChar()}, {5, 2, u'-'},  {8, 2, u'-'}, {11, 2, u' '},
                                      {14, 2, u':'},   {17, 2, u':'}, {20, 3, u'.'}};
    if (text.size() != 23)
        return {};
    int values[std::size(kParts)] = {};
    for (std::size_t i = 0; i < std::size(kParts); ++i) {
        const Part& part = kParts[i];
        if (!part.before.isNull() && text[part.at - 1] != part.before)
            return {};
        for (int c = part.at; c < part.at + part.length; ++c) {
            const char16_t digit = text[c].unicode();
            if (digit < u'0' || digit > u'9')
                return {};
            values[i] = values[i] * 10 + (digit - u'0');
        }
    }
    const QDate date(values[0], values[1], values[2]);
    const QTime time(values[3], values[4], values[5], values[6]);
    return date.isValid() && time.isValid() ? LocalStamp(date, time) : QDateTime();
}

// Stamps written by other tools may lack the milliseconds or the time.
QDateTime ParseStamp(const QString& text)
{
    if (const QDateTime stored = ReadStoredStamp(text); stored.isValid())
        return stored;
    for (const QString& pattern : {kStampPattern, QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime when = QDateTime::fromString(text, pattern);
        if (when.isValid())
            return when;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// A text as the storage's driver read it, through the engine's own UTF-16. Read
// straight from UTF-8 it is the same text, unless its bytes are not UTF-8 (a file
// another tool wrote in Latin-1): the engine reads those its own way.
QString StoredText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    if (QByteArrayView(text, bytes).isValidUtf8())
        return QString::fromUtf8(text, bytes);
    const auto* wide = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QString::fromUtf16(wide, sqlite3_value_bytes16(value) / 2);
}

// The variant Qt's driver makes of a stored value: null is a null text.
QVariant StoredVariant(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return QVariant(QByteArray(bytes, sqlite3_value_bytes(value)));
    }
    default: return QVariant(StoredText(value));
    }
}

// The UTF-16 units of a UTF-8 text: one per character, two beyond the basic plane.
// A text that is not UTF-8 reads with at most one replacement per byte: its length
// bounds it, where counting characters would let a run of stray bytes pass for none.
qsizetype Utf16Length(const unsigned char* text, int bytes)
{
    if (!QByteArrayView(text, bytes).isValidUtf8())
        return bytes;
    qsizetype units = 0;
    for (int i = 0; i < bytes; ++i) {
        units += (text[i] & 0xC0) != 0x80;
        units += text[i] >= 0xF0;
    }
    return units;
}

} // namespace

QString StampText(const QDateTime& when) { return when.toString(kStampPattern); }

// An empty variant becomes a typed null before any conversion is tried. Small and plain integers
// both widen to 64 bits; no range check for the narrower type is made here.
QVariant ToStorage(const rtl::Variant& value, remote::FieldType type)
{
    if (value.IsClear())
        return NullOf(type);
    switch (type) {
    case remote::FieldType::SmallInt:
    case remote::FieldType::Integer: return QVariant(static_cast<qlonglong>(value.AsInt64()));
    case remote::FieldType::Float: return QVariant(value.AsFloat());
    case remote::FieldType::DateTime: return QVariant(StampText(value.AsDateTime()));
    case remote::FieldType::Blob: return QVariant(remote::VariantToBlob(value));
    case remote::FieldType::Text: break;
    }
    return QVariant(value.AsString());
}

rtl::Variant FromStorage(const QVariant& value, remote::FieldType type)
{
    if (value.isNull())
        return rtl::Variant(rtl::Variant::Null);
    switch (type) {
    case remote::FieldType::SmallInt:
    case remote::FieldType::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // SQLite can hold text in a numeric column. A value such as "abc" reaches the client as
        // that text, not as 0.
        return ok ? rtl::Variant(static_cast<std::int64_t>(n)) : rtl::Variant(value.toString());
    }
    case remote::FieldType::Float: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? rtl::Variant(d) : rtl::Variant(value.toString());
    }
    case remote::FieldType::DateTime: {
        const QDateTime when = ParseStamp(value.toString());
        // A stamp that no pattern reads is handed over as its stored text.
        return when.isValid() ? rtl::Variant(when) : rtl::Variant(value.toString());
    }
    // Pairs with VariantToBlob in ToStorage; the two must change together.
    case remote::FieldType::Blob: return remote::BlobToVariant(value.toByteArray());
    case remote::FieldType::Text: break;
    }
    return rtl::Variant(value.toString());
}

rtl::Variant FromStorage(sqlite3_value* value, remote::FieldType type)
{
    const int stored = sqlite3_value_type(value);
    if (stored == SQLITE_NULL)
        return rtl::Variant(rtl::Variant::Null);
    switch (type) {
    case remote::FieldType::SmallInt:
    case remote::FieldType::Integer:
        if (stored == SQLITE_INTEGER)
            return rtl::Variant(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        break;
    case remote::FieldType::Float:
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)
            return rtl::Variant(sqlite3_value_double(value));
        break;
    case remote::FieldType::Text:
        if (stored == SQLITE_TEXT)
            return rtl::Variant(StoredText(value));
        break;
    case remote::FieldType::DateTime:
    case remote::FieldType::Blob: break;
    }
    return FromStorage(StoredVariant(value), type);
}

qsizetype StoredBytes(sqlite3_value* value)
{
    constexpr qsizetype kVariant = 16;
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT: {
        const auto* text = sqlite3_value_text(value);
        return kVariant + 2 * Utf16Length(text, sqlite3_value_bytes(value));
    }
    case SQLITE_BLOB: return kVariant + sqlite3_value_bytes(value);
    default: return kVariant;
    }
}

// Qt's driver types a column by its declared type, and one declared with none by
// the storage class of its first value.
remote::FieldType TypeOfStored(const char* declared, int storageClass)
{
    if (declared && *declared) {
        const QString name = QString::fromUtf8(declared).toLower();
        if (name == QLatin1String("integer") || name == QLatin1String("int"))
            return remote::FieldType::Integer;
        if (name == QLatin1String("double") || name == QLatin1String("float") || name == QLatin1String("real")
            || name.startsWith(QLatin1String("numeric")))
            return remote::FieldType::Float;
        return name == QLatin1String("blob") ? remote::FieldType::Blob : remote::FieldType::Text;
    }
    switch (storageClass) {
    case SQLITE_INTEGER: return remote::FieldType::Integer;
    case SQLITE_FLOAT: return remote::FieldType::Float;
    case SQLITE_BLOB: return remote::FieldType::Blob;
    default: return remote::FieldType::Text;
    }
}

} // namespace appserver
