/*
 * Builds the work-group data module and runs its record rules. The tables at the top describe the
 * fields, and the constructor turns them into datasets, field components, event bindings, a
 * report, its designer and a PDF export. Handlers are published by name first and bound by name
 * later, so construction order matters. While a record is edited, events stamp it, check its
 * rotation day and look up shift names through the shared QryTurno dataset, which moves with each
 * look-up. The company code is read from the application's Tag at each use.
 */
#include "workgroups/DNmVolpa.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDesigner.h"
#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/CreateComponent.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PrinterSetupDialog.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/forms/DtmGnLibre.h"
#include "host/Instances.h"
#include "reports/WorkGroupTemplate.h"
#include "suite/components/ZNotas.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <vector>

namespace nmvolpa {

namespace {

// ---------------------------------------------------------------- record layout

enum FieldOption : unsigned {
    // The bits combine freely, as in kRequired | kKey for COD_EMPR, and CreateField tests each one
    // separately.
    kRequired = 1u << 0,
    kKey = 1u << 1, // in the provider's key as well as in update and where
    // Turns off only the field's visibility; the column stays in the stored definitions and in the
    // report's field list.
    kHidden = 1u << 2,
    kFixed = 1u << 3, // fixed-width text column
    // Makes the field fkCalculated and keeps it out of the stored definitions, so its definition
    // number goes unused.
    kCalculated = 1u << 4,
};

// The work-group fields that are not rotation steps. `definition` is the column's
// place in the stored field definitions, which order the tail of the row unlike
// the dataset (0 for a calculated field).
struct PlainField {
    // Place in the dataset counted from 1, and the sort key of WorkGroupLayout. It must not
    // collide with a position taken by a rotation step in kSteps.
    int position;
    int definition;
    const char* name;
    db::TFieldType type;
    // Text length for string fields, 0 for the other types.
    int size;
    unsigned options;
    const char* label; // nullptr: none
};

// The gaps in the positions belong to the steps: 11 to 46 and 48 to 107 hold their stored fields,
// 110 to 141 their calculated names. The two numberings agree up to 108 and then part: ADJ_GUID is
// field 144 of the dataset but column 109 of the definitions, ahead of ROT_DESC at 110.
constexpr PlainField kPlainFields[] = {
    {1, 1, "COD_EMPR", db::ftSmallint, 0, kRequired | kKey, "Empresa"},
    {2, 2, "ACT_USUA", db::ftString, 8, kFixed, "Usuario"},
    {3, 3, "ACT_HORA", db::ftDateTime, 0, 0, "Fecha"},
    {4, 4, "ACT_ESTA", db::ftString, 1, kFixed, "Operación"},
    {5, 5, "COD_GRUT", db::ftSmallint, 0, kRequired | kKey, "Grupo de Trabajo"},
    {6, 6, "NOM_GRUT", db::ftString, 40, kFixed, "Nombre"},
    {7, 7, "MIN_EMPL", db::ftInteger, 0, 0, "Mínimo Empleados"},
    {8, 8, "MAX_EMPL", db::ftInteger, 0, 0, "Máximo Empleados"},
    {9, 9, "TIP_ROTT", db::ftString, 1, kFixed, "Tipo Rotación"},
    {10, 10, "DIA_ROTT", db::ftSmallint, 0, 0, "Día de Rotación"},
    {47, 47, "TOM_DEEM", db::ftString, 1, kFixed, "Tomar Descanso Empleado"},
    {108, 108, "CAS_CONT", db::ftInteger, 0, kHidden, nullptr},
    {109, 0, "DtfNmbEmpresa", db::ftString, 10, kCalculated, "Nombre Empresa"},
    {142, 110, "ROT_DESC", db::ftString, 1, 0, "Rotación de Descanso"},
    {143, 111, "DIA_DESC", db::ftSmallint, 0, 0, "Día validación rotación descanso"},
    {144, 109, "ADJ_GUID", db::ftString, 36, kHidden, nullptr},
    {145, 112, "INT_HORA", db::ftFloat, 0, 0, "Intensidad Horaria"},
};

// Width of the calculated names. NOM_TURN, which fills them, is declared with 25 characters and so
// fits.
constexpr int kShiftNameWidth = 40;
// Three stored fields and a calculated name per step.
static_assert(std::size(kPlainFields) + 4 * kStepCount == 145);

// What one field of the work-group dataset is, whichever table it comes from.
struct FieldPlan {
    // The common form of both sources, PlainField rows and rotation steps, so that sorting, field
    // creation and definitions need only one code path.
    int position = 0;
    int definition = 0;
    QString name;
    db::TFieldType type = db::ftSmallint;
    int size = 0;
    unsigned options = 0;
    QString label;
};

// The values index kLabels in PlanOf, so the order here and the order of the labels must change
// together.
enum StepPart { kShift, kDuration, kRest, kName };

FieldPlan PlanOf(const PlainField& f)
{
    // Column names are plain ASCII, while labels hold accented letters and must be read as UTF-8.
    return {f.position,
            f.definition,
            QString::fromLatin1(f.name),
            f.type,
            f.size,
            f.options,
            f.label ? QString::fromUtf8(f.label) : QString()};
}

// The data fields of a step stand side by side; the calculated name elsewhere.
FieldPlan PlanOf(const StepNames& s, StepPart part)
{
    // Indexed by StepPart. The step number replaces %1, so the rest field of step 13 is labelled
    // "Descanso 13".
    static constexpr const char* kLabels[] = {"Turno %1", "Duración %1", "Descanso %1", "Nombre Turno %1"};
    const QString label = QString::fromUtf8(kLabels[part]).arg(s.number);
    switch (part) {
    // For stored step fields the dataset position and the definition number are the same. Step 13
    // starts at 48, so its shift, duration and rest take 48, 49 and 50 in both orders.
    case kShift: return {s.shiftPosition, s.shiftPosition, QString::fromLatin1(s.shiftField), db::ftSmallint, 0, 0, label};
    case kDuration:
        return {s.shiftPosition + 1, s.shiftPosition + 1, QString::fromLatin1(s.durationField), db::ftSmallint, 0, 0, label};
    case kRest:
        return {s.shiftPosition + 2, s.shiftPosition + 2, QString::fromLatin1(s.restField), db::ftSmallint, 0, 0, label};
    case kName: break;
    }
    // Reached only for kName. The name has its own position from the table and definition 0,
    // because it is no stored column.
    return {s.namePosition, 0, QString::fromLatin1(s.nameField), db::ftString, kShiftNameWidth, kCalculated, label};
}

// Gives the 145 field plans in dataset order, 17 plain ones and 4 for each of the 32 steps. The
// assertion above checks only this count, so a repeated or skipped position would still compile.
std::vector<FieldPlan> WorkGroupLayout()
{
    std::vector<FieldPlan> plans;
    for (const PlainField& f : kPlainFields)
        plans.push_back(PlanOf(f));
    for (const StepNames& s : kSteps)
        for (StepPart part : {kShift, kDuration, kRest, kName})
            plans.push_back(PlanOf(s, part));
    // The tables are not in dataset order: step 1 alone supplies positions 11, 12, 13 and 110.
    // Without the sort the fields would be created in table order.
    std::sort(plans.begin(), plans.end(), [](const FieldPlan& a, const FieldPlan& b) { return a.position < b.position; });
    return plans;
}

// Only COD_EMPR and COD_GRUT carry kKey, the same pair that forms the primary index in
// CreateWorkGroupDefinitions. A change of key has to be made in both places.
std::uint8_t ProviderFlagsOf(unsigned options)
{
    return options & kKey ? static_cast<std::uint8_t>(remote::kDefaultProviderFlags | remote::pfInKey)
                          : remote::kDefaultProviderFlags;
}

// Shared by QryVolpa and QryTurno. It reads neither position nor definition from the plan; the
// order of the calls is what decides the order of creation.
db::TField* CreateField(const FieldPlan& plan, rtl::TComponent* owner, db::TDataSet* dataSet)
{
    db::TField* field = db::CreateField(plan.type, owner);
    // The component name is the dataset name followed by the field name, such as QryVolpaCOD_EMPR.
    // OwnField and the step loop find the fields by this name, so the dataset must be named before
    // its fields are made.
    field->SetName(dataSet->Name() + plan.name);
    field->SetFieldName(plan.name);
    field->SetFieldKind(plan.options & kCalculated ? db::fkCalculated : db::fkData);
    field->SetSize(plan.size);
    field->SetDisplayLabel(plan.label);
    field->SetRequired(plan.options & kRequired);
    field->SetVisible(!(plan.options & kHidden));
    field->SetProviderFlags(ProviderFlagsOf(plan.options));
    // Fixed width exists only for string fields; for other types the cast gives null and the
    // option has no effect.
    if (auto* text = qobject_cast<db::TStringField*>(field))
        text->SetFixedChar(plan.options & kFixed);
    // Attached last, when name, kind, size and flags are already set, so the dataset receives a
    // finished field.
    field->SetDataSet(dataSet);
    return field;
}

// ---------------------------------------------------------------- the other datasets

// The shift-name query: each line ends in a line break.
const rtl::TStringList kShiftQuery{
    QStringLiteral("SELECT COD_EMPR, COD_TURN, NOM_TURN"),
    QStringLiteral("FROM NM_TURNO"),
    QStringLiteral("WHERE COD_EMPR = :CODEMPR"),
    QStringLiteral("  AND COD_TURN = :CODTURN"),
};

// A shorter row than PlainField: these fields need no position, label or key flag.
struct ShiftLookupField {
    const char* name;
    db::TFieldType type;
    int size;
};

// Must match the column list of kShiftQuery, since both describe the same result row.
constexpr ShiftLookupField kShiftLookupFields[] = {
    {"COD_EMPR", db::ftSmallint, 0},
    {"COD_TURN", db::ftSmallint, 0},
    {"NOM_TURN", db::ftString, 25},
};

// Given to QryVolpa and QryTurno together with SetFiltered(false), so it restricts nothing until
// filtering is turned on.
const QString kFilter = QStringLiteral("COD_EMPR > 0");

// ---------------------------------------------------------------- rules

// Posting holds the rotation day of these types to a range.
struct RotationDayRule {
    // Compared byte for byte with TIP_ROTT, so the letter case counts. Both bounds are allowed
    // values.
    const char* type;
    int low;
    int high;
    const char* message;
};

// A day of 16 fails for "Q", whose limit is 15, but passes for "M". A day of 0 fails for each of
// the three. The daily type has no row because QryVolpaBeforePost settles it before reading this
// table.
constexpr RotationDayRule kRotationDayRules[] = {
    {"S", 1, 7, "El Día de Rotación Debe Estar Entre 1 y 7 Ya Que es Semanal."},
    {"Q", 1, 15, "El Día de Rotación Debe Estar Entre 1 y 15 Ya Que es Quincenal."},
    {"M", 1, 31, "El Día de Rotación Debe Estar Entre 1 y 31 Ya Que es Mensual."},
};

// The type that a new record starts with, and the one for which posting sets the rotation day to
// 0.
constexpr const char* kDailyRotation = "D";

// Read afresh on each call, so new records, shift look-ups and the report follow the Tag as it
// stands at that moment.
int CurrentCompany() { return ui::Application().Tag(); }

// ---------------------------------------------------------------- report

// The company columns that the report header may read.
const QStringList kCompanyReportFields{
    QStringLiteral("COD_EMPR"), QStringLiteral("INI_EMPR"), QStringLiteral("NOM_EMPR"),
    QStringLiteral("BMP_REPO"), QStringLiteral("NIT_EMPR"), QStringLiteral("PAI_EMPR"),
};

// Takes the fields present at the time of the call, calculated ones included, so it must run after
// the dataset's fields are created. This is how the shift names become available to the report.
QStringList FieldNamesOf(const db::TDataSet& dataSet)
{
    QStringList names;
    for (const db::TField* field : dataSet.FieldList())
        names << field->FieldName();
    return names;
}

// Each field offered under its own name.
QStringList OwnAliases(const QStringList& fields)
{
    // Builds name=alias pairs with the same text on both sides, for example "COD_GRUT=COD_GRUT".
    QStringList aliases;
    for (const QString& field : fields)
        aliases << field + QLatin1Char('=') + field;
    return aliases;
}

// The name identifies the component inside the module; userName is the separate name that the
// report data set carries for the report.
report::TReportDataSet* CreateReportDataSet(rtl::TComponent* owner, const char* name, const char* userName,
                                            db::TDataSet* dataSet, const QStringList& fields)
{
    auto* result = new report::TReportDataSet(owner);
    result->SetName(QString::fromLatin1(name));
    result->SetUserName(QString::fromLatin1(userName));
    result->SetDataSet(dataSet);
    result->SetFieldAliases(OwnAliases(fields));
    // The datasets serve more than the report: the stamps write into QryVolpa and NombreTurno
    // re-queries QryTurno, so a finished report must not close them.
    result->SetCloseDataSource(false);
    result->SetBCDToCurrency(false);
    return result;
}

constexpr report::TPreviewButtons kPreviewButtons = report::pbPrint | report::pbLoad | report::pbSave | report::pbExport
                                                    | report::pbZoom | report::pbFind | report::pbOutline
                                                    | report::pbPageSetup | report::pbTools | report::pbEdit
                                                    | report::pbNavigator | report::pbExportQuick;

// The variables that the value event answers, by their name trimmed and in upper
// case. The main form's answers wait for the main form; without one the report's
// value stays.
struct VariableAnswer {
    // Has to be written in upper case without blanks, because the requested name is brought to
    // that form before the comparison.
    const char* key;
    bool fromMainForm;
    rtl::Variant (*value)(const TFrmNmVolpa* form); // the form when fromMainForm
};

// The lambdas capture nothing and so convert to plain function pointers. Entries marked false
// ignore their argument, which may then be null; those marked true dereference it.
constexpr VariableAnswer kVariableAnswers[] = {
    {"GSMCODEMPR", false, [](const TFrmNmVolpa*) { return rtl::Variant(CurrentCompany()); }},
    {"GSTCODUSUA", true, [](const TFrmNmVolpa* form) { return rtl::Variant(form->CodiUsua()); }},
    {"GSTNOMPROG", true, [](const TFrmNmVolpa* form) { return rtl::Variant(form->NombProg()); }},
    {"GSTTITREPO", true, [](const TFrmNmVolpa* form) { return rtl::Variant(form->NotasZorvel->TituloForma()); }},
    {"GSTSTIREPO", false, [](const TFrmNmVolpa*) { return rtl::Variant(QString()); }},
};

} // namespace

// ---------------------------------------------------------------- construction

TDtmNmVolpa::TDtmNmVolpa(rtl::TComponent* owner) : ui::TDataModule(owner)
{
    SetName(QStringLiteral("DtmNmVolpa"));
    // Comes before the components because CreateWorkGroups and CreateReport attach their events by
    // looking up the published names.
    PublishHandlers();
    CreateWorkGroups();
    CreateShiftLookup();
    PrinterSetupDialog1 = ui::CreateComponent<ui::TPrinterSetupDialog>(this, "PrinterSetupDialog1");
    CreateCompany();
    // The designer settings read this report's template, so the report has to exist before
    // CreateDesigner runs.
    CreateReport();
    CreateDesigner();
    CreatePdfExport();
    // Comes last because it needs the three datasets, the fields of QryVolpa and QryTurno, and the
    // report they are added to.
    CreateReportDataSets();
}

// Deletes nothing by hand: the components are created with this module as their owner, and the
// members only point to them.
TDtmNmVolpa::~TDtmNmVolpa() = default;

// Private and used only in this source file, so the template's definition can stay here instead of
// in the header.
template <typename T>
T* TDtmNmVolpa::OwnField(const char* objectName) const
{
    return rtl::ComponentAs<T>(*this, QString::fromLatin1(objectName));
}

void TDtmNmVolpa::CreateWorkGroups()
{
    QryVolpa = ui::CreateComponent<components::SClientDataSet>(this, "QryVolpa");
    QryVolpa->SetCommandText(QStringLiteral("SELECT * FROM NM_VOLPA\r\n"));
    QryVolpa->SQL().SetText(QStringLiteral("SELECT * FROM NM_VOLPA"));
    QryVolpa->SetSMainTable(QStringLiteral("NM_VOLPA"));
    QryVolpa->SetProviderName(QStringLiteral("DtsPVolpa"));
    QryVolpa->SetFilter(kFilter);
    QryVolpa->SetFiltered(false);
    QryVolpa->SetCompany(0);
    QryVolpa->SetSAuditFields(false);
    // Definitions and fields both come from WorkGroupLayout, so a column added to the tables
    // reaches both. Binding has to follow, because it dereferences QryVolpaROT_DESC and the shift
    // fields.
    CreateWorkGroupDefinitions();
    CreateWorkGroupFields();
    BindWorkGroupEvents();
}

void TDtmNmVolpa::CreateWorkGroupFields()
{
    for (const FieldPlan& plan : WorkGroupLayout())
        CreateField(plan, this, QryVolpa);

    // These members are shortcuts to components just created by the loop above; the names must
    // repeat the dataset name and the field name exactly.
    QryVolpaCOD_EMPR = OwnField<db::TSmallintField>("QryVolpaCOD_EMPR");
    QryVolpaACT_USUA = OwnField<db::TStringField>("QryVolpaACT_USUA");
    QryVolpaACT_HORA = OwnField<db::TDateTimeField>("QryVolpaACT_HORA");
    QryVolpaACT_ESTA = OwnField<db::TStringField>("QryVolpaACT_ESTA");
    QryVolpaCOD_GRUT = OwnField<db::TSmallintField>("QryVolpaCOD_GRUT");
    QryVolpaTIP_ROTT = OwnField<db::TStringField>("QryVolpaTIP_ROTT");
    QryVolpaDIA_ROTT = OwnField<db::TSmallintField>("QryVolpaDIA_ROTT");
    QryVolpaROT_DESC = OwnField<db::TStringField>("QryVolpaROT_DESC");
    QryVolpaDtfNmbEmpresa = OwnField<db::TStringField>("QryVolpaDtfNmbEmpresa");
    // Kept as stored: the company name is never looked up.
    QryVolpaDtfNmbEmpresa->SetKeyFields(QStringLiteral("COD_EMPR"));
    QryVolpaDtfNmbEmpresa->SetLookupKeyFields(QStringLiteral("COD_EMPR"));
    QryVolpaDtfNmbEmpresa->SetLookupResultField(QStringLiteral("INI_EMPR"));

    // Fills steps_, on which ShiftField and its three companions rely. Step numbers start at 1 and
    // the array at 0, so step 32 goes to index 31.
    for (const StepNames& s : kSteps) {
        StepFields& step = steps_[static_cast<std::size_t>(s.number - 1)];
        const QString prefix = QryVolpa->Name();
        step.shift = rtl::ComponentAs<db::TSmallintField>(*this, prefix + QLatin1String(s.shiftField));
        step.duration = rtl::ComponentAs<db::TSmallintField>(*this, prefix + QLatin1String(s.durationField));
        step.rest = rtl::ComponentAs<db::TSmallintField>(*this, prefix + QLatin1String(s.restField));
        step.name = rtl::ComponentAs<db::TStringField>(*this, prefix + QLatin1String(s.nameField));
    }
}

void TDtmNmVolpa::CreateWorkGroupDefinitions()
{
    std::vector<FieldPlan> columns = WorkGroupLayout();
    // Removes the 33 calculated fields, the company name and 32 shift names, which leaves 112
    // stored columns.
    std::erase_if(columns, [](const FieldPlan& p) { return p.options & kCalculated; });
    // Sorted again, now by definition number, since the last four columns are stored in an order
    // other than the dataset's.
    std::sort(columns.begin(), columns.end(),
              [](const FieldPlan& a, const FieldPlan& b) { return a.definition < b.definition; });
    for (const FieldPlan& c : columns)
        QryVolpa->FieldDefs().Add(c.name, c.type, c.size, c.options & kRequired).SetFixedChar(c.options & kFixed);
    // One company may use a group code only once, while two companies may share the same code.
    QryVolpa->IndexDefs().Add(QStringLiteral("QryVolpaPKey"), QStringLiteral("COD_EMPR;COD_GRUT"),
                              db::ixPrimary | db::ixUnique);
}

// Each shift field's change handler checks that field, whichever field the change
// names as its sender.
void TDtmNmVolpa::PublishHandlers()
{
    // The keys are the names that BindWorkGroupEvents and CreateReport ask for; a renamed handler
    // has to be changed at both ends.
    rtl::THandlerTable<TDtmNmVolpa> handlers{
        {"QryVolpaNewRecord", &TDtmNmVolpa::QryVolpaNewRecord},
        {"QryVolpaAfterEdit", &TDtmNmVolpa::QryVolpaAfterEdit},
        {"QryVolpaROT_DESCValidate", &TDtmNmVolpa::QryVolpaROT_DESCValidate},
        {"QryVolpaBeforePost", &TDtmNmVolpa::QryVolpaBeforePost},
        {"QryVolpaCalcFields", &TDtmNmVolpa::QryVolpaCalcFields},
        {"frxRptNmVolpaGetValue", &TDtmNmVolpa::frxRptNmVolpaGetValue},
    };
    // The handler keeps only the step number and fetches the field when it runs. It could not hold
    // the field itself, because no field exists yet when the handlers are published.
    for (const StepNames& step : kSteps)
        handlers.Add<rtl::TNotifyEvent>(step.changeHandler, [number = step.number](TDtmNmVolpa& module, QObject*) {
            module.ValidarTurno(module.ShiftField(number));
        });
    rtl::PublishHandlers(std::move(handlers));
}

void TDtmNmVolpa::BindWorkGroupEvents()
{
    QryVolpa->OnNewRecord = rtl::BindNotify(this, "QryVolpaNewRecord");
    QryVolpa->AfterEdit = rtl::BindNotify(this, "QryVolpaAfterEdit");
    QryVolpa->BeforePost = rtl::BindNotify(this, "QryVolpaBeforePost");
    QryVolpa->OnCalcFields = rtl::BindNotify(this, "QryVolpaCalcFields");
    QryVolpaROT_DESC->OnValidate = rtl::BindNotify(this, "QryVolpaROT_DESCValidate");
    // Takes the names from the same table that PublishHandlers used, so the two loops cannot drift
    // apart.
    for (const StepNames& step : kSteps)
        ShiftField(step.number).OnChange = rtl::BindNotify(this, step.changeHandler);
}

void TDtmNmVolpa::CreateShiftLookup()
{
    QryTurno = ui::CreateComponent<components::SClientDataSet>(this, "QryTurno");
    QryTurno->SetCommandText(kShiftQuery.Text());
    QryTurno->SQL() = kShiftQuery;
    // The company comes first and the shift second, the same order in which NombreTurno passes its
    // two values.
    QryTurno->Params().CreateParam(db::ftSmallint, QStringLiteral("CODEMPR"), db::ptInput);
    QryTurno->Params().CreateParam(db::ftSmallint, QStringLiteral("CODTURN"), db::ptInput);
    QryTurno->SetProviderName(QStringLiteral("DtsPTurno"));
    QryTurno->SetFilter(kFilter);
    QryTurno->SetFiltered(false);
    QryTurno->SetCompany(0);
    QryTurno->SetSAuditFields(false);
    // Position and definition are passed as 0 because CreateField does not read them; the fields
    // are created in the order of their table.
    for (const ShiftLookupField& f : kShiftLookupFields)
        CreateField({0, 0, QString::fromLatin1(f.name), f.type, f.size, f.type == db::ftString ? kFixed : 0u, {}}, this,
                    QryTurno);
    QryTurnoCOD_EMPR = OwnField<db::TSmallintField>("QryTurnoCOD_EMPR");
    QryTurnoCOD_TURN = OwnField<db::TSmallintField>("QryTurnoCOD_TURN");
    QryTurnoNOM_TURN = OwnField<db::TStringField>("QryTurnoNOM_TURN");
}

void TDtmNmVolpa::CreateCompany()
{
    // Gets a parameter and a provider but no field components, unlike the two datasets above.
    QryGnEmpre = ui::CreateComponent<components::SClientDataSet>(this, "QryGnEmpre");
    QryGnEmpre->Params().CreateParam(db::ftSmallint, QStringLiteral("PSM_COD_EMPR"), db::ptInput);
    QryGnEmpre->SetProviderName(QStringLiteral("DtsGnEmpre"));
    QryGnEmpre->SetCompany(0);
    QryGnEmpre->SetSAuditFields(false);
}

void TDtmNmVolpa::CreateReport()
{
    frxRptNmVolpa = ui::CreateComponent<report::TReport>(this, "frxRptNmVolpa");
    // Must precede the print options below, which copy the printer and the sheet setting from this
    // template.
    frxRptNmVolpa->SetTemplate(WorkGroupTemplate());
    // A template from the design path or the designer prints all 32 step rows as well.
    frxRptNmVolpa->OnTemplateLoaded = [](report::TReportTemplate& t) { CompleteStepRows(t); };
    frxRptNmVolpa->PreviewOptions.zoom = 1.0;
    frxRptNmVolpa->PreviewOptions.buttons = kPreviewButtons;
    // The outline lists the groups by the line that heads each one's page.
    frxRptNmVolpa->PreviewOptions.outlineElement = QStringLiteral("MemoGrupo");
    frxRptNmVolpa->PrintOptions.printer = frxRptNmVolpa->Template().printer;
    frxRptNmVolpa->PrintOptions.printOnSheet = frxRptNmVolpa->Template().printOnSheet;
    // Typed as a value event with a name and a variant to answer into, hence FindHandler here
    // instead of the BindNotify used for dataset events.
    frxRptNmVolpa->OnGetValue = rtl::FindHandler<report::TGetValueEvent>(this, "frxRptNmVolpaGetValue");
}

void TDtmNmVolpa::CreateDesigner()
{
    frxDesigner1 = ui::CreateComponent<report::TReportDesigner>(this, "frxDesigner1");
    // New designs start in the script language of the built-in template, which ties this method to
    // a report that already has its template.
    frxDesigner1->DefaultScriptLanguage = frxRptNmVolpa->Template().scriptLanguage;
    frxDesigner1->DefaultFont = report::TFontSpec{QStringLiteral("Arial"), 10};
    frxDesigner1->DefaultLeftMargin = frxDesigner1->DefaultTopMargin = 10;
    frxDesigner1->DefaultRightMargin = frxDesigner1->DefaultBottomMargin = 10;
    frxDesigner1->DefaultPaperSize = 9;
    frxDesigner1->DefaultOrientation = ui::TPrinterOrientation::poPortrait;
    frxDesigner1->TemplateExt = QStringLiteral("fr3");
    frxDesigner1->Restrictions = 0;
    frxDesigner1->RTLLanguage = false;
    frxDesigner1->MemoParentFont = false;
}

void TDtmNmVolpa::CreatePdfExport()
{
    frxPDFExport1 = ui::CreateComponent<report::TPdfExport>(this, "frxPDFExport1");
    report::TPdfDocumentInfo& info = frxPDFExport1->Info;
    // The assignment runs from right to left, so the three entries receive the same text.
    info.author = info.creator = info.producer = QStringLiteral("Zorvel HCM");
    info.subject = QStringLiteral("ZNmVolpa PDF Export");
    frxPDFExport1->Quality = 95;
    frxPDFExport1->OverwritePrompt = false;
    frxPDFExport1->ShowProgress = true;
    frxPDFExport1->UseFileCache = true;
    frxPDFExport1->HTMLTags = true;
    frxPDFExport1->DataOnly = frxPDFExport1->PrintOptimized = frxPDFExport1->Outline = false;
    frxPDFExport1->Background = frxPDFExport1->Transparency = false;
    frxPDFExport1->ProtectionFlags = report::ePrint | report::eModify | report::eCopy | report::eAnnot;
    frxPDFExport1->OwnerPassword.clear();
    frxPDFExport1->UserPassword.clear();
    frxPDFExport1->HideToolbar = frxPDFExport1->HideMenubar = frxPDFExport1->HideWindowUI = false;
    frxPDFExport1->FitWindow = frxPDFExport1->CenterWindow = frxPDFExport1->PrintScaling = false;
    frxPDFExport1->PdfA = false;
}

void TDtmNmVolpa::CreateReportDataSets()
{
    // The company columns come from a fixed list, since QryGnEmpre has no field components to read
    // names from. The user names of the other two, QryNmVolpa and QryNmTurno, differ from the
    // component names QryVolpa and QryTurno.
    frxDBGnEmpre = CreateReportDataSet(this, "frxDBGnEmpre", "QryGnEmpre", QryGnEmpre, kCompanyReportFields);
    frxDBNmVolpa = CreateReportDataSet(this, "frxDBNmVolpa", "QryNmVolpa", QryVolpa, FieldNamesOf(*QryVolpa));
    frxDBNmTurno = CreateReportDataSet(this, "frxDBNmTurno", "QryNmTurno", QryTurno, FieldNamesOf(*QryTurno));
    for (report::TReportDataSet* dataSet : {frxDBGnEmpre, frxDBNmVolpa, frxDBNmTurno})
        frxRptNmVolpa->AddDataSet(dataSet);
}

void TDtmNmVolpa::frxRptNmVolpaGetValue(const QString& VarName, rtl::Variant& Value)
{
    // Brings the request to the form of the table keys: " gstNomProg " becomes "GSTNOMPROG".
    const QString key = rtl::UpperCase(rtl::Trim(VarName));
    for (const VariableAnswer& answer : kVariableAnswers) {
        if (key != QLatin1String(answer.key))
            continue;
        if (!answer.fromMainForm || FrmNmVolpa)
            Value = answer.value(FrmNmVolpa);
        // A recognised name ends the search even when no form was there to answer it.
        return;
    }
}

void TDtmNmVolpa::SetRemoteServer(components::SDCOMConnection* connection)
{
    // A client dataset added to the module has to join this list, or it gets no connection from
    // here.
    for (components::SClientDataSet* dataSet : {QryVolpa, QryTurno, QryGnEmpre})
        dataSet->SetRemoteServer(connection);
}

// Keeps the function, not its result, so each stamp asks for the user again. Whatever the function
// captures must stay valid for as long as it is set.
void TDtmNmVolpa::SetCodiUsuaSource(TCodiUsuaSource source) { codiUsua_ = std::move(source); }

const TDtmNmVolpa::StepFields& TDtmNmVolpa::Step(int step) const
{
    // Stops a wrong number before it becomes an array index: 0 and 33 throw, while 1 to 32 map to
    // indexes 0 to 31.
    if (step < 1 || step > kStepCount)
        throw rtl::Exception(QStringLiteral("Paso de rotación fuera de rango: %1").arg(step));
    return steps_[static_cast<std::size_t>(step - 1)];
}

// This and the next three accessors dereference pointers that CreateWorkGroupFields sets, so they
// may be used only after it has run.
db::TSmallintField& TDtmNmVolpa::ShiftField(int step) const { return *Step(step).shift; }
db::TSmallintField& TDtmNmVolpa::DurationField(int step) const { return *Step(step).duration; }
db::TSmallintField& TDtmNmVolpa::RestField(int step) const { return *Step(step).rest; }
db::TStringField& TDtmNmVolpa::NameField(int step) const { return *Step(step).name; }

// ---------------------------------------------------------------- stamps and posting rules

QString TDtmNmVolpa::CodiUsua() const { return codiUsua_ ? codiUsua_() : forms::gStCodiUsua; }

// The user code goes in as the 8-bit text of the process code page would carry it.
void TDtmNmVolpa::Stamp(const char* operation)
{
    QryVolpaACT_USUA->SetAsAnsiString(rtl::AnsiString::FromUnicode(CodiUsua()));
    // Local time at the moment of the stamp. Stamping happens when a record is created or an edit
    // begins, not on posting, so the value marks the start of the work.
    QryVolpaACT_HORA->SetAsDateTime(QDateTime::currentDateTime());
    QryVolpaACT_ESTA->SetAsString(QString::fromLatin1(operation));
}

void TDtmNmVolpa::QryVolpaNewRecord(QObject*)
{
    // Fills the company half of the key; the group code is left for the user or the calling code
    // to supply.
    QryVolpaCOD_EMPR->SetAsInteger(CurrentCompany());
    Stamp("A");
    QryVolpaTIP_ROTT->SetAsString(QString::fromLatin1(kDailyRotation));
    // "N" is one of the two values that QryVolpaROT_DESCValidate accepts, so this default passes
    // the field's own check.
    QryVolpaROT_DESC->SetAsString(QStringLiteral("N"));
}

// Replaces the "A" or "M" left by an earlier change, along with its user and time.
void TDtmNmVolpa::QryVolpaAfterEdit(QObject*) { Stamp("M"); }

void TDtmNmVolpa::QryVolpaROT_DESCValidate(QObject*)
{
    const QString value = QryVolpaROT_DESC->AsString();
    // The comparison is exact, so a lower-case "s" or an empty value is refused as well.
    if (value != QLatin1String("S") && value != QLatin1String("N"))
        throw rtl::Exception(QStringLiteral("Los valores permitidos son S o  N"));
}

void TDtmNmVolpa::QryVolpaBeforePost(QObject*)
{
    const QByteArray type = QryVolpaTIP_ROTT->AsAnsiString().Bytes();
    // A daily rotation has no day to choose, so any day entered earlier is overwritten with 0 and
    // the range table is skipped.
    if (type == kDailyRotation) {
        QryVolpaDIA_ROTT->SetAsInteger(0);
        return;
    }
    const int day = QryVolpaDIA_ROTT->AsInteger();
    // At most one row matches the type, so no more than one message can arise. The exception
    // leaves the handler and carries the text for the user.
    for (const RotationDayRule& rule : kRotationDayRules)
        if (type == rule.type && (day < rule.low || day > rule.high))
            throw rtl::Exception(QString::fromUtf8(rule.message));
}

// ---------------------------------------------------------------- shift names and check

rtl::Variant TDtmNmVolpa::NombreTurno(const rtl::Variant& code)
{
    // An empty step costs no query and simply has no name.
    if (code.IsNull())
        return rtl::Variant(rtl::Variant::Null);
    // Positions the shared QryTurno on this company and code, so whatever record it held before is
    // lost. The values follow the parameter order, company and then shift.
    forms::DtmGnLibre().ReConsultar(*QryTurno, {rtl::Variant(CurrentCompany()), code});
    return QryTurnoNOM_TURN->Value();
}

// Runs one look-up for each filled step, up to 32 for a record, and sets the names of empty steps
// to null.
void TDtmNmVolpa::QryVolpaCalcFields(QObject*)
{
    for (const StepFields& step : steps_)
        step.name->SetValue(NombreTurno(step.shift->Value()));
}

void TDtmNmVolpa::ValidarTurno(db::TField& field)
{
    // An empty step is valid. This test also ends the matter at once if clearing the field below
    // raises the change event again.
    if (field.IsNull())
        return;
    if (!NombreTurno(field.Value()).IsNull())
        return;
    // Cleared before the message appears, so the unknown code is already gone from the record
    // while the user reads the text.
    field.Clear();
    ui::ShowMessage(QStringLiteral("Turno no existe en la base de datos"));
}

} // namespace nmvolpa
