/*
 * Builds the work-group maintenance screen in code and handles its events. The constructor points
 * the inherited components at the data module's QryVolpa, creates the detail controls from the
 * step table kSteps, then publishes the handlers and binds them by name. The boxes share the data
 * source dtsFrm, so edits travel through it to the current record, while the rotation rules act on
 * the controls or write fields directly. A company change asks the application server for program
 * entries and hands them to the step labels; lookups and reports run on demand. The data module
 * must exist before the form is constructed.
 */
#include "workgroups/UNmVolpa.h"

#include "host/Instances.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/remote/LateBoundCall.h"
#include "platform/report/Report.h"
#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CreateComponent.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PrinterSetupDialog.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/components/ZInfoAyuda.h"
#include "suite/components/ZNavegador.h"
#include "suite/components/ZNotas.h"
#include "suite/components/ZPField.h"
#include "suite/components/ZSDBQbe.h"
#include "suite/components/ZorvelDBgrid.h"
#include "suite/forms/DtmGnLibre.h"
#include "suite/forms/Glyphs.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

namespace nmvolpa {

namespace {

// ---------------------------------------------------------------- fixed texts

constexpr const char* kServerGuid = "{11836887-8716-4424-B9A1-2B56E19E077F}";
constexpr const char* kServerName = "ZNmVolpa.ZNmVolpaDmr";
constexpr const char* kProgramName = "ZNmVolpa";
constexpr std::uint8_t kParameterByte = 3;
// ProgramNames repeats this name once per step for the server call made at a company change.
constexpr const char* kShiftProgram = "ZNmTurno";
// Serves both as the lookup's variable and as the key under which the step labels are registered.
// The query in LupaTurnos spells the column out itself, so a change here does not reach it.
constexpr const char* kInfoKey = "cod_turn";

// The design-mode template and the setting that replaces it.
constexpr const char* kDesignTemplate = "C:\\Zorvel\\Pemb\\Nm\\fnt\\GNmVolpa\\CNmVolpa\\RptNmVolpa.fr3";
constexpr const char* kDesignTemplateVariable = "ZV_NMVOLPA_DESIGN_TEMPLATE";

// The folder part of a path with its trailing separator; a path written for the
// other system keeps its separators, so both count. Empty for a bare file name.
QString FolderOf(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so the larger of the two positions is the
    // last separator of either kind.
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // The separator itself is kept: in "a/b.fr3" it stands at 1 and the result is "a/". With no
    // separator, last is -1 and left(0) gives the empty text that DesignReport tests for.
    return path.left(last + 1);
}

// ---------------------------------------------------------------- grid

// The grid lists the group fields, the first twelve steps and the rest settings.
constexpr std::array kGridHead{"COD_GRUT", "NOM_GRUT", "MIN_EMPL", "MAX_EMPL", "TIP_ROTT", "DIA_ROTT"};
constexpr std::array kGridTail{"TOM_DEEM", "ROT_DESC", "DIA_DESC", "INT_HORA"};
// Each listed step takes three columns, so the grid holds 6 + 12 * 3 + 4 = 46 columns. The later
// steps are reached through the tabs alone.
constexpr int kGridSteps = 12;

// ---------------------------------------------------------------- detail area

struct TabNames {
    const char* name;
    const char* caption;
};
// The position in this array is the tab number less one. CreateStepRow picks ts[tab - 1] from the
// step table, so the order here must follow the tab numbers used there.
constexpr std::array<TabNames, 4> kTabs{{
    {"ts1", "Turnos 1-10"},
    {"ts2", "Turnos 11-20"},
    {"ts3", "Turnos 21-30"},
    {"ts4", "Turnos 31-32"},
}};
// Has to agree with the tab numbers in the step table. If a tab received more steps than this, the
// row number would wrap and two rows would lie on top of each other.
constexpr int kRowsPerTab = 10;

// Columns of a step row (pixels inside its tab).
constexpr int kRowTop = 28;
// Row 0 starts at 28 and row 9 at 28 + 9 * 33 = 325, so the last box ends at 347, within the page
// control's height of 398.
constexpr int kRowPitch = 33;
constexpr int kLabelLeft = 10;
constexpr int kShiftLeft = 40;
constexpr int kNameLeft = 96;
// The columns are fitted to each other: the name box ends at 96 + 240 = 336, just before this
// button, which ends at 340 + 28 = 368, just before the duration box at 376. Widening one means
// moving those to its right.
constexpr int kLookupLeft = 340;
constexpr int kDurationLeft = 376;
constexpr int kRestLeft = 452;
constexpr int kBoxHeight = 22;
constexpr int kLookupSize = 28;

// The rotation day that each rotation type keeps; another day becomes the type's
// replacement. Item index of the radio group, as it orders the types.
struct DayRange {
    int low;
    int high;
    const char* replacement;
};
// The entries must keep the order of the items and values given to DBRGTIP_ROTT, as
// DBRGTIP_ROTTChange uses the selected item index as the index here.
constexpr std::array<DayRange, 4> kDayRanges{{
    {0, 0, "0"},  // Diaria
    {1, 7, "1"},  // Semanal
    {1, 15, "1"}, // Quincenal Fija
    {1, 31, "1"}, // Mensual
}};

constexpr int kMaxRestDay = 31;

const QColor kReadOnlyColumn{233, 233, 233};

// Creates a data-bound edit box. The owner and the parent are separate: the form owns the boxes,
// while the parent is the area, group box, panel or tab whose coordinates the bounds use.
ui::TDBEdit* MakeBox(rtl::TComponent* owner, const QString& name, ui::TControl* parent, db::TDataSource* source,
                     const char* field, QRect bounds)
{
    auto* box = ui::CreateComponent<ui::TDBEdit>(owner, name, parent, bounds);
    box->SetDataSource(source);
    box->SetDataField(QString::fromLatin1(field));
    return box;
}

// Takes the fixed control names written as literals and passes them on to the overload above.
ui::TDBEdit* MakeBox(rtl::TComponent* owner, const char* name, ui::TControl* parent, db::TDataSource* source,
                     const char* field, QRect bounds)
{
    return MakeBox(owner, QString::fromLatin1(name), parent, source, field, bounds);
}

// Works on a copy of the form's font, so the size and the other attributes carry over while family
// and weight change.
QFont StepLabelFont(const QFont& base)
{
    QFont font = base;
    font.setFamily(QStringLiteral("Arial"));
    font.setBold(true);
    return font;
}

// The 32 names of the shift program as one comma text: "ZNmTurno" in double quotes,
// separated by a comma and a blank.
QString ProgramNames()
{
    // One entry for each of the kStepCount steps, all with the same program name, since every step
    // looks up a shift.
    QStringList items;
    for (int i = 0; i < kStepCount; ++i)
        items << QStringLiteral("\"%1\"").arg(QString::fromLatin1(kShiftProgram));
    return items.join(QStringLiteral(", "));
}

QString LoginText()
{
    using namespace forms;
    // The text is put together from the login globals at the moment of the call. Blanks separate
    // user, password and company; the user type follows the company code directly.
    return gStCodiUsua + QLatin1Char(' ') + gStPassUsua + QLatin1Char(' ') + gStCodiEmpr + gStTipoUsuario;
}

// Reads the global pointer on every use instead of keeping a copy, and turns a missing data module
// into an exception with a message rather than a null dereference.
TDtmNmVolpa& DataModule()
{
    if (!DtmNmVolpa)
        throw rtl::Exception(QStringLiteral("El módulo de datos DtmNmVolpa no existe"));
    return *DtmNmVolpa;
}

} // namespace

// ---------------------------------------------------------------- description

TFrmNmVolpa::TFrmNmVolpa(rtl::TComponent* owner) : forms::TfrmFormaMaestro(owner)
{
    SetName(QStringLiteral("FrmNmVolpa"));
    SetCaption(QStringLiteral("GESTION ADMON. DE REC. HUMANOS - Nómina - Definición de Grupos de Trabajo"));
    SetClientWidth(903);
    SetClientHeight(635);
    // The order of these four calls matters: the detail controls bind to dtsFrm, and BindHandlers
    // dereferences controls that CreateDetail has to have created by then.
    ConfigureInherited();
    CreateDetail();
    CreateNonVisual();
    BindHandlers();

    TDtmNmVolpa& data = DataModule();
    data.SetRemoteServer(DCOMCnction);
    // The data module asks this form for the user code through a callback, so it gets the value
    // current at that moment. The callback captures this form, which is why the destructor has to
    // take it back.
    data.SetCodiUsuaSource([this] { return CodiUsua(); });
}

TFrmNmVolpa::~TFrmNmVolpa()
{
    // The data module can outlive the form or be gone already. If it is still there, its callback
    // must be emptied, or it would keep a pointer to a destroyed form.
    if (DtmNmVolpa)
        DtmNmVolpa->SetCodiUsuaSource({});
}

void TFrmNmVolpa::ConfigureInherited()
{
    dtsFrm->SetDataSet(DataModule().QryVolpa);
    ConfigureGrid();
    DBQbe1->SetSQLUpperCase(true);
    // Cleared first, so that the query dialog's exclusion list holds exactly the two fields added
    // below.
    DBQbe1->ExcluirCampos().Clear();
    DBQbe1->ExcluirCampos().Add(QStringLiteral("CAS_CONT"));
    DBQbe1->ExcluirCampos().Add(QStringLiteral("ADJ_GUID"));
    NotasZorvel->SetTituloForma(QStringLiteral("Definición de Grupos de Trabajo"));
    NotasZorvel->SetForma(QStringLiteral("FrmNmVolpa"));
    ZNvgdrFrm->SetHints(rtl::TStringList{});
    // Zero lifts the length limit on the user box.
    DBEUsuario->SetMaxLength(0);
    DCOMCnction->SetServerGUID(QString::fromLatin1(kServerGuid));
    DCOMCnction->SetServerName(QString::fromLatin1(kServerName));
}

void TFrmNmVolpa::ConfigureGrid()
{
    // Rebuilds the columns from scratch: group fields, then shift, duration and rest for each of
    // the first steps, then the rest settings.
    ui::TDBGridColumns& columns = DBGFrm->Columns();
    // One layout for all the columns, not one per column.
    columns.BeginUpdate();
    // The guard closes the update on every way out, an exception included; otherwise the grid
    // would stay in its suspended state.
    const auto done = qScopeGuard([&columns] { columns.EndUpdate(); });
    columns.Clear();
    const auto add = [&columns](const char* field) -> ui::TColumn& {
        ui::TColumn& column = columns.Add();
        column.SetFieldName(QString::fromLatin1(field));
        return column;
    };
    for (const char* field : kGridHead)
        add(field);
    for (const StepNames& step : kSteps) {
        // Stopping at the first higher number relies on kSteps being sorted by step number.
        if (step.number > kGridSteps)
            break;
        add(step.shiftField);
        add(step.durationField);
        add(step.restField);
    }
    for (const char* field : kGridTail) {
        ui::TColumn& column = add(field);
        if (qstrcmp(field, "ROT_DESC") == 0)
            column.SetPickList({QStringLiteral("S - Sí"), QStringLiteral("N - No")});
    }
}

void TFrmNmVolpa::CreateDetail()
{
    CreateGroupFields();
    CreateSteps();
    CreateRotationFields();
}

void TFrmNmVolpa::CreateGroupFields()
{
    ui::TControl* area = ScBFrm;
    LblCOD_GRUT = ui::CreateLabel(this, "LblCOD_GRUT", area, QStringLiteral("Código"), {12, 8});
    DBEdtCOD_GRUT = MakeBox(this, "DBEdtCOD_GRUT", area, dtsFrm, "COD_GRUT", {12, 24, 70, kBoxHeight});
    ZNotas1 = ui::CreateComponent<components::TZNotas>(this, "ZNotas1", area);
    ZNotas1->SetBounds(88, 21, kLookupSize, kLookupSize);
    ZNotas1->SetFlat(true);
    ZNotas1->SetGlyph(forms::GlyphPair(forms::TGlyph::Notas), forms::kGlyphCount);
    ZNotas1->SetHint(QStringLiteral("Notas Zorvel"));
    ZNotas1->SetShowHint(true);
    // The notes button works on the same dataset as the boxes and is tied to the group code
    // through SetCampo below, so the notes follow the group shown.
    ZNotas1->SetDataSet(DataModule().QryVolpa);
    ZNotas1->SetTituloForma(QStringLiteral("Grupos de Trabajo"));
    ZNotas1->SetForma(QStringLiteral("FrmNmVolpa"));
    ZNotas1->SetCampo(QStringLiteral("COD_GRUT"));
    ZNotas1->SetConnection(DCOMCnction);
    LblNOM_GRUT = ui::CreateLabel(this, "LblNOM_GRUT", area, QStringLiteral("Nombre"), {128, 8});
    DBEdtNOM_GRUT = MakeBox(this, "DBEdtNOM_GRUT", area, dtsFrm, "NOM_GRUT", {128, 24, 428, kBoxHeight});

    GBNUMEMPL = ui::CreateComponent<ui::TGroupBox>(this, "GBNUMEMPL", area);
    GBNUMEMPL->SetCaption(QStringLiteral("  Número Empleados  "));
    GBNUMEMPL->SetBounds(572, 8, 318, 64);
    LblMIN_EMPL = ui::CreateLabel(this, "LblMIN_EMPL", GBNUMEMPL, QStringLiteral("Mínimo"), {14, 18});
    DBEdtMIN_EMPL = MakeBox(this, "DBEdtMIN_EMPL", GBNUMEMPL, dtsFrm, "MIN_EMPL", {14, 34, 90, kBoxHeight});
    LblMAX_EMPL = ui::CreateLabel(this, "LblMAX_EMPL", GBNUMEMPL, QStringLiteral("Máximo"), {160, 18});
    DBEdtMAX_EMPL = MakeBox(this, "DBEdtMAX_EMPL", GBNUMEMPL, dtsFrm, "MAX_EMPL", {160, 34, 90, kBoxHeight});

    DBRGTIP_ROTT = ui::CreateComponent<ui::TDBRadioGroup>(this, "DBRGTIP_ROTT", area);
    DBRGTIP_ROTT->SetCaption(QStringLiteral("  Tipo de Rotación  "));
    DBRGTIP_ROTT->SetBounds(572, 80, 318, 112);
    DBRGTIP_ROTT->SetItems(
        {QStringLiteral("Diaria"), QStringLiteral("Semanal"), QStringLiteral("Quincenal Fija"), QStringLiteral("Mensual")});
    // Values pair with the items by position: choosing "Semanal" stores S in TIP_ROTT. Adding or
    // moving a type means changing the items, these values and kDayRanges together.
    DBRGTIP_ROTT->SetValues({QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("Q"), QStringLiteral("M")});
    DBRGTIP_ROTT->SetDataSource(dtsFrm);
    DBRGTIP_ROTT->SetDataField(QStringLiteral("TIP_ROTT"));

    DBChkTomRoem = ui::CreateComponent<ui::TDBCheckBox>(this, "DBChkTomRoem", area);
    DBChkTomRoem->SetCaption(QStringLiteral("Tomar Descanso Empleado"));
    DBChkTomRoem->SetBounds(578, 200, 300, 20);
    DBChkTomRoem->SetValueChecked(QStringLiteral("S"));
    DBChkTomRoem->SetValueUnchecked(QStringLiteral("N"));
    DBChkTomRoem->SetDataSource(dtsFrm);
    DBChkTomRoem->SetDataField(QStringLiteral("TOM_DEEM"));
}

void TFrmNmVolpa::CreateSteps()
{
    pgc1 = ui::CreateComponent<ui::TPageControl>(this, "pgc1", ScBFrm);
    pgc1->SetBounds(8, 56, 552, 398);
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        ts[i] = ui::CreateComponent<ui::TTabSheet>(this, kTabs[i].name, pgc1);
        ts[i]->SetCaption(QString::fromUtf8(kTabs[i].caption));
        const QString suffix = QString::number(i + 1);
        // Heading names get the tab number as a suffix, "LblTurno1" to "LblTurno4" for the first
        // column, which keeps them unique under the one owner. Captions are read as UTF-8 because
        // of accented letters such as the one in "Duración".
        const auto heading = [&](const char* stem, const char* caption, int left) {
            const QByteArray name = QByteArray(stem) + suffix.toLatin1();
            ui::CreateLabel(this, name.constData(), ts[i], QString::fromUtf8(caption), {left, 8});
        };
        heading("LblTurno", "Turno", kShiftLeft);
        heading("LblDuracion", "Duración", kDurationLeft);
        heading("LblDescanso", "Descanso", kRestLeft);
    }
    for (const StepNames& step : kSteps)
        CreateStepRow(step, (step.number - 1) % kRowsPerTab);
    // Runs after the loop, since it reads the boxes that the loop stores in steps_.
    OrderFirstTab();
}

