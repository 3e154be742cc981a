// The data module's components, the 145 fields of the work-group dataset and the
// settings of the shift and company datasets.

#include "platform/db/Field.h"
#include "platform/ui/PrinterSetupDialog.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "tests/workgroups/WorkGroupFixture.h"
#include "workgroups/Steps.h"

#include <set>

namespace wgtest {
namespace {

using Layout = WorkGroupFixture;

// The whole list is compared, so a component that is added, renamed or created in another order
// fails here. Fields are left out because the module owns them too, and they would swamp the ten
// names.
TEST_F(Layout, ComponentsComeInDescriptionOrder)
{
    QStringList names;
    for (int i = 0; i < dm->ComponentCount(); ++i)
        if (!qobject_cast<db::TField*>(dm->Components(i)))
            names << dm->Components(i)->Name();
    EXPECT_EQ(names, (QStringList{"QryVolpa", "QryTurno", "PrinterSetupDialog1", "QryGnEmpre", "frxRptNmVolpa",
                                  "frxDesigner1", "frxPDFExport1", "frxDBGnEmpre", "frxDBNmVolpa", "frxDBNmTurno"}));
    EXPECT_EQ(dm->Name(), "DtmNmVolpa");
    // The name alone does not tell the class, so the cast checks that the component found is
    // really the printer setup dialog.
    EXPECT_NE(qobject_cast<ui::TPrinterSetupDialog*>(dm->FindComponent("PrinterSetupDialog1")), nullptr);
}

// position counts from 1, as the field list is numbered, while Fields() and Index() count from 0.
// The calculated flag also decides whether the provider flags are checked.
struct FieldCase {
    int position;
    const char* name;
    db::TFieldType type;
    int size;
    const char* label; // nullptr: none
    bool required;
    bool key;
    bool visible;
    bool calculated;
};

// Every field that is not a step, and the steps whose names or places are irregular.
const FieldCase kFields[] = {
    {1, "COD_EMPR", db::ftSmallint, 0, "Empresa", true, true, true, false},
    {2, "ACT_USUA", db::ftString, 8, "Usuario", false, false, true, false},
    {3, "ACT_HORA", db::ftDateTime, 0, "Fecha", false, false, true, false},
    {4, "ACT_ESTA", db::ftString, 1, "Operación", false, false, true, false},
    {5, "COD_GRUT", db::ftSmallint, 0, "Grupo de Trabajo", true, true, true, false},
    {6, "NOM_GRUT", db::ftString, 40, "Nombre", false, false, true, false},
    {7, "MIN_EMPL", db::ftInteger, 0, "Mínimo Empleados", false, false, true, false},
    {8, "MAX_EMPL", db::ftInteger, 0, "Máximo Empleados", false, false, true, false},
    {9, "TIP_ROTT", db::ftString, 1, "Tipo Rotación", false, false, true, false},
    {10, "DIA_ROTT", db::ftSmallint, 0, "Día de Rotación", false, false, true, false},
    {11, "TUR_ROT1", db::ftSmallint, 0, "Turno 1", false, false, true, false},
    {12, "DIA_ROT1", db::ftSmallint, 0, "Duración 1", false, false, true, false},
    {13, "DIA_DES1", db::ftSmallint, 0, "Descanso 1", false, false, true, false},
    {38, "TUR_RO10", db::ftSmallint, 0, "Turno 10", false, false, true, false},
    {39, "DIA_RO10", db::ftSmallint, 0, "Duración 10", false, false, true, false},
    {40, "DIA_DE10", db::ftSmallint, 0, "Descanso 10", false, false, true, false},
    {46, "DIA_DE12", db::ftSmallint, 0, "Descanso 12", false, false, true, false},
    {47, "TOM_DEEM", db::ftString, 1, "Tomar Descanso Empleado", false, false, true, false},
    {48, "TUR_RO13", db::ftSmallint, 0, "Turno 13", false, false, true, false},
    {107, "DIA_DE32", db::ftSmallint, 0, "Descanso 32", false, false, true, false},
    {108, "CAS_CONT", db::ftInteger, 0, nullptr, false, false, false, false},
    {109, "DtfNmbEmpresa", db::ftString, 10, "Nombre Empresa", false, false, true, true},
    {110, "DtfNmbTurn1", db::ftString, 40, "Nombre Turno 1", false, false, true, true},
    {118, "DtfNmbTurn9", db::ftString, 40, "Nombre Turno 9", false, false, true, true},
    {119, "DtfNmbTur10", db::ftString, 40, "Nombre Turno 10", false, false, true, true},
    {121, "DtfNmbTur12", db::ftString, 40, "Nombre Turno 12", false, false, true, true},
    {122, "DtfNmbTurn32", db::ftString, 40, "Nombre Turno 32", false, false, true, true},
    {141, "DtfNmbTurn13", db::ftString, 40, "Nombre Turno 13", false, false, true, true},
    {142, "ROT_DESC", db::ftString, 1, "Rotación de Descanso", false, false, true, false},
    {143, "DIA_DESC", db::ftSmallint, 0, "Día validación rotación descanso", false, false, true, false},
    {144, "ADJ_GUID", db::ftString, 36, nullptr, false, false, false, false},
    {145, "INT_HORA", db::ftFloat, 0, "Intensidad Horaria", false, false, true, false},
};

// The count is asserted first, since the loop reads fields by position up to 145. A field out of
// place then shows as a wrong name under its trace.
TEST_F(Layout, FieldsStandInTheirPositionsWithTheirSettings)
{
    ASSERT_EQ(dm->QryVolpa->FieldCount(), 145);
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.name);
        db::TField* f = dm->QryVolpa->Fields(c.position - 1);
        EXPECT_EQ(f->FieldName(), QString::fromLatin1(c.name));
        // The component name is the dataset's name followed by the field's, for example
        // QryVolpaCOD_EMPR.
        EXPECT_EQ(f->Name(), "QryVolpa" + QString::fromLatin1(c.name));
        EXPECT_EQ(f->Owner(), dm);
        EXPECT_EQ(f->DataType(), c.type);
        EXPECT_EQ(f->Size(), c.size);
        // A field without a label of its own shows its field name: CAS_CONT has nullptr in the
        // table and is expected to read CAS_CONT.
        EXPECT_EQ(f->DisplayLabel(), c.label ? QString::fromUtf8(c.label) : f->FieldName());
        EXPECT_EQ(f->Required(), c.required);
        EXPECT_EQ(f->Visible(), c.visible);
        EXPECT_EQ(f->Calculated(), c.calculated);
        // Stored fields take part in both the update and its where clause, and the two key fields
        // carry the key flag as well. Calculated fields have no column to update, so their flags
        // are not compared.
        const std::uint8_t flags =
            c.key ? (remote::pfInUpdate | remote::pfInWhere | remote::pfInKey) : (remote::pfInUpdate | remote::pfInWhere);
        if (!c.calculated) {
            EXPECT_EQ(f->ProviderFlags(), flags);
        }
    }
}

