#pragma once
// Values between the storage and the clients. Date-times are stored as text in one
// pattern with milliseconds; blobs travel as one byte per character (remote layer).

#include "platform/remote/DataPacket.h"

#include <QDateTime>
#include <QVariant>

struct sqlite3_value;

namespace appserver {

// The stored form of `value` for a column or parameter of `type`. Raises the
// variant's conversion error when the value has no such form.
QVariant ToStorage(const rtl::Variant& value, remote::FieldType type);
// A stored value as a client reads it; null stays null.
rtl::Variant FromStorage(const QVariant& value, remote::FieldType type);
// A value of the row a statement stands on (the engine's column value, read on the
// connection's own thread), as FromStorage reads the variant the storage's Qt driver
// would have made of it.
rtl::Variant FromStorage(sqlite3_value* value, remote::FieldType type);
// What that value costs in an answer, known before its bytes are copied.
qsizetype StoredBytes(sqlite3_value* value);
// The type of a result column that no table describes: by its declared type, or by
// the storage class of its first value (`storageClass` < 0: no row).
remote::FieldType TypeOfStored(const char* declared, int storageClass);
// The text that stores a date-time.
QString StampText(const QDateTime& when);

} // namespace appserver
