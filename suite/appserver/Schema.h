#pragma once
// The tables the application server keeps: every column with its type and width, and
// each table's key. Statements that write rows take table and column names from here,
// never from a client.

#include "platform/remote/DataPacket.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace appserver {

struct ColumnSpec {
    QString name;
    remote::FieldType type = remote::FieldType::Text;
    int size = 0;       // width of a text column
    bool fixed = false; // fixed-width text
    bool required = false;
};

struct TableSpec {
    QString name;
    std::vector<ColumnSpec> columns;
    QStringList key;

    const ColumnSpec* Column(const QString& name) const; // letter case ignored
    bool IsKey(const QString& column) const;
    // The column as a client sees it: type, width and provider flags.
    remote::ColumnDef Definition(const ColumnSpec& column) const;
    QString CreateStatement() const;
};

// The three columns of rotation step 1 to 32 in NM_VOLPA: shift, duration, rest days.
QStringList StepColumns(int step);

// Every table, in the order they are created.
const std::vector<TableSpec>& Schema();
// A table by name, letter case ignored; nullptr when there is none.
const TableSpec* FindTable(const QString& name);
// A column of any table by name (the first table that has it); nullptr when none.
const ColumnSpec* FindColumnAnywhere(const QString& name, const TableSpec** owner = nullptr);

} // namespace appserver
