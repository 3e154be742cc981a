/*
 * Stands in for the application server behind the same interface, keeping its data in `tables` by
 * provider name. Fetch copies matching rows out; Apply runs each change of a delta through
 * ApplyRow on a working copy and keeps the copy only if no change failed. FakeServerScope
 * registers one shared instance, and a connection set up by its Connect finds that instance
 * through the registry. The test holds the same instance, so it can fill tables, arrange a failure
 * and inspect the recorded requests.
 */
#pragma once
// An application server in memory for the data-layer tests: tables with rows, a
// fetch that narrows rows by its parameters, and an apply that finds each changed row
// by the original values of its condition columns, in one all-or-nothing step, as
// the real server does. It counts what it is asked and can be told to fail.

#include "platform/remote/AppServer.h"
#include "platform/remote/Connection.h"
#include "platform/remote/ServerRegistry.h"
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace testing_db {

// Register and Connect must use this same pair of ids, or the connection won't find the fake.
inline const QString kFakeClassId = QStringLiteral("{5A0B1C2D-0000-4000-8000-00000000DB01}");
inline const QString kFakeProgId = QStringLiteral("Test.FakeServer");

// Each row holds one value per entry of `columns`, in the same order, because lookups turn a
// column name into a position in the row.
struct FakeTable {
    std::vector<remote::ColumnDef> columns;
    std::vector<remote::Row> rows;
    QStringList paramColumns; // parameter i narrows the rows to column paramColumns[i] = value
};

class FakeAppServer : public remote::IAppServer {
public:
    std::map<QString, FakeTable> tables; // by provider
    int fetchCount = 0;
    int applyCount = 0;
    // Each delta received, including those whose apply then failed.
    std::vector<remote::Delta> deltas;
    remote::ParamList lastParams;
    QString lastCommandText;
    QString failApplyWith;  // non-empty: the next apply raises this, as a storage failure does
    // Has an effect only while failApplyWith is set, and isn't reset with it.
    bool failPlain = false; // ... as a plain rtl::Exception rather than a database error

    // The request is recorded before the table is looked up, so a fetch for an unknown provider
    // counts too. The command text is kept for the test to inspect and does not influence the rows
    // returned.
    remote::DataPacket Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params) override
    {
        ++fetchCount;
        lastCommandText = commandText;
        lastParams = params;
        const FakeTable& table = Table(provider);
        remote::DataPacket packet;
        packet.columns = table.columns;
        for (const remote::Row& row : table.rows)
            if (Matches(table, row, params))
                packet.rows.push_back(row);
        return packet;
    }

    // Returns one error per failed change, with its index in delta.rows. If the first of two
    // changes succeeds and the second finds no row, the result holds index 1 alone and the table
    // keeps its old rows, the first change included in what is dropped.
    std::vector<remote::ApplyError> Apply(const QString& provider, const remote::Delta& delta) override
    {
        ++applyCount;
        deltas.push_back(delta);
        if (!failApplyWith.isEmpty()) {
            const QString message = failApplyWith;
            // Cleared before throwing, so a second apply goes through.
            failApplyWith.clear();
            if (failPlain)
                throw rtl::Exception(message);
            throw rtl::EDatabaseError(message);
        }
        FakeTable& table = Table(provider);
        // Changes are made to this copy in turn, so a later change sees the effect of earlier
        // ones.
        std::vector<remote::Row> rows = table.rows; // the transaction
        std::vector<remote::ApplyError> errors;
        for (std::size_t i = 0; i < delta.rows.size(); ++i) {
            const QString message = ApplyRow(table, rows, delta, delta.rows[i]);
            if (!message.isEmpty())
                errors.push_back(remote::ApplyError{static_cast<int>(i), message});
        }
        if (errors.empty())
            table.rows = std::move(rows);
        return errors;
    }

    rtl::Variant Invoke(const QString& method, std::vector<remote::CallArg>&) override
    {
        throw rtl::Exception(QStringLiteral("Método desconocido: %1").arg(method));
    }

private:
    // Uses find rather than operator[], so a mistyped provider raises an error instead of creating
    // an empty table.
    FakeTable& Table(const QString& provider)
    {
        const auto it = tables.find(provider);
        if (it == tables.end())
            throw rtl::EDatabaseError(QStringLiteral("Proveedor desconocido: %1").arg(provider));
        return it->second;
    }

    // Position of a column, ignoring letter case, or -1 if there is none. The callers use the
    // result directly as an index, so the names they pass must exist in the table.
    static int Column(const FakeTable& table, const QString& name)
    {
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }

    // Compares as many pairs as both lists have: with one parameter column and two parameters the
    // second is ignored, and with no parameters each row matches.
    static bool Matches(const FakeTable& table, const remote::Row& row, const remote::ParamList& params)
    {
        for (int i = 0; i < table.paramColumns.size() && i < static_cast<int>(params.size()); ++i)
            if (!(row[static_cast<std::size_t>(Column(table, table.paramColumns[i]))]
                  == params[static_cast<std::size_t>(i)].value))
                return false;
        return true;
    }

    // A row of the delta in the table's column order: a new row, or `base` with the
    // columns that the delta updates.
    static remote::Row ToTable(const FakeTable& table, const remote::Delta& delta, const remote::Row& values,
                               const remote::Row* base)
    {
        // A new row starts with nulls, so table columns that the delta lacks stay null.
        remote::Row row = base ? *base : remote::Row(table.columns.size(), rtl::Variant(rtl::Variant::Null));
        // An update copies only columns flagged pfInUpdate and keeps the base value elsewhere; an
        // insert takes each delta column whatever its flags.
        for (std::size_t c = 0; c < delta.columns.size(); ++c)
            if (!base || (delta.columns[c].providerFlags & remote::pfInUpdate))
                row[static_cast<std::size_t>(Column(table, delta.columns[c].name))] = values[c];
        return row;
    }

    // Two clear values count as equal, so a row whose condition column was null can still be found
    // by its original values.
    static bool SameValue(const rtl::Variant& a, const rtl::Variant& b) { return a.IsClear() ? b.IsClear() : a == b; }

    // Returns the positions of rows whose pfInWhere and pfInKey columns still hold the original
    // values. Other columns are not compared, so a difference there goes unnoticed; if no column
    // is flagged, each row matches.
    static std::vector<std::size_t> FindRows(const FakeTable& table, const std::vector<remote::Row>& rows,
                                             const remote::Delta& delta, const remote::Row& original)
    {
        std::vector<std::size_t> found;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            bool match = true;
            for (std::size_t c = 0; match && c < delta.columns.size(); ++c)
                if (delta.columns[c].providerFlags & (remote::pfInWhere | remote::pfInKey))
                    match = SameValue(rows[r][static_cast<std::size_t>(Column(table, delta.columns[c].name))], original[c]);
            if (match)
                found.push_back(r);
        }
        return found;
    }

    // Applies one change to the working copy and returns an empty text on success or the error
    // message.
    static QString ApplyRow(const FakeTable& table, std::vector<remote::Row>& rows, const remote::Delta& delta,
                            const remote::RowChange& change)
    {
        if (change.kind == remote::ChangeKind::Insert) {
            rows.push_back(ToTable(table, delta, change.current, nullptr));
            return {};
        }
        const std::vector<std::size_t> found = FindRows(table, rows, delta, change.original);
        // Updates and deletes must hit exactly one row. None means the original values are no
        // longer there; several mean the condition columns don't identify a row.
        if (found.size() != 1)
            return found.empty() ? QStringLiteral("El registro fue modificado o borrado por otro usuario")
                                 : QStringLiteral("La condición encontró varios registros");
        if (change.kind == remote::ChangeKind::Delete)
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(found.front()));
        else
            rows[found.front()] = ToTable(table, delta, change.current, &rows[found.front()]);
        return {};
    }
};

// Registers a fresh fake server under the test class id for the scope of a test.
class FakeServerScope {
public:
    // The factory holds its own shared pointer and returns the same server each time, so tables
    // and counters survive a reconnection.
    FakeServerScope() : server(std::make_shared<FakeAppServer>())
    {
        auto shared = server;
        remote::ServerRegistry::Instance().Register(kFakeClassId, kFakeProgId, [shared] { return shared; });
    }
    // Without this the registry would go on offering this server after the test.
    ~FakeServerScope() { remote::ServerRegistry::Instance().Unregister(kFakeClassId); }

    // Sets the ids only; the server itself is looked up when the connection first needs it.
    void Connect(remote::TDispatchConnection& connection) const
    {
        connection.SetServerGUID(kFakeClassId);
        connection.SetServerName(kFakeProgId);
    }

    std::shared_ptr<FakeAppServer> server;
};

// Shorthand for column definitions, with size 0 for types that need no length. Inside
// FakeAppServer the same name means the static position lookup.
inline remote::ColumnDef Column(const QString& name, remote::FieldType type, int size = 0)
{
    remote::ColumnDef column;
    column.name = name;
    column.type = type;
    column.size = size;
    return column;
}

} // namespace testing_db