// Fixed and varying texts are collected in field order, so the order of the lists matters too. The
// calculated names are strings as well and are skipped, since they belong to no column.
TEST_F(Layout, FixedWidthTextsAreThoseOfTheTable)
{
    QStringList fixed, varying;
    for (db::TField* f : dm->QryVolpa->FieldList())
        if (auto* text = qobject_cast<db::TStringField*>(f); text && !f->Calculated())
            (text->FixedChar() ? fixed : varying) << f->FieldName();
    EXPECT_EQ(fixed, (QStringList{"ACT_USUA", "ACT_ESTA", "NOM_GRUT", "TIP_ROTT", "TOM_DEEM"}));
    EXPECT_EQ(varying, (QStringList{"ROT_DESC", "ADJ_GUID"}));
}

// The places of the steps follow two formulas with a break after step 12, and the test traces both
// for every entry of kSteps.
TEST_F(Layout, EveryStepHasItsThreeSmallIntegersAndItsCalculatedName)
{
    int data = 0, calculated = 0;
    for (db::TField* f : dm->QryVolpa->FieldList())
        ++(f->Calculated() ? calculated : data);
    // The 112 stored fields are three for each of the 32 steps, 96, plus 16 others. The 33
    // calculated ones are the 32 shift names and the company's name.
    EXPECT_EQ(data, 112);
    EXPECT_EQ(calculated, 33);

    // Collects the position of each step's name; 32 different values at the end mean that no two
    // steps share a name field.
    std::set<int> namePositions;
    for (const nmvolpa::StepNames& s : nmvolpa::kSteps) {
        SCOPED_TRACE(s.number);
        // Gives the position, counted from 1, of the step's shift code. Step 12 starts at 11 + 33
        // = 44 and ends at 46; TOM_DEEM takes 47, so step 13 starts again at 48, and step 32 at
        // 105. Index() counts from 0, hence first - 1, first and first + 1 for shift, duration and
        // rest.
        const int first = s.number <= 12 ? 11 + 3 * (s.number - 1) : 48 + 3 * (s.number - 13);
        EXPECT_EQ(dm->ShiftField(s.number).Index(), first - 1);
        EXPECT_EQ(dm->DurationField(s.number).Index(), first);
        EXPECT_EQ(dm->RestField(s.number).Index(), first + 1);
        EXPECT_EQ(dm->ShiftField(s.number).DisplayLabel(), QStringLiteral("Turno %1").arg(s.number));
        EXPECT_EQ(dm->NameField(s.number).DisplayLabel(), QStringLiteral("Nombre Turno %1").arg(s.number));
        EXPECT_TRUE(dm->NameField(s.number).Calculated());
        namePositions.insert(dm->NameField(s.number).Index() + 1);
        // The names of steps 1 to 12 rise from position 110 to 121, but those of steps 13 to 32
        // run backwards: step 13 is at 141 and step 32 at 122.
        const int expected = s.number <= 12 ? 109 + s.number : 154 - s.number;
        EXPECT_EQ(dm->NameField(s.number).Index() + 1, expected);
    }
    EXPECT_EQ(namePositions.size(), 32u);
}

