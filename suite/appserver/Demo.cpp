/*
 * Fills the tables through one Insert helper from constant lists held here. SeedDemo runs one step
 * per table, and the steps pass nothing to each other. Shifts and user rows are made once for each
 * entry of kCompanies, while work groups name their company and shifts by number, so the lists
 * must agree. Rows are added without a look at what is already there.
 */
#include "suite/appserver/Demo.h"

#include "suite/appserver/Logo.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/Storage.h"
#include "suite/appserver/Values.h"

#include <QDateTime>

namespace appserver {

namespace {

// Table and column names go into the text as they are, so they must be plain identifiers; values
// travel bound. The markers are counted from columns, so values must have the same length and
// order.
void Insert(Storage& storage, const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList markers;
    for (qsizetype i = 0; i < columns.size(); ++i)
        markers << QStringLiteral("?");
    storage.Run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                values);
}

struct Company {
    int code;
    const char* initials;
    const char* name;
    const char* nit;
    std::uint32_t background;
    std::uint32_t accent;
};
constexpr Company kCompanies[] = {
    {1, "INDVALLE", "Industrias del Valle S.A.", "900123456-7", 0x1F4E79, 0xF2A900},
    {2, "SERANDINO", "Servicios Andinos Ltda.", "800987654-3", 0x2E7D32, 0xFFFFFF},
};

// A shift's code is its place here plus one, for both companies, and the steps refer to it: code 9
// is Vigilancia día. A name put in the middle moves the codes after it and so changes the work
// groups.
constexpr const char* kShiftNames[] = {
    "Mañana 06:00 a 14:00", "Tarde 14:00 a 22:00", "Noche 22:00 a 06:00", "Diurno 07:00 a 17:00",
    "Administrativo",       "Medio tiempo mañana", "Medio tiempo tarde",  "Fin de semana",
    "Vigilancia día",       "Vigilancia noche",    "Mantenimiento",       "Disponibilidad",
};

// Written in this order in the lists: {3, 7, 2} is shift 3, 7 days, rest 2.
struct Step {
    int shift;
    int days;
    int rest;
};
struct WorkGroup {
    int company;
    int code;
    const char* name;
    const char* rotation; // D, S, Q or M
    int rotationDay;
    int minEmployees;
    int maxEmployees;
    std::vector<Step> steps;
};

// Group codes start again at 1 in each company, so a group is told apart by company and code
// together.
std::vector<WorkGroup> WorkGroups()
{
    return {
        {1, 1, "Producción rotativo", "S", 1, 10, 40, {{1, 7, 1}, {2, 7, 1}, {3, 7, 2}}},
        {1, 2, "Administración", "D", 1, 2, 15, {{5, 5, 2}}},
        {1, 3, "Vigilancia", "Q", 15, 4, 8, {{9, 15, 0}, {10, 15, 0}}},
        {2, 1, "Operaciones", "M", 1, 5, 25, {{4, 26, 4}}},
        {2, 2, "Mantenimiento", "S", 7, 1, 6, {{11, 6, 1}, {12, 1, 0}}},
    };
}

void SeedCompanies(Storage& storage)
{
    const QStringList columns{QStringLiteral("COD_EMPR"), QStringLiteral("INI_EMPR"), QStringLiteral("NOM_EMPR"),
                              QStringLiteral("NIT_EMPR"), QStringLiteral("PAI_EMPR"), QStringLiteral("BMP_REPO")};
    for (const Company& c : kCompanies)
        Insert(storage, QStringLiteral("GN_EMPRE"), columns,
               {c.code, QString::fromUtf8(c.initials), QString::fromUtf8(c.name), QString::fromUtf8(c.nit),
                QStringLiteral("Colombia"), DemoLogoPng(120, 48, c.background, c.accent)});
}

void SeedShifts(Storage& storage)
{
    const QStringList columns{QStringLiteral("COD_EMPR"), QStringLiteral("COD_TURN"), QStringLiteral("NOM_TURN")};
    for (const Company& c : kCompanies) {
        // Starts again for each company, so both get codes 1 to 12.
        int code = 0;
        for (const char* name : kShiftNames)
            Insert(storage, QStringLiteral("NM_TURNO"), columns, {c.code, ++code, QString::fromUtf8(name)});
    }
}

void SeedWorkGroups(Storage& storage)
{
    // A fixed moment rather than the clock, so each new database gets the same rows.
    const QString stamp = StampText(QDateTime(QDate(2024, 1, 15), QTime(8, 0)));
    for (const WorkGroup& g : WorkGroups()) {
        QStringList columns{QStringLiteral("COD_EMPR"), QStringLiteral("ACT_USUA"), QStringLiteral("ACT_HORA"),
                            QStringLiteral("ACT_ESTA"), QStringLiteral("COD_GRUT"), QStringLiteral("NOM_GRUT"),
                            QStringLiteral("MIN_EMPL"), QStringLiteral("MAX_EMPL"), QStringLiteral("TIP_ROTT"),
                            QStringLiteral("DIA_ROTT"), QStringLiteral("TOM_DEEM"), QStringLiteral("ROT_DESC"),
                            QStringLiteral("DIA_DESC"), QStringLiteral("INT_HORA")};
        QVariantList values{g.company,
                            QStringLiteral("ADMIN"),
                            stamp,
                            QStringLiteral("A"),
                            g.code,
                            QString::fromUtf8(g.name),
                            g.minEmployees,
                            g.maxEmployees,
                            QString::fromLatin1(g.rotation),
                            g.rotationDay,
                            QStringLiteral("N"),
                            QStringLiteral("N"),
                            0,
                            8.0};
        for (std::size_t i = 0; i < g.steps.size(); ++i) {
            // StepColumns counts steps from 1. The shift, days and rest added below must follow
            // the order of the names it gives; a group with three steps adds nine values to the
            // fourteen above. Columns of steps the group lacks are left out of the statement.
            columns << StepColumns(static_cast<int>(i) + 1);
            values << g.steps[i].shift << g.steps[i].days << g.steps[i].rest;
        }
        Insert(storage, QStringLiteral("NM_VOLPA"), columns, values);
    }
}

struct Program {
    const char* name;
    const char* path;
};
constexpr Program kPrograms[] = {
    {"ZNmTurno", "Nómina/Tablas/Turnos de trabajo"},
    {"ZNmVolpa", "Nómina/Tablas/Grupos de trabajo"},
    {"ZGnEmpre", "General/Empresas"},
};

void SeedPrograms(Storage& storage)
{
    // The paths hold accented letters and need UTF-8; the names are plain ASCII, which Latin-1
    // reads unchanged.
    for (const Program& p : kPrograms)
        Insert(storage, QStringLiteral("GN_PROGR"), {QStringLiteral("NOM_PROG"), QStringLiteral("PAT_PROG")},
               {QString::fromLatin1(p.name), QString::fromUtf8(p.path)});
}

void SeedUsers(Storage& storage)
{
    for (const Company& c : kCompanies)
        Insert(storage, QStringLiteral("GN_UEMPR"), {QStringLiteral("COD_USUA"), QStringLiteral("COD_EMPR")},
               {QStringLiteral("ADMIN"), c.code});
}

} // namespace

void SeedDemo(Storage& storage)
{
    // Companies and shifts go in before the work groups that name them.
    SeedCompanies(storage);
    SeedShifts(storage);
    SeedWorkGroups(storage);
    SeedPrograms(storage);
    SeedUsers(storage);
}

} // namespace appserver
