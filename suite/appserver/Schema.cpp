/*
 * Builds the tables once, as data, and derives from them the SQL that creates them and the column
 * definitions that clients receive. BuildSchema fills a static vector that Schema hands out by
 * const reference; FindTable and FindColumnAnywhere return pointers into it, which stay valid
 * because nothing changes the vector afterwards. Column lookups go through an index built on the
 * first call of TableSpec::Column. Reader types its result columns from these entries, and
 * StatementGuard lets a query read a stored table only when FindTable knows its name, so a table
 * added here also becomes readable by client queries.
 */
#include "suite/appserver/Schema.h"

#include "platform/rtl/CaselessName.h"

#include <QHash>

namespace appserver {

namespace {

using remote::FieldType;

// These helpers fill ColumnSpec by position: name, type, size, fixed, required. The size stays 0
// for everything but text, and the order must follow the struct's fields.
ColumnSpec Small(const char* name, bool required = false)
{
    return {QString::fromLatin1(name), FieldType::SmallInt, 0, false, required};
}
ColumnSpec Integer(const char* name, bool required = false)
{
    return {QString::fromLatin1(name), FieldType::Integer, 0, false, required};
}
ColumnSpec Float(const char* name) { return {QString::fromLatin1(name), FieldType::Float, 0, false, false}; }
ColumnSpec Stamp(const char* name) { return {QString::fromLatin1(name), FieldType::DateTime, 0, false, false}; }
ColumnSpec Blob(const char* name) { return {QString::fromLatin1(name), FieldType::Blob, 0, false, false}; }
ColumnSpec Fixed(const char* name, int size, bool required = false)
{
    return {QString::fromLatin1(name), FieldType::Text, size, true, required};
}
ColumnSpec Varying(const char* name, int size, bool required = false)
{
    return {QString::fromLatin1(name), FieldType::Text, size, false, required};
}

// A rotation step is stored as three small integers: shift, duration, rest days.
// Steps 1 to 9 end their names in one digit; later steps use stems one letter
// shorter and two digits, so that every name keeps eight characters.
struct StepStems {
    const char* oneDigit;
    const char* twoDigits;
};
constexpr StepStems kStepStems[] = {{"TUR_ROT", "TUR_RO"}, {"DIA_ROT", "DIA_RO"}, {"DIA_DES", "DIA_DE"}};

void AppendSteps(std::vector<ColumnSpec>& columns, int first, int last)
{
    for (int step = first; step <= last; ++step)
        for (const QString& name : StepColumns(step))
            columns.push_back({name, FieldType::SmallInt, 0, false, false});
}

// The work-group row in the order its clients expect the columns.
TableSpec WorkGroups()
{
    std::vector<ColumnSpec> c{Small("COD_EMPR", true), Fixed("ACT_USUA", 8),  Stamp("ACT_HORA"),   Fixed("ACT_ESTA", 1),
                              Small("COD_GRUT", true), Fixed("NOM_GRUT", 40), Integer("MIN_EMPL"), Integer("MAX_EMPL"),
                              Fixed("TIP_ROTT", 1),    Small("DIA_ROTT")};
    // Ten columns come first, then 36 for steps 1 to 12, TOM_DEEM, 60 for steps 13 to 32 and a
    // tail of five: 112 in all. A single run of steps 1 to 32 would shift every column from
    // TOM_DEEM to step 32.
    AppendSteps(c, 1, 12);
    c.push_back(Fixed("TOM_DEEM", 1));
    AppendSteps(c, 13, 32);
    // Taken by value because the elements of an initializer list are const: a reference to one
    // could not be moved from.
    for (ColumnSpec tail :
         {Integer("CAS_CONT"), Varying("ADJ_GUID", 36), Varying("ROT_DESC", 1), Small("DIA_DESC"), Float("INT_HORA")})
        c.push_back(std::move(tail));
    return {QStringLiteral("NM_VOLPA"), std::move(c), {QStringLiteral("COD_EMPR"), QStringLiteral("COD_GRUT")}};
}

// Each key column is also marked required: SQLite accepts nulls in most primary keys unless the
// column itself says NOT NULL.
std::vector<TableSpec> BuildSchema()
{
    return {
        {QStringLiteral("GN_EMPRE"),
         {Small("COD_EMPR", true), Varying("INI_EMPR", 10), Varying("NOM_EMPR", 60), Varying("NIT_EMPR", 20),
          Varying("PAI_EMPR", 30), Blob("BMP_REPO")},
         {QStringLiteral("COD_EMPR")}},
        {QStringLiteral("NM_TURNO"),
         {Small("COD_EMPR", true), Small("COD_TURN", true), Fixed("NOM_TURN", 25)},
         {QStringLiteral("COD_EMPR"), QStringLiteral("COD_TURN")}},
        WorkGroups(),
        // The suite's programs and where each one lives.
        {QStringLiteral("GN_PROGR"),
         {Varying("NOM_PROG", 40, true), Varying("PAT_PROG", 255)},
         {QStringLiteral("NOM_PROG")}},
        // One free text per form and record key, kept by the notes button.
        {QStringLiteral("GN_NOTAS"),
         {Varying("FORMA", 60, true), Varying("LLAVE", 200, true), Varying("TEXTO", 4000), Varying("USUARIO", 8),
          Stamp("FECHA")},
         {QStringLiteral("FORMA"), QStringLiteral("LLAVE")}},
        {QStringLiteral("GN_ERROR"), {Integer("COD_ERRO", true), Varying("DES_ERRO", 200)}, {QStringLiteral("COD_ERRO")}},
        // Which users may work in which company.
        {QStringLiteral("GN_UEMPR"),
         {Varying("COD_USUA", 8, true), Small("COD_EMPR", true)},
         {QStringLiteral("COD_USUA"), QStringLiteral("COD_EMPR")}},
    };
}

QString SqlType(const ColumnSpec& c)
{
    switch (c.type) {
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::Float: return QStringLiteral("DOUBLE PRECISION");
    case FieldType::DateTime: return QStringLiteral("TIMESTAMP");
    case FieldType::Blob: return QStringLiteral("BLOB");
    case FieldType::Text: break;
    }
    // Text leaves the switch to get its width: NOM_GRUT becomes CHAR(40), ADJ_GUID VARCHAR(36).
    // SQLite does not enforce these widths.
    return QStringLiteral("%1(%2)").arg(c.fixed ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR")).arg(c.size);
}

} // namespace

// Step 9 gives TUR_ROT9, DIA_ROT9 and DIA_DES9; step 10 gives TUR_RO10, DIA_RO10 and DIA_DE10.
QStringList StepColumns(int step)
{
    QStringList names;
    for (const StepStems& stems : kStepStems)
        names << QString::fromLatin1(step < 10 ? stems.oneDigit : stems.twoDigits) + QString::number(step);
    return names;
}

namespace {

// Each table's columns by name, letter case ignored, the first of a name kept: a fetch
// describes a hundred columns of a table by name.
using ColumnIndex = QHash<rtl::CaselessName, const ColumnSpec*>;

// Tables are keyed by address and columns held by pointer, both into the static vector of Schema,
// so that vector must never grow or be reordered. BuildSchema must not call TableSpec::Column,
// which would come back here and enter Schema while it is still being initialized.
QHash<const TableSpec*, ColumnIndex> BuildColumnIndexes()
{
    QHash<const TableSpec*, ColumnIndex> indexes;
    for (const TableSpec& t : Schema()) {
        ColumnIndex& index = indexes[&t];
        for (const ColumnSpec& c : t.columns) {
            const rtl::CaselessName key{c.name};
            if (!index.contains(key))
                index.insert(key, &c);
        }
    }
    return indexes;
}

} // namespace

const ColumnSpec* TableSpec::Column(const QString& columnName) const
{
    static const QHash<const TableSpec*, ColumnIndex> indexes = BuildColumnIndexes();
    const auto table = indexes.constFind(this);
    // A TableSpec that is a copy, or was built elsewhere, has an address the index does not know;
    // the scan gives it the same answer, first match included.
    if (table == indexes.constEnd()) {
        for (const ColumnSpec& c : columns)
            if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
    return table->value(rtl::CaselessName{columnName}, nullptr);
}

bool TableSpec::IsKey(const QString& column) const { return key.contains(column, Qt::CaseInsensitive); }

remote::ColumnDef TableSpec::Definition(const ColumnSpec& column) const
{
    remote::ColumnDef d;
    d.name = column.name;
    d.type = column.type;
    d.size = column.type == FieldType::Text ? column.size : 0;
    d.fixed = column.fixed;
    d.required = column.required;
    // COD_GRUT in NM_VOLPA, for example, gets pfInKey on top of the default flags.
    d.providerFlags = remote::kDefaultProviderFlags | (IsKey(column.name) ? remote::pfInKey : 0);
    return d;
}

// IF NOT EXISTS leaves a table that is already in the file as it is, so a column added to the
// schema does not reach it through this statement.
QString TableSpec::CreateStatement() const
{
    QStringList parts;
    for (const ColumnSpec& c : columns)
        parts << c.name + QLatin1Char(' ') + SqlType(c) + (c.required ? QStringLiteral(" NOT NULL") : QString());
    parts << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(name, parts.join(QStringLiteral(", ")));
}

const std::vector<TableSpec>& Schema()
{
    static const std::vector<TableSpec> schema = BuildSchema();
    return schema;
}

const TableSpec* FindTable(const QString& name)
{
    for (const TableSpec& t : Schema())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Schema order decides between tables that share a name: COD_EMPR resolves to GN_EMPRE, COD_TURN
// to NM_TURNO. When nothing matches, the caller's owner pointer keeps its earlier value, so the
// returned pointer must be tested first.
const ColumnSpec* FindColumnAnywhere(const QString& name, const TableSpec** owner)
{
    for (const TableSpec& t : Schema())
        if (const ColumnSpec* c = t.Column(name)) {
            if (owner)
                *owner = &t;
            return c;
        }
    return nullptr;
}

} // namespace appserver