// The definitions hold the 112 stored columns and none of the calculated fields. Their order
// differs from that of the fields at the end: ADJ_GUID comes right after CAS_CONT here, while as a
// field it stands at 144, behind ROT_DESC and DIA_DESC.
TEST_F(Layout, StoredDefinitionsEndInTheServersColumnOrder)
{
    const db::TFieldDefs& defs = dm->QryVolpa->FieldDefs();
    ASSERT_EQ(defs.Count(), 112);
    QStringList tail;
    for (int i = 107; i < 112; ++i)
        tail << defs.Items(i).Name();
    EXPECT_EQ(tail, (QStringList{"CAS_CONT", "ADJ_GUID", "ROT_DESC", "DIA_DESC", "INT_HORA"}));
    // Up to CAS_CONT the samples agree with the field positions less one: TOM_DEEM is field 47 and
    // definition 46, TUR_RO10 is field 38 and definition 37.
    EXPECT_EQ(defs.Items(46).Name(), "TOM_DEEM");
    EXPECT_EQ(defs.Items(37).Name(), "TUR_RO10");
    QStringList required, fixed;
    for (int i = 0; i < defs.Count(); ++i) {
        if (defs.Items(i).Required())
            required << defs.Items(i).Name();
        if (defs.Items(i).FixedChar())
            fixed << defs.Items(i).Name();
    }
    // Both lists repeat what the field tests expect, so the definitions and the fields cannot
    // drift apart unnoticed.
    EXPECT_EQ(required, (QStringList{"COD_EMPR", "COD_GRUT"}));
    EXPECT_EQ(fixed, (QStringList{"ACT_USUA", "ACT_ESTA", "NOM_GRUT", "TIP_ROTT", "TOM_DEEM"}));
    EXPECT_EQ(defs.Items(defs.IndexOf("ADJ_GUID")).Size(), 36);

    // ASSERT protects the read of the first index below. Its two columns are the same two that
    // carry the key flag among the fields.
    ASSERT_EQ(dm->QryVolpa->IndexDefs().Count(), 1);
    const db::TIndexDef& key = dm->QryVolpa->IndexDefs().Items(0);
    EXPECT_EQ(key.Name(), "QryVolpaPKey");
    EXPECT_EQ(key.Fields(), "COD_EMPR;COD_GRUT");
    EXPECT_EQ(key.Options(), db::ixPrimary | db::ixUnique);
}

