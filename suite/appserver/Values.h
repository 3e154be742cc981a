#pragma once
// Values between the storage and the clients. Date-times are stored as text in one
// pattern with milliseconds; blobs travel as one byte per character (remote layer).

#include "platform/remote/DataPacket.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariant>

namespace appserver {

// The stored form of `value` for a column or parameter of `type`. Raises the
// variant's conversion error when the value has no such form.
QVariant ToStorage(const rtl::Variant& value, remote::FieldType type);
// A stored value as a client reads it; null stays null.
rtl::Variant FromStorage(const QVariant& value, remote::FieldType type);
// The type of a result column that no table describes, from what the storage reports.
remote::FieldType TypeOfStored(QMetaType type);
// The text that stores a date-time.
QString StampText(const QDateTime& when);

} // namespace appserver
