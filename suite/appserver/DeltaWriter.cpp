/*
 * Turns a delta into parameterised INSERT, UPDATE and DELETE statements and runs them in one
 * transaction. Write first maps the delta's columns to the table's, then passes each row to
 * WriteRow, which picks the statement by the kind of change. Errors of single rows are thrown
 * further down and caught in Write, which gathers them by row index and rolls back if there are
 * any. Delta columns, mapped columns and row values run in parallel, matched by position.
 */
#include "suite/appserver/DeltaWriter.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/Storage.h"
#include "suite/appserver/Values.h"

namespace appserver {

namespace {

// Empty and null both mean "no value".
bool Same(const rtl::Variant& a, const rtl::Variant& b) { return (a.IsClear() && b.IsClear()) || a == b; }

// For failures of the transaction itself, where no single row is to blame: each index gets the
// same message.
std::vector<remote::ApplyError> ErrorForEveryRow(const remote::Delta& delta, const QString& message)
{
    std::vector<remote::ApplyError> errors;
    for (std::size_t i = 0; i < delta.rows.size(); ++i)
        errors.push_back({static_cast<int>(i), message});
    return errors;
}

// Insert, Update and Condition index a row by column position, so its length must be checked
// before they run.
void CheckWidth(const remote::Row& row, std::size_t columns)
{
    if (row.size() != columns)
        throw rtl::EDatabaseError(QStringLiteral("El registro no corresponde a los campos del cambio"));
}

} // namespace

std::vector<remote::ApplyError> DeltaWriter::Write(const remote::Delta& delta)
{
    if (!delta.table.isEmpty() && delta.table.compare(table_.name, Qt::CaseInsensitive) != 0)
        throw rtl::EDatabaseError(QStringLiteral("El proveedor graba en %1, no en %2").arg(table_.name, delta.table));
    // Mapping comes before the test for no rows, so an unknown column raises an error even in an
    // empty delta.
    const std::vector<Column> columns = MapColumns(delta);
    if (delta.rows.empty())
        return {};
    try {
        storage_.Begin();
    } catch (const rtl::Exception& e) {
        return ErrorForEveryRow(delta, e.Message());
    }
    std::vector<remote::ApplyError> errors;
    for (std::size_t i = 0; i < delta.rows.size(); ++i) {
        try {
            // A refused row does not stop the loop, so the caller gets the errors of the later
            // rows in the same answer.
            WriteRow(columns, delta.rows[i]);
        } catch (const rtl::Exception& e) {
            errors.push_back({static_cast<int>(i), e.Message()});
        }
    }
    if (!errors.empty()) {
        storage_.Rollback();
        return errors;
    }
    try {
        storage_.Commit();
    } catch (const rtl::Exception& e) {
        storage_.Rollback();
        return ErrorForEveryRow(delta, e.Message());
    }
    return {};
}

// Names come from the schema, never from the client: a column the table does not
// have refuses the whole delta.
std::vector<DeltaWriter::Column> DeltaWriter::MapColumns(const remote::Delta& delta) const
{
    std::vector<Column> columns;
    for (const remote::ColumnDef& d : delta.columns) {
        const ColumnSpec* spec = table_.Column(d.name);
        if (!spec)
            throw rtl::EDatabaseError(QStringLiteral("El campo %1 no existe en la tabla %2").arg(d.name, table_.name));
        // The table's own key always finds the row, whatever the client flagged.
        const std::uint8_t key = table_.IsKey(spec->name) ? remote::pfInKey : 0;
        // Entry i describes value i of each row. The added key flag puts the column into the
        // condition even if the client gave it only pfInUpdate, and it is then still written as
        // well.
        columns.push_back({spec, static_cast<std::uint8_t>(d.providerFlags | key)});
    }
    return columns;
}

void DeltaWriter::WriteRow(const std::vector<Column>& columns, const remote::RowChange& change)
{
    // An insert uses only the current values and a delete only the original ones; a change needs
    // both.
    switch (change.kind) {
    case remote::ChangeKind::Insert:
        CheckWidth(change.current, columns.size());
        Insert(columns, change.current);
        return;
    case remote::ChangeKind::Modify:
        CheckWidth(change.current, columns.size());
        CheckWidth(change.original, columns.size());
        Update(columns, change);
        return;
    case remote::ChangeKind::Delete:
        CheckWidth(change.original, columns.size());
        Delete(columns, change.original);
        return;
    }
}

void DeltaWriter::Insert(const std::vector<Column>& columns, const remote::Row& current)
{
    QStringList names;
    QStringList markers;
    QVariantList values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A column without this flag stays out of the statement, so the database gives it its
        // default.
        if (!(columns[i].flags & remote::pfInUpdate))
            continue;
        names << columns[i].spec->name;
        markers << QStringLiteral("?");
        values << ToStorage(current[i], columns[i].spec->type);
    }
    if (names.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("No hay campos para grabar en %1").arg(table_.name));
    storage_.Run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table_.name, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                 values);
}