// These settings are read without opening any dataset, so they are the ones the module is created
// with.
TEST_F(Layout, DatasetSettings)
{
    components::SClientDataSet& volpa = *dm->QryVolpa;
    // The command text ends each line with a line break, the last one included, while the items of
    // SQL() hold the bare lines. The shift query below follows the same rule, so its four lines
    // and its text have to agree.
    EXPECT_EQ(volpa.CommandText(), "SELECT * FROM NM_VOLPA\r\n");
    EXPECT_EQ(volpa.SQL().Items(), QStringList{"SELECT * FROM NM_VOLPA"});
    EXPECT_EQ(volpa.SMainTable(), "NM_VOLPA");
    EXPECT_EQ(volpa.ProviderName(), "DtsPVolpa");
    EXPECT_EQ(volpa.Params().Count(), 0);
    // The filter is present but switched off, so it hides nothing; a later test relies on this to
    // find the row of company 0.
    EXPECT_EQ(volpa.Filter(), "COD_EMPR > 0");
    EXPECT_FALSE(volpa.Filtered());
    EXPECT_EQ(volpa.Company(), 0);
    EXPECT_FALSE(volpa.SAuditFields());
    // The cast brings the connection to its base type, so that both sides are compared as pointers
    // to the same class.
    EXPECT_EQ(volpa.RemoteServer(), static_cast<remote::TDispatchConnection*>(connection));

    components::SClientDataSet& turno = *dm->QryTurno;
    EXPECT_EQ(turno.CommandText(), "SELECT COD_EMPR, COD_TURN, NOM_TURN\r\nFROM NM_TURNO\r\n"
                                   "WHERE COD_EMPR = :CODEMPR\r\n  AND COD_TURN = :CODTURN\r\n");
    EXPECT_EQ(turno.SQL().Count(), 4);
    EXPECT_EQ(turno.SQL().Text(), turno.CommandText());
    // The parameters are checked by index, since their order is part of the expectation: company
    // first, then shift.
    ASSERT_EQ(turno.Params().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(turno.Params().Items(i).Name(), i == 0 ? "CODEMPR" : "CODTURN");
        EXPECT_EQ(turno.Params().Items(i).DataType(), db::ftSmallint);
        EXPECT_EQ(turno.Params().Items(i).ParamType(), db::ptInput);
    }
    EXPECT_EQ(turno.ProviderName(), "DtsPTurno");
    EXPECT_EQ(turno.Filter(), "COD_EMPR > 0");
    EXPECT_FALSE(turno.Filtered());
    EXPECT_EQ(turno.SMainTable(), "");
    // The dataset has no stored definitions, yet its three fields exist before it is opened, as
    // the checks below show.
    EXPECT_EQ(turno.FieldDefs().Count(), 0);
    EXPECT_FALSE(turno.OnCalcFields || turno.BeforePost || turno.OnNewRecord);
    ASSERT_EQ(turno.FieldCount(), 3);
    EXPECT_EQ(dm->QryTurnoCOD_EMPR->Index(), 0);
    EXPECT_EQ(dm->QryTurnoCOD_TURN->Index(), 1);
    EXPECT_EQ(dm->QryTurnoNOM_TURN->Index(), 2);
    // The shift name is 25 wide here, while the calculated names in the work-group dataset have
    // room for 40.
    EXPECT_EQ(dm->QryTurnoNOM_TURN->Size(), 25);
    EXPECT_TRUE(dm->QryTurnoNOM_TURN->FixedChar());
    EXPECT_EQ(dm->QryTurnoNOM_TURN->Name(), "QryTurnoNOM_TURN");
    EXPECT_EQ(dm->QryTurnoCOD_TURN->DisplayLabel(), "COD_TURN"); // no label of its own
    EXPECT_EQ(turno.RemoteServer(), static_cast<remote::TDispatchConnection*>(connection));

    components::SClientDataSet& empre = *dm->QryGnEmpre;
    // This dataset has no command text of its own; the provider's name and the single company
    // parameter are what it is opened with.
    EXPECT_EQ(empre.CommandText(), "");
    EXPECT_EQ(empre.ProviderName(), "DtsGnEmpre");
    ASSERT_EQ(empre.Params().Count(), 1);
    EXPECT_EQ(empre.Params().Items(0).Name(), "PSM_COD_EMPR");
    EXPECT_EQ(empre.Params().Items(0).DataType(), db::ftSmallint);
    EXPECT_EQ(empre.Filter(), "");
    EXPECT_EQ(empre.RemoteServer(), static_cast<remote::TDispatchConnection*>(connection));
}