// Creates the six controls of one step and records them in steps_ at number - 1, where Step()
// finds them. The tab comes from the table and the vertical place from the row: step 32, row 1,
// sits at 28 + 33 = 61.
void TFrmNmVolpa::CreateStepRow(const StepNames& names, int row)
{
    ui::TTabSheet* tab = ts[static_cast<std::size_t>(names.tab - 1)];
    const int top = kRowTop + row * kRowPitch;
    StepControls& controls = steps_[static_cast<std::size_t>(names.number - 1)];

    // The font goes first, so that the label sizes itself to its caption once.
    controls.label = ui::CreateComponent<ui::TLabel>(this, names.label, tab, {kLabelLeft, top + 4, 0, 0});
    controls.label->SetFont(StepLabelFont(Font()));
    controls.label->SetFontColor(ui::clBlack);
    controls.label->SetCaption(QStringLiteral("%1.").arg(names.number));
    controls.shiftBox = MakeBox(this, names.shiftBox, tab, dtsFrm, names.shiftField, {kShiftLeft, top, 50, kBoxHeight});
    controls.nameBox = MakeBox(this, names.nameBox, tab, dtsFrm, names.nameField, {kNameLeft, top, 240, kBoxHeight});

    components::TZPField* lupa = ui::CreateComponent<components::TZPField>(this, names.lookupButton, tab,
                                                                           {kLookupLeft, top - 3, kLookupSize, kLookupSize});
    lupa->SetFlat(true);
    // One picture for the 32 rows, split once.
    if (const components::TZPField* first = steps_.front().lookupButton)
        lupa->SetGlyphLike(*first);
    else
        lupa->SetGlyph(forms::GlyphPair(forms::TGlyph::Lupa), forms::kGlyphCount);
    lupa->SetHint(QStringLiteral("Lupa"));
    lupa->SetShowHint(true);
    lupa->Variables().SetText(QString::fromLatin1(kInfoKey));
    // The lookup's destination is this step's shift field. LupaTurnos sets the destination,
    // variable, titles and dataset again at each press.
    lupa->Destino().SetText(QString::fromLatin1(names.shiftField));
    lupa->SetTitulo(QStringLiteral(" Lista de Turnos"));
    lupa->Titulos().Add(QStringLiteral("Código"));
    lupa->Titulos().Add(QStringLiteral("Nombre"));
    lupa->SetDataSet(DataModule().QryVolpa);
    lupa->SetDataBaseName(QStringLiteral("DBZorvel"));
    lupa->SetTag(0);
    controls.lookupButton = lupa;

    controls.durationBox =
        MakeBox(this, names.durationBox, tab, dtsFrm, names.durationField, {kDurationLeft, top, 60, kBoxHeight});
    controls.restBox = MakeBox(this, names.restBox, tab, dtsFrm, names.restField, {kRestLeft, top, 60, kBoxHeight});
}

