#pragma once
// Apply of a provider: the inserted, changed and deleted rows of a delta written in
// one transaction. A changed or deleted row is found by the original values of every
// column flagged for the condition; a row that no longer matches is refused, never
// overwritten, and any refused row rolls the whole delta back.

#include "platform/remote/DataPacket.h"

namespace appserver {

class Storage;
struct ColumnSpec;
struct TableSpec;

class DeltaWriter {
public:
    DeltaWriter(Storage& storage, const TableSpec& table) : storage_(storage), table_(table) {}

    // Raises rtl::EDatabaseError when the delta names a column the table does not
    // have; answers the refused rows otherwise (storage failures included).
    std::vector<remote::ApplyError> Write(const remote::Delta& delta);

private:
    struct Column {
        const ColumnSpec* spec;
        std::uint8_t flags;
    };

    std::vector<Column> MapColumns(const remote::Delta& delta) const;
    void WriteRow(const std::vector<Column>& columns, const remote::RowChange& change);
    void Insert(const std::vector<Column>& columns, const remote::Row& current);
    void Update(const std::vector<Column>& columns, const remote::RowChange& change);
    void Delete(const std::vector<Column>& columns, const remote::Row& original);
    // " WHERE ..." over the original values; appends the values it binds.
    QString Condition(const std::vector<Column>& columns, const remote::Row& original, QVariantList& values) const;
    void RunOnOneRow(const QString& sql, const QVariantList& values);

    Storage& storage_;
    const TableSpec& table_;
};

} // namespace appserver