// The lookup settings name the columns, but no dataset is attached to them, so the field has
// nowhere to take a value from. It stays null on each row and also while a row is being edited.
TEST_F(Layout, CompanyNameKeepsItsLookupSettingsAndStaysEmpty)
{
    db::TField* company = dm->QryVolpaDtfNmbEmpresa;
    EXPECT_EQ(company->KeyFields(), "COD_EMPR");
    EXPECT_EQ(company->LookupKeyFields(), "COD_EMPR");
    EXPECT_EQ(company->LookupResultField(), "INI_EMPR");
    EXPECT_EQ(company->LookupDataSet(), nullptr);
    OpenWorkGroups();
    for (dm->QryVolpa->First(); !dm->QryVolpa->Eof(); dm->QryVolpa->Next())
        EXPECT_TRUE(company->IsNull());
    dm->QryVolpa->Edit();
    EXPECT_TRUE(company->IsNull());
    dm->QryVolpa->Cancel();
}

// GoTo takes the company and then the group. Finding group 40 of company 0 shows that the filter
// COD_EMPR > 0 is not in effect.
TEST_F(Layout, OpensOnTheServersRowsIncludingThoseOfNoCompany)
{
    OpenWorkGroups();
    EXPECT_EQ(dm->QryVolpa->RecordCount(), 4);
    GoTo(0, 40);
    EXPECT_EQ(dm->QryVolpa->FieldByName("NOM_GRUT").AsString(), "Sin empresa");
    GoTo(1, 20);
    // Steps 10 and 13 have column names of a different form from steps 1 to 9, so their accessors
    // are worth a sample. The -4 shows that a negative code arrives with its sign.
    EXPECT_EQ(dm->ShiftField(10).AsInteger(), 3);
    EXPECT_EQ(dm->ShiftField(13).AsInteger(), -4);
    EXPECT_EQ(dm->DurationField(1).AsInteger(), 5);
}

// Unlike the other two datasets, this one gets its fields from the server's answer. The parameter
// has to be set before Open, because it picks the company whose row comes back.
TEST_F(Layout, CompanyDatasetHasNoFieldsUntilOpened)
{
    EXPECT_EQ(dm->QryGnEmpre->FieldCount(), 0);
    dm->QryGnEmpre->Params().Items(0).SetAsInteger(2);
    dm->QryGnEmpre->Open();
    for (const char* column : {"COD_EMPR", "INI_EMPR", "NOM_EMPR", "BMP_REPO", "NIT_EMPR", "PAI_EMPR"})
        EXPECT_NE(dm->QryGnEmpre->FindField(QString::fromLatin1(column)), nullptr) << column;
    EXPECT_EQ(dm->QryGnEmpre->FieldByName("INI_EMPR").AsString(), "SAN");
}

} // namespace
} // namespace wgtest