// Only the columns that changed are written, so that a concurrent change of a column
// outside the condition survives; a row without changes rewrites its values, which
// still checks that it is there.
void DeltaWriter::Update(const std::vector<Column>& columns, const remote::RowChange& change)
{
    const auto assignments = [&](bool changedOnly, QVariantList& values) {
        QStringList set;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!(columns[i].flags & remote::pfInUpdate) || (changedOnly && Same(change.current[i], change.original[i])))
                continue;
            set << columns[i].spec->name + QStringLiteral(" = ?");
            values << ToStorage(change.current[i], columns[i].spec->type);
        }
        return set;
    };
    QVariantList values;
    QStringList set = assignments(true, values);
    // An empty set means that the first pass added nothing to values either, so the second pass
    // starts from an empty list.
    if (set.isEmpty())
        set = assignments(false, values);
    if (set.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("No hay campos para grabar en %1").arg(table_.name));
    // The condition must come after the assignments because markers are positional: with two
    // columns changed and one key column that has a value, values holds the two new values and
    // then the old key.
    const QString where = Condition(columns, change.original, values);
    RunOnOneRow(QStringLiteral("UPDATE %1 SET %2%3").arg(table_.name, set.join(QStringLiteral(", ")), where), values);
}

void DeltaWriter::Delete(const std::vector<Column>& columns, const remote::Row& original)
{
    QVariantList values;
    const QString where = Condition(columns, original, values);
    RunOnOneRow(QStringLiteral("DELETE FROM %1%2").arg(table_.name, where), values);
}

QString DeltaWriter::Condition(const std::vector<Column>& columns, const remote::Row& original, QVariantList& values) const
{
    QStringList terms;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!(columns[i].flags & (remote::pfInWhere | remote::pfInKey)))
            continue;
        // In SQL a comparison with null is never true, so a clear original needs IS NULL and binds
        // nothing. Originals 7 and null give two terms but one value.
        if (original[i].IsClear()) {
            terms << columns[i].spec->name + QStringLiteral(" IS NULL");
        } else {
            terms << Storage::Equals(*columns[i].spec);
            values << ToStorage(original[i], columns[i].spec->type);
        }
    }
    // Without a term the statement would reach the whole table.
    if (terms.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("No hay campos para localizar el registro en %1").arg(table_.name));
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// The count is known only after the statement has run; the exception makes Write roll back what it
// did.
void DeltaWriter::RunOnOneRow(const QString& sql, const QVariantList& values)
{
    const int touched = storage_.Run(sql, values);
    if (touched == 0)
        throw rtl::EDatabaseError(QStringLiteral("El registro fue modificado o borrado por otro usuario"));
    if (touched > 1)
        throw rtl::EDatabaseError(
            QStringLiteral("La condición encuentra %1 registros en %2; se esperaba uno").arg(touched).arg(table_.name));
}

} // namespace appserver