// The first tab is typed column by column: the shift codes, then duration and rest
// step by step, then the names.
void TFrmNmVolpa::OrderFirstTab()
{
    // Collects the boxes in typing order, then numbers them from 0. With ten steps on the tab, the
    // shift boxes get 0 to 9, duration and rest of step 1 get 10 and 11, those of step 10 get 28
    // and 29, and the names 30 to 39.
    std::vector<ui::TControl*> order;
    const auto firstTab = [](const StepNames& step) { return step.tab == 1; };
    for (const StepNames& step : kSteps)
        if (firstTab(step))
            order.push_back(Step(step.number).shiftBox);
    for (const StepNames& step : kSteps)
        if (firstTab(step)) {
            order.push_back(Step(step.number).durationBox);
            order.push_back(Step(step.number).restBox);
        }
    for (const StepNames& step : kSteps)
        if (firstTab(step))
            order.push_back(Step(step.number).nameBox);
    // Numbers are given in ascending order, so a box placed earlier is not pushed on by a later
    // one.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i]->SetTabOrder(static_cast<int>(i));
}

void TFrmNmVolpa::CreateRotationFields()
{
    ui::TControl* area = ScBFrm;
    // Over the right-hand part of the rotation type.
    PnlDia_Rot = ui::CreateComponent<ui::TPanel>(this, "PnlDia_Rot", area);
    PnlDia_Rot->SetBevelOuter(ui::TBevelCut::bvNone);
    // The panel is a sibling of the radio group, not its child, so these are coordinates of the
    // scroll area: 742 to 882 across and 100 to 156 down, inside the group's 572 to 890 and 80 to
    // 192. It is created after the group in order to lie over it.
    PnlDia_Rot->SetBounds(742, 100, 140, 56);
    LblDIA_ROTT = ui::CreateLabel(this, "LblDIA_ROTT", PnlDia_Rot, QStringLiteral("Día de Rotación"), {4, 4});
    DBEdtDIA_ROTT = MakeBox(this, "DBEdtDIA_ROTT", PnlDia_Rot, dtsFrm, "DIA_ROTT", {4, 22, 60, kBoxHeight});

    GroupBox1 = ui::CreateComponent<ui::TGroupBox>(this, "GroupBox1", area);
    GroupBox1->SetBounds(572, 228, 318, 92);
    DBCheckBox1 = ui::CreateComponent<ui::TDBCheckBox>(this, "DBCheckBox1", GroupBox1);
    DBCheckBox1->SetCaption(QStringLiteral("Rotación de Descanso"));
    DBCheckBox1->SetBounds(14, 12, 240, 20);
    DBCheckBox1->SetValueChecked(QStringLiteral("S"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("N"));
    DBCheckBox1->SetDataSource(dtsFrm);
    DBCheckBox1->SetDataField(QStringLiteral("ROT_DESC"));
    LblDIA_DESC =
        ui::CreateLabel(this, "LblDIA_DESC", GroupBox1, QStringLiteral("Día validación rotación descanso"), {14, 40});
    DBEdtDIA_DESC = MakeBox(this, "DBEdtDIA_DESC", GroupBox1, dtsFrm, "DIA_DESC", {14, 58, 60, kBoxHeight});

    LblINT_HORA = ui::CreateLabel(this, "LblINT_HORA", area, QStringLiteral("Intensidad Horaria"), {572, 330});
    DBEdit1 = MakeBox(this, "DBEdit1", area, dtsFrm, "INT_HORA", {572, 346, 90, kBoxHeight});
}

void TFrmNmVolpa::CreateNonVisual()
{
    // Both datasets share the same setup and differ in name and provider. They reach the server
    // through the form's own connection.
    const auto dataset = [this](const char* name, const char* provider) {
        auto* query = ui::CreateComponent<components::SClientDataSet>(this, QString::fromLatin1(name));
        query->SetProviderName(QString::fromLatin1(provider));
        query->SetRemoteServer(DCOMCnction);
        query->SetCompany(0);
        query->SetSAuditFields(false);
        return query;
    };
    qryError = dataset("qryError", "DtsPError");
    QryGnUempr = dataset("QryGnUempr", "DtsPGnUempr");
    ZInfoAyuda1 = ui::CreateComponent<components::TZInfoAyuda>(this, "ZInfoAyuda1");
    // A step label tells the step's shift of the shown record: its code, and the
    // name that the record's calculation found for it.
    ZInfoAyuda1->SetDataSource(dtsFrm);
    // The name is fetched through a callback when it is asked for, so it belongs to the record
    // shown then and not to the one shown at creation.
    ZInfoAyuda1->SetResolverNombre([this](const QString& shiftField) { return NombreDelTurno(shiftField); });
}

QString TFrmNmVolpa::NombreDelTurno(const QString& shiftField) const
{
    const db::TDataSet* dataSet = dtsFrm->DataSet();
    // Translates the shift field into its step by exact comparison, to learn which name field goes
    // with it.
    const auto step = std::find_if(kSteps.begin(), kSteps.end(),
                                   [&shiftField](const StepNames& s) { return shiftField == QLatin1String(s.shiftField); });
    // A missing or closed dataset, or a field that belongs to no step, yields an empty name
    // instead of an exception.
    if (!dataSet || !dataSet->Active() || step == kSteps.end())
        return {};
    return rtl::Trim(dataSet->FieldByName(QString::fromLatin1(step->nameField)).AsString());
}

void TFrmNmVolpa::PublishHandlers()
{
    // Maps handler names to methods. A name used in BindHandlers has to appear here or come from
    // the step table.
    rtl::THandlerTable<TFrmNmVolpa> handlers{
        {"DBRGTIP_ROTTChange", &TFrmNmVolpa::DBRGTIP_ROTTChange}, {"DBCheckBox1Click", &TFrmNmVolpa::DBCheckBox1Click},
        {"DBEdtDIA_DESCKeyUp", &TFrmNmVolpa::DBEdtDIA_DESCKeyUp}, {"dtsFrmStateChange", &TFrmNmVolpa::dtsFrmStateChange},
        {"BitBtnReporte", &TFrmNmVolpa::BitBtnReporte},
    };
    for (const StepNames& step : kSteps) {
        const QString field = QString::fromLatin1(step.shiftField);
        // The lambda keeps its own copy of the field name, so each step's handler writes to its
        // own shift field although all of them end in LookupPressed.
        handlers.Add<rtl::TNotifyEvent>(step.lookupHandler,
                                        [field](TFrmNmVolpa& form, QObject* sender) { form.LookupPressed(sender, field); });
    }
    rtl::PublishHandlers(std::move(handlers));
}

void TFrmNmVolpa::BindHandlers()
{
    // Publishing comes first because the bindings below refer to the handlers by their published
    // names.
    PublishHandlers();
    dtsFrm->OnStateChange = rtl::BindNotify(this, "dtsFrmStateChange");
    DBRGTIP_ROTT->OnChange = rtl::BindNotify(this, "DBRGTIP_ROTTChange");
    DBCheckBox1->OnClick = rtl::BindNotify(this, "DBCheckBox1Click");
    DBEdtDIA_DESC->OnKeyUp = ui::BindKey(this, "DBEdtDIA_DESCKeyUp");
    // Two buttons and three menu items share one handler, which tells them apart by the sender.
    for (rtl::TNotifyEvent* event :
         {&spbReporte->OnClick, &spbPreview->OnClick, &Imprimir3->OnClick, &PrepararPgina1->OnClick, &Imprimir1->OnClick})
        *event = rtl::BindNotify(this, "BitBtnReporte");
    for (const StepNames& names : kSteps)
        Step(names.number).lookupButton->OnClick = rtl::BindNotify(this, names.lookupHandler);
}

// Steps count from 1 and the array from 0, so step 32 reads index 31. With at(), a number outside
// 1 to 32 raises std::out_of_range; 0 becomes a huge index after the conversion and is caught too.
const TFrmNmVolpa::StepControls& TFrmNmVolpa::Step(int step) const { return steps_.at(static_cast<std::size_t>(step - 1)); }

// ---------------------------------------------------------------- properties

QString TFrmNmVolpa::CodiUsua() const { return forms::gStCodiUsua; }

QString TFrmNmVolpa::NombProg() const { return forms::gStNombProg; }

// The reference leads to the dataset's own field, so a write through it changes the current record
// and needs the dataset to be in an editing state.
db::TField& TFrmNmVolpa::WorkGroupField(const char* name) const
{
    return DataModule().QryVolpa->FieldByName(QString::fromLatin1(name));
}

// ---------------------------------------------------------------- creation

void TFrmNmVolpa::FormCreate(QObject* sender)
{
    // children() lists direct QObject children, so page controls deeper in the object tree are not
    // reached by this loop.
    for (QObject* child : children())
        if (auto* pages = qobject_cast<ui::TPageControl*>(child))
            pages->SetActivePageIndex(0);
    components::SClientDataSet* workGroups = DataModule().QryVolpa;
    dtsFrm->SetDataSet(workGroups);
    DBQbe1->SetDataset(workGroups);
    // These globals are set before the master form's FormCreate, so that it runs with this
    // program's name and parameter.
    forms::gStNombProg = QString::fromLatin1(kProgramName);
    forms::gByParametro = kParameterByte;
    forms::TfrmFormaMaestro::FormCreate(sender);
    // Read after the inherited creation, so a user code set during it is the one that the notes
    // button gets.
    ZNotas1->SetUsuario(CodiUsua());
}

// ---------------------------------------------------------------- edit rules

void TFrmNmVolpa::DBCheckBox1Click(QObject*)
{
    // A click that arrives while the record is just being browsed must not touch its field.
    if (!db::IsEditing(DataModule().QryVolpa->State()))
        return;
    db::TField& day = WorkGroupField("DIA_DESC");
    if (DBCheckBox1->Checked()) {
        DBEdtDIA_DESC->SetEnabled(true);
        // Ticking the box starts the validation day at 0, whatever it held before; unticking below
        // leaves it null, so "no day" and "day 0" stay distinct.
        day.SetAsInteger(0);
    } else {
        DBEdtDIA_DESC->SetEnabled(false);
        day.Clear();
    }
}

void TFrmNmVolpa::DBEdtDIA_DESCKeyUp(QObject*, int&, ui::TShiftState)
{
    const QString text = DBEdtDIA_DESC->Text();
    // An empty box is a valid state while typing, and StrToInt would raise an exception on it.
    if (rtl::Trim(text).isEmpty())
        return;
    // Checked at each key release on the text in the box: 31 passes, while 32 resets the field to
    // 0 and reports the error.
    if (rtl::StrToInt(text) > kMaxRestDay) {
        // The reset has to come before the throw, as nothing after the throw is executed.
        WorkGroupField("DIA_DESC").SetAsInteger(0);
        throw rtl::Exception(QStringLiteral("Día validación rotación descanso no debe ser mayor a 31"));
    }
}

// Brings the rotation day into the range of the newly chosen type. Day 20 kept under "Mensual"
// becomes 1 on a change to "Semanal", because 20 > 7, while day 5 stays. Under "Diaria" a day
// other than 0 becomes 0. An empty day is left empty.
void TFrmNmVolpa::DBRGTIP_ROTTChange(QObject*)
{
    if (rtl::Trim(DBEdtDIA_ROTT->Text()).isEmpty())
        return;
    const int index = DBRGTIP_ROTT->ItemIndex();
    // The index is -1 when no item is selected, for instance when the field holds none of the four
    // values; the table must not be read then.
    if (index < 0 || index >= static_cast<int>(kDayRanges.size()))
        return;
    const DayRange& range = kDayRanges[static_cast<std::size_t>(index)];
    const int day = rtl::StrToInt(DBEdtDIA_ROTT->Text());
    if (day < range.low || day > range.high)
        DBEdtDIA_ROTT->SetText(QString::fromLatin1(range.replacement));
}

// The code can be typed only while a new record is inserted. Editing an existing group leaves it
// locked, so the group keeps its code.
void TFrmNmVolpa::dtsFrmStateChange(QObject*) { ActivarCodigo(dtsFrm->State() == db::dsInsert); }

void TFrmNmVolpa::ActivarCodigo(bool pBoActivar)
{
    DBEdtCOD_GRUT->SetEnabled(pBoActivar);
    ui::TDBGridColumns& columns = DBGFrm->Columns();
    // The grid is painted again once for both changes of its first column.
    columns.BeginUpdate();
    const auto done = qScopeGuard([&columns] { columns.EndUpdate(); });
    // Column 0 is COD_GRUT through the order of kGridHead. The read-only flag is the inverse of
    // the parameter, whereas the box above takes it directly.
    ui::TColumn& first = DBGFrm->Columns(0);
    first.SetReadOnly(!pBoActivar);
    DBEdtCOD_GRUT->SetColor(pBoActivar ? ui::clWindow : ui::clInactiveBorder);
    first.SetColor(pBoActivar ? ui::clWindow : kReadOnlyColumn);
}

// ---------------------------------------------------------------- company change

void TFrmNmVolpa::cmbEmpresaChange(QObject* sender)
{
    forms::TfrmFormaMaestro::cmbEmpresaChange(sender);
    // The application's Tag carries the company code, the same value that filters the shift
    // lookup, so the company dataset is queried again for the company now selected.
    forms::DtmGnLibre().ReConsultar(*DataModule().QryGnEmpre, {rtl::Variant(ui::Application().Tag())});

    rtl::TStringList entries;
    // Bounds 0 to 0 make an array of one element, which holds the whole list of program names as a
    // single text.
    rtl::Variant programs = rtl::Variant::CreateArray(0, 0);
    programs[0] = ProgramNames();
    rtl::Variant answer;
    // Arguments go by position, so the order of this chain is the server method's signature. The
    // user type and user code are passed by reference and may come back changed; the login text
    // was built from their values before the call.
    remote::LateBoundCall(QStringLiteral("BuscarPathProgramaArreglo"))
        .Ref(programs)
        .Value(LoginText())
        .RefText(forms::gStTipoUsuario)
        .RefText(forms::gStCodiUsua)
        .Ref(answer)
        .Invoke(DCOMCnction->AppServer());

    // The answer travels as 8-bit text: what the code page lacks arrives substituted.
    const QString text = answer[0].AsString();
    // The comma text is split into separate entries, with quotes keeping an entry that contains
    // blanks in one piece.
    entries.SetCommaText(rtl::AnsiString::FromUnicode(text).ToUnicode());
    // The upper bound is inclusive: 32 entries give 0 to 31.
    rtl::Variant values = rtl::Variant::CreateArray(0, entries.Count() - 1);
    for (int i = 0; i < entries.Count(); ++i)
        values[i] = entries[i];
    EnlazarEtiquetas(values);
}

// Attaches the server's entries to the step labels, then registers each label with its shift
// field. It runs again at each company change with the new entries.
void TFrmNmVolpa::EnlazarEtiquetas(const rtl::Variant& entradas)
{
    std::vector<ui::TLabel*> labels;
    labels.reserve(kSteps.size());
    // Labels are gathered in the order of kSteps, which is what lets the loop below use one index
    // for the step and its label.
    for (const StepNames& step : kSteps)
        labels.push_back(rtl::ComponentAs<ui::TLabel>(*this, QString::fromLatin1(step.label)));
    ZInfoAyuda1->AsignarEventosMouseDown(labels, entradas);
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        ZInfoAyuda1->CrearLlavesInformacion(QString::fromLatin1(kInfoKey), QString::fromLatin1(kSteps[i].shiftField),
                                            labels[i]);
}

// ---------------------------------------------------------------- shift lookups

void TFrmNmVolpa::LookupPressed(QObject* sender, const QString& field)
{
    auto* lupa = qobject_cast<components::TZPField*>(sender);
    // The cast gives null for a null sender as well as for one of another class, and both end in
    // this exception instead of a null button in LupaTurnos.
    if (!lupa)
        throw rtl::EInvalidCast(QStringLiteral("Conversión de clase no válida"));
    LupaTurnos(lupa, field);
}

void TFrmNmVolpa::LupaTurnos(components::TZPField* pLupa, const QString& PStCampo)
{
    // The query and titles are emptied before they are filled, as the same button can be pressed
    // repeatedly and its lists would otherwise grow each time.
    pLupa->Consulta().Clear();
    pLupa->Consulta().Add(QStringLiteral("select cod_turn, nom_turn from nm_turno"));
    // The company is read at the press and not at creation, so the list follows a company change.
    // With a Tag of 7 the line reads "where cod_empr = 7".
    pLupa->Consulta().Add(QStringLiteral("where cod_empr = %1").arg(ui::Application().Tag()));
    pLupa->Titulos().Clear();
    pLupa->Titulos().Add(QStringLiteral("Código"));
    pLupa->Titulos().Add(QStringLiteral("Nombre"));
    pLupa->Variables().SetText(QString::fromLatin1(kInfoKey));
    pLupa->Destino().SetText(PStCampo);
    pLupa->SetDataBaseName(QStringLiteral("DBZorvel"));
    pLupa->SetDataSet(DataModule().QryVolpa);
    // The lookup's result is of no use here: an accepted code is already in its step.
    nmvolpa::AbrirLupa(pLupa);
}

// ---------------------------------------------------------------- reports

QString TFrmNmVolpa::DesignTemplatePath()
{
    // A variable that is set but empty counts as not set, so the fixed path applies in both cases.
    const QString configured = qEnvironmentVariable(kDesignTemplateVariable);
    return configured.isEmpty() ? QString::fromLatin1(kDesignTemplate) : configured;
}

// Chooses the action by comparing the sender with the known commands: printer setup, preview or
// design, and direct printing. A sender outside these does nothing.
void TFrmNmVolpa::BitBtnReporte(QObject* sender)
{
    TDtmNmVolpa& data = DataModule();
    report::TReport& report = *data.frxRptNmVolpa;
    if (sender == PrepararPgina1) {
        data.PrinterSetupDialog1->Execute();
    } else if (sender == spbPreview || sender == Imprimir3) {
        // Without a design menu item, or with one that is not ticked, the preview commands show
        // the report as usual.
        if (FDesignFRX1 && FDesignFRX1->Checked())
            DesignReport(report);
        else
            report.ShowReport(true);
    } else if (sender == spbReporte || sender == Imprimir1) {
        // The print dialog is turned off on the data module's shared report object, and the
        // setting stays there after this call.
        report.PrintOptions.showDialog = false;
        // The pages have to be prepared before Print, which sends the prepared pages to the
        // printer.
        report.PrepareReport(true);
        report.Print();
    }
}

// Without the folder or the file the designer opens on the template the report holds.
void TFrmNmVolpa::DesignReport(report::TReport& report)
{
    const QString path = DesignTemplatePath();
    const QString folder = FolderOf(path);
    // A path without a folder part is not loaded even if such a file exists, since FolderOf
    // returns an empty text for it. The template is therefore never looked for in the working
    // directory by bare name.
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && QFileInfo::exists(path))
        report.LoadFromFile(path, false);
    report.DesignReport(true, false);
}

} // namespace nmvolpa
