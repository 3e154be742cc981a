#include "suite/appserver/Values.h"

#include <QHash>
#include <iterator>
#include <optional>

namespace appserver {

namespace {

const QString kStampPattern = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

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

} // namespace

QString StampText(const QDateTime& when) { return when.toString(kStampPattern); }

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
        return ok ? rtl::Variant(static_cast<std::int64_t>(n)) : rtl::Variant(value.toString());
    }
    case remote::FieldType::Float: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? rtl::Variant(d) : rtl::Variant(value.toString());
    }
    case remote::FieldType::DateTime: {
        const QDateTime when = ParseStamp(value.toString());
        return when.isValid() ? rtl::Variant(when) : rtl::Variant(value.toString());
    }
    case remote::FieldType::Blob: return remote::BlobToVariant(value.toByteArray());
    case remote::FieldType::Text: break;
    }
    return rtl::Variant(value.toString());
}

remote::FieldType TypeOfStored(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return remote::FieldType::Integer;
    case QMetaType::Double: return remote::FieldType::Float;
    case QMetaType::QByteArray: return remote::FieldType::Blob;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return remote::FieldType::DateTime;
    default: return remote::FieldType::Text;
    }
}

} // namespace appserver
