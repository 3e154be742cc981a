#pragma once
// What travels between a client dataset and a provider of the application server:
// column descriptions, rows of variants, parameters, and the changes to apply.

#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace remote {

enum class FieldType { SmallInt, Integer, Float, Text, DateTime, Blob };

// How a provider uses a column when it writes a row (the class library's provider flags).
enum ProviderFlag : std::uint8_t { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4 };
constexpr std::uint8_t kDefaultProviderFlags = pfInUpdate | pfInWhere;

struct ColumnDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;       // width of a text column; 0 otherwise
    bool fixed = false; // fixed-width text
    bool required = false;
    std::uint8_t providerFlags = kDefaultProviderFlags;
};

using Row = std::vector<rtl::Variant>;

struct DataPacket {
    std::vector<ColumnDef> columns;
    std::vector<Row> rows;
    int ColumnIndex(const QString& name) const; // letter case ignored; -1 when absent
};

struct Param {
    QString name;
    FieldType type = FieldType::Integer;
    rtl::Variant value;
};
using ParamList = std::vector<Param>;

enum class ChangeKind { Insert, Modify, Delete };

// One row of a change log. `original` holds the values as fetched (empty for an
// insert), `current` the values to write (empty for a delete); both follow the
// column order of the delta.
struct RowChange {
    ChangeKind kind = ChangeKind::Modify;
    Row original;
    Row current;
};

struct Delta {
    QString table;                  // the main table the rows belong to
    std::vector<ColumnDef> columns; // with their provider flags
    std::vector<RowChange> rows;
};

// Blob values travel as text holding one byte per character (codes 0 to 255), the
// way the class library carries binary data in a string.
rtl::Variant BlobToVariant(const QByteArray& bytes);
// The bytes of a blob value; null and empty give no bytes.
QByteArray VariantToBlob(const rtl::Variant& value);

// A row the provider refused; `row` indexes Delta::rows.
struct ApplyError {
    int row = 0;
    QString message;
};

} // namespace remote
