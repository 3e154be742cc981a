/*
 * Lets the user pick one row of a caller's query and copies values from it into the caller's
 * dataset. AbrirLupa takes the settings from a button and passes them to MostrarCaptura, which
 * reloads the one dialog, opens the query with a condition that no row meets, and shows the dialog
 * modally. FormShow then runs the query again for its rows and fills the search combo; typed text
 * moves the current row through Locate. Acceptance sends the variable lines through AcceptLine,
 * which gathers the values that MostrarCaptura hands back. This state sits in globals and in the
 * dialog itself, so it must be loaded before ShowModal, and a lookup started inside a running one
 * would overwrite it.
 */
#include "workgroups/DLLUFORM.h"

#include "host/Instances.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CreateComponent.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/ZNavegador.h"
#include "suite/components/ZPField.h"
#include "suite/components/ZSDBQbe.h"
#include "suite/components/ZorvelDBgrid.h"
#include "suite/components/ZsCmbCodigo.h"
#include "suite/forms/Glyphs.h"

#include <QApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>

namespace nmvolpa {

// A QPointer turns null when the button is destroyed, which is why TakeLookUpValue tests it before
// use.
QPointer<components::TZPField> gLupa;
// Null until the first MostrarCaptura, so the readers count a missing list as zero titles.
const rtl::TStringList* gSlTitulos = nullptr;
bool gBoDobleClic = false;
QString gStUltimaBusqueda;

namespace {

// A destination field carries its tag raised by this much while the dialog writes it.
constexpr int kTagDuranteEscritura = 1000;

// Conditions that no row meets: the query still yields its columns, but no rows. The leading space
// keeps them apart from query text in front of them.
const QString kSinFilas = QStringLiteral(" WHERE 1=0");
const QString kSinFilasConCondicion = QStringLiteral(" AND 1=0");
const QString kFormatoFechaPorOmision = QStringLiteral("dd/MM/yyyy");

// A picture of the toolkit's own set, in the two-image layout of the class library
// (the disabled image drawn from the normal one). The style's single picture, not
// its icon: the icon decodes every size it has to hand out one.
QPixmap PaintedStandardGlyph(QStyle::StandardPixmap which)
{
    const QStyle* style = QApplication::style();
    // The null arguments mean that the picture is taken without an option or a widget to adapt it
    // to. For the same reason the palette for the disabled image has to be set by hand below.
    const QPixmap normal = style->standardPixmap(which, nullptr, nullptr);
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    const QPixmap disabled = style->generatedIconPixmap(QIcon::Disabled, normal, &option);
    // Two 16 by 16 cells side by side, normal at x = 0 and disabled at x = 16; drawing into a
    // QRect scales a picture of another size to fit. A new QPixmap has undefined contents, so it
    // is filled before painting.
    QPixmap glyph(32, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.drawPixmap(QRect(0, 0, 16, 16), normal);
    painter.drawPixmap(QRect(16, 0, 16, 16), disabled);
    return glyph;
}

// The dialog's pictures are painted when it is first shown.
ui::TGlyphPicture StandardGlyph(QStyle::StandardPixmap which)
{
    // The lambda holds its own copy of `which`, because it runs after this function has returned.
    // The size given here must match the pixmap that PaintedStandardGlyph makes.
    return {QSize(32, 16), [which] { return PaintedStandardGlyph(which); }};
}

// Both lookup routines reach the shared dialog through here, so a lookup without one ends in a
// readable error instead of a null dereference.
TCaptura& Dialog()
{
    if (!Captura)
        throw rtl::Exception(QStringLiteral("La ventana de consulta Captura no existe"));
    return *Captura;
}

// Line `idx` of a list, trimmed and in upper case; a line the list lacks reads empty.
QString NormalisedLine(const rtl::TStringList& list, int idx)
{
    return idx < list.Count() ? rtl::UpperCase(rtl::Trim(list[idx])) : QString();
}

// The kind of value a field holds when its value says nothing (null, or no record).
rtl::VarType KindOfType(db::TFieldType type)
{
    switch (type) {
    case db::ftSmallint:
    case db::ftInteger: return rtl::VarType::Integer;
    case db::ftFloat: return rtl::VarType::Float;
    case db::ftDateTime: return rtl::VarType::DateTime;
    default: return rtl::VarType::Text;
    }
}

// The typed text as a value of the search field's kind: that of its value in the
// current record. A text that does not fit raises the variant's conversion or
// overflow error.
rtl::Variant SearchValue(const QString& text, const db::TField& field)
{
    // A value in the current record decides the kind, and the declared field type steps in when
    // that value is clear. With a null ftFloat field, for example, the text "3" becomes the number
    // 3.0. Boolean can come only from a present value, since KindOfType does not return it.
    const rtl::Variant current = field.Value();
    const rtl::Variant typed(text);
    switch (current.IsClear() ? KindOfType(field.DataType()) : current.Type()) {
    case rtl::VarType::Integer: return rtl::Variant(typed.AsInteger());
    case rtl::VarType::Float: return rtl::Variant(typed.AsFloat());
    case rtl::VarType::DateTime: return rtl::Variant(typed.AsDateTime());
    case rtl::VarType::Boolean: return rtl::Variant(typed.AsBoolean());
    default: return typed;
    }
}

// Tells which of the two rowless conditions fits the query. The word is matched in any letter
// case, one line at a time, and the first hit ends the search.
bool HasWhere(const rtl::TStringList& consulta)
{
    for (const QString& line : consulta.Items())
        if (rtl::UpperCase(line).contains(QLatin1String("WHERE")))
            return true;
    return false;
}

// A blank process-wide short date format becomes the default one, for good.
void EnsureShortDateFormat()
{
    if (rtl::Trim(rtl::ShortDateFormat()).isEmpty())
        rtl::SetShortDateFormat(kFormatoFechaPorOmision);
}

} // namespace

// ---------------------------------------------------------------- description

TCaptura::TCaptura(rtl::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("Captura"));
    SetBorderStyle(ui::TFormBorderStyle::bsDialog);
    SetBorderIcons({});
    SetPosition(ui::TPosition::poScreenCenter);
    SetClientWidth(721);
    SetClientHeight(409);
    // The data access comes first because the grid and the navigator are given Datos1 as they are
    // made. The handlers come last because binding them dereferences components from the other
    // steps.
    CreateDataAccess();
    CreateSearchBar();
    CreateGrid();
    CreateButtons();
    CreateVersionPanel();
    BindHandlers();
}

TCaptura::~TCaptura() = default;

void TCaptura::CreateDataAccess()
{
    CdsTmp = ui::CreateComponent<components::SClientDataSet>(this, "CdsTmp");
    CdsTmp->SetProviderName(QStringLiteral("DtsPTemporal"));
    CdsTmp->SetCompany(0);
    CdsTmp->SetSAuditFields(false);
    Datos1 = ui::CreateComponent<db::TDataSource>(this, "Datos1");
    // The grid, the navigator and the enabling of Aceptar all hang on this one data source, so
    // they follow the same current row that AcceptLine reads.
    Datos1->SetDataSet(CdsTmp);
}

void TCaptura::CreateSearchBar()
{
    Label1 = ui::CreateLabel(this, "Label1", this, QStringLiteral("Campo"), {8, 4});
    CmbCampos = ui::CreateComponent<components::TZsCmbCodigo>(this, "CmbCampos", this, {8, 20, 145, 21});
    CmbCampos->SetDropDownCount(15);
    Label2 = ui::CreateLabel(this, "Label2", this, QStringLiteral("Busqueda Incremental"), {160, 4});
    edtBusqueda = ui::CreateComponent<ui::TEdit>(this, "edtBusqueda", this, {160, 20, 265, 21});
    Label3 = ui::CreateLabel(this, "Label3", this, QStringLiteral("Busqueda por Valor"), {432, 4});
    edtValor = ui::CreateComponent<ui::TEdit>(this, "edtValor", this, {432, 20, 137, 21});
    SpeedButton1 = ui::CreateComponent<ui::TSpeedButton>(this, "SpeedButton1", this, {572, 18, 25, 25});
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetGlyph(forms::GlyphPair(forms::TGlyph::Lupa), forms::kGlyphCount);
    // The form's tab order is spread over the Create methods: Panel2 is 0, sistemas 1, these three
    // 2 to 4, ZNavegador1 5 and DBGrid1 6. A new control has to be fitted into that whole
    // sequence.
    CmbCampos->SetTabOrder(2);
    edtBusqueda->SetTabOrder(3);
    edtValor->SetTabOrder(4);
}

void TCaptura::CreateGrid()
{
    DBGrid1 = ui::CreateComponent<components::TZorvelDBgrid>(this, "DBGrid1", this, {8, 48, 589, 325});
    DBGrid1->SetDataSource(Datos1);
    // Editing is not among the options: the grid only shows the rows.
    DBGrid1->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColumnResize | ui::dgColLines | ui::dgRowLines | ui::dgTabs
                        | ui::dgConfirmDelete | ui::dgCancelOnExit | ui::dgAlwaysShowEditor);
    DBGrid1->SetColorFilaA(ui::clWhite);
    DBGrid1->SetColorFilaB(ui::clInfoBk);
    DBGrid1->SetColorFoco(ui::clHighlight);
    ZNavegador1 = ui::CreateComponent<components::TZNavegador>(this, "ZNavegador1", this, {302, 378, 295, 25});
    ZNavegador1->SetDataSource(Datos1);
    // Just the four movement buttons: the rows are there to be chosen, not inserted, edited or
    // deleted.
    ZNavegador1->SetVisibleButtons(components::NavButton(components::nbFirst) | components::NavButton(components::nbPrior)
                                   | components::NavButton(components::nbNext) | components::NavButton(components::nbLast));
    ZNavegador1->SetFlat(true);
    ZNavegador1->SetTabOrder(5);
    DBGrid1->SetTabOrder(6);
}

void TCaptura::CreateButtons()
{
    Panel2 = ui::CreateComponent<ui::TPanel>(this, "Panel2", this, {604, 8, 109, 156});
    Panel2->SetBevelOuter(ui::TBevelCut::bvLowered);
    Panel2->SetTabOrder(0);

    BitBtnAceptar = ui::CreateComponent<ui::TBitBtn>(this, "BitBtnAceptar", Panel2, {8, 8, 93, 30});
    BitBtnAceptar->SetCaption(QStringLiteral("Aceptar"));
    BitBtnAceptar->SetGlyph(StandardGlyph(QStyle::SP_DialogOkButton), 2);
    // As the default button it also answers Enter, so the current row can be accepted from the
    // search box. Its mrOk is the result that MostrarCaptura takes as acceptance.
    BitBtnAceptar->SetDefault(true);
    BitBtnAceptar->SetModalResult(ui::mrOk);

    BitBtn2 = ui::CreateComponent<ui::TBitBtn>(this, "BitBtn2", Panel2, {8, 44, 93, 30});
    BitBtn2->SetCaption(QStringLiteral("Cancelar"));
    BitBtn2->SetGlyph(StandardGlyph(QStyle::SP_DialogCancelButton), 2);
    BitBtn2->SetCancel(true);
    BitBtn2->SetModalResult(ui::mrCancel);

    ZSDBQbe1 = ui::CreateComponent<components::TZSDBQbe>(this, "ZSDBQbe1", Panel2, {8, 80, 93, 30});
    ZSDBQbe1->SetCaption(QStringLiteral("Query     "));
    ZSDBQbe1->SetHint(QStringLiteral("Query By Example"));
    ZSDBQbe1->SetShowHint(true);
    ZSDBQbe1->SetGlyph(forms::GlyphPair(forms::TGlyph::Consulta), forms::kGlyphCount);
    ZSDBQbe1->SetFlat(true);
    ZSDBQbe1->SetPermiteFiltro(false);
    ZSDBQbe1->SetRefrescar(true);
    ZSDBQbe1->SetSQLUpperCase(true);

    // Ayuda has neither a result nor a handler: pressing it does nothing.
    BitBtn3 = ui::CreateComponent<ui::TBitBtn>(this, "BitBtn3", Panel2, {8, 116, 93, 30});
    BitBtn3->SetCaption(QStringLiteral("Ayuda"));
    BitBtn3->SetGlyph(StandardGlyph(QStyle::SP_DialogHelpButton), 2);

    BitBtnAceptar->SetTabOrder(0);
    BitBtn2->SetTabOrder(1);
    BitBtn3->SetTabOrder(2);
}

void TCaptura::CreateVersionPanel()
{
    sistemas = ui::CreateComponent<ui::TPanel>(this, "sistemas", this, {604, 172, 109, 56});
    sistemas->SetBevelOuter(ui::TBevelCut::bvLowered);
    sistemas->SetTabOrder(1);

    LblVersion = ui::CreateComponent<ui::TLabel>(this, "LblVersion", sistemas, {2, 10, 105, 13});
    LblVersion->SetAutoSize(false);
    LblVersion->SetAlignment(ui::TAlignment::taCenter);
    LblVersion->SetFontColor(ui::clNavy);
    // "Versión 26.0 2026" is wider than the panel in the default font.
    QFont smaller = LblVersion->Font();
    smaller.setPointSizeF(smaller.pointSizeF() - 1);
    LblVersion->SetFont(smaller);

    LblNmVersion = ui::CreateComponent<ui::TLabel>(this, "LblNmVersion", sistemas, {4, 30, 101, 16});
    LblNmVersion->SetAutoSize(false);
    LblNmVersion->SetAlignment(ui::TAlignment::taCenter);
    LblNmVersion->SetCaption(QStringLiteral("by Velanne"));
    QFont font = LblNmVersion->Font();
    font.setBold(true);
    font.setItalic(true);
    LblNmVersion->SetFont(font);
    LblNmVersion->SetFontColor(ui::clNavy);
}

void TCaptura::PublishHandlers()
{
    // BindHandlers looks these up by text, so a handler's name must be spelled the same here and
    // there. The compiler does not notice a difference between the two.
    rtl::PublishHandlers<TCaptura>({
        {"FormShow", &TCaptura::FormShow},
        {"CdsTmpAfterOpen", &TCaptura::CdsTmpAfterOpen},
        {"Datos1DataChange", &TCaptura::Datos1DataChange},
        {"DBGrid1DblClick", &TCaptura::DBGrid1DblClick},
        {"CmbCamposClick", &TCaptura::CmbCamposClick},
        {"edtBusquedaChange", &TCaptura::edtBusquedaChange},
        {"edtBusquedaKeyPress", &TCaptura::edtBusquedaKeyPress},
        {"SpeedButton1Click", &TCaptura::SpeedButton1Click},
        {"BitBtnAceptarClick", &TCaptura::BitBtnAceptarClick},
    });
}

void TCaptura::BindHandlers()
{
    // The names have to be published before the lookups below can find them.
    PublishHandlers();
    OnShow = rtl::BindNotify(this, "FormShow");
    CdsTmp->AfterOpen = rtl::BindNotify(this, "CdsTmpAfterOpen");
    Datos1->OnDataChange = rtl::FindHandler<db::TDataChangeEvent>(this, "Datos1DataChange");
    DBGrid1->OnDblClick = rtl::BindNotify(this, "DBGrid1DblClick");
    CmbCampos->OnClick = rtl::BindNotify(this, "CmbCamposClick");
    edtBusqueda->OnChange = rtl::BindNotify(this, "edtBusquedaChange");
    edtBusqueda->OnKeyPress = ui::BindKeyPress(this, "edtBusquedaKeyPress");
    SpeedButton1->OnClick = rtl::BindNotify(this, "SpeedButton1Click");
    BitBtnAceptar->OnClick = rtl::BindNotify(this, "BitBtnAceptarClick");
}

// ---------------------------------------------------------------- showing

void TCaptura::FormShow(QObject*)
{
    ZSDBQbe1->SetFlat(false);
    // The version shown is built from the current year, not from a build number. Both parts use
    // one reading of the clock, so they cannot fall in different years.
    const QDateTime now = QDateTime::currentDateTime();
    LblVersion->SetCaption(QStringLiteral("Versión ") + rtl::FormatDateTime(QStringLiteral("YY"), now)
                           + QStringLiteral(".0 ") + rtl::FormatDateTime(QStringLiteral("yyyy"), now));
    // AbrirLupa sets the flag when the button's Tag is 0, and the query then runs with no added
    // condition. Otherwise the query-by-example button is pressed for the user before any search
    // is possible.
    if (FBoAbrir)
        ZSDBQbe1->Zquery(QString());
    else
        ZSDBQbe1->Click();
    // Done after the query step because the combo is built from the fields of CdsTmp.
    FillSearchFields();
    edtBusqueda->Clear();
    edtValor->Clear();
}

// The search-field combo: the field names as codes, shown by their titles where
// the titles list has one (the field name beyond its end, or without titles).
void TCaptura::FillSearchFields()
{
    CmbCampos->Limpiar();
    const int titles = gSlTitulos ? gSlTitulos->Count() : 0;
    // A short titles list is tolerated here: with two titles and three fields, the third entry
    // shows its field name. The code stored beside the title stays the field name, which
    // edtBusquedaChange passes to Locate.
    for (int i = 0; i < CdsTmp->FieldCount(); ++i) {
        const QString name = CdsTmp->Fields(i)->FieldName();
        CmbCampos->AddItem(i < titles ? (*gSlTitulos)[i] : name, name);
    }
    CmbCampos->SetItemIndex(0);
}

// The fields of the lookup dataset outlive its openings, so every opening gives
// each field its title, or takes an earlier lookup's title away.
void TCaptura::CdsTmpAfterOpen(QObject*)
{
    const int titles = gSlTitulos ? gSlTitulos->Count() : 0;
    // Unlike the combo, the column headings need exactly one title per field. Two titles for three
    // fields bring the message and clear all three labels; an empty list clears them without a
    // message.
    const bool mismatch = titles > 0 && titles != CdsTmp->FieldCount();
    if (mismatch)
        ui::ShowMessage(QStringLiteral("[Error en TITULOS][Falta definicion de titulos]"));
    const bool titled = titles > 0 && !mismatch;
    for (int i = 0; i < CdsTmp->FieldCount(); ++i)
        CdsTmp->Fields(i)->SetDisplayLabel(titled ? (*gSlTitulos)[i] : QString());
}

// Keeps Aceptar disabled while there is no row to take values from. The double-click does not go
// through the button's state, so it makes the same test itself.
void TCaptura::Datos1DataChange(QObject*, db::TField*) { BitBtnAceptar->SetEnabled(CdsTmp->RecordCount() > 0); }

// ---------------------------------------------------------------- searching

void TCaptura::CmbCamposClick(QObject*)
{
    // A text typed for the previous field may not convert to the kind of the new one, so both
    // boxes start empty.
    edtBusqueda->Clear();
    edtValor->Clear();
}

// The key press comes before the box changes, so this keeps the text as it was without the new
// key. On an integer field holding "12", typing "x" saves "12"; the change to "12x" then fails to
// convert and RestoreSearch puts "12" back.
void TCaptura::edtBusquedaKeyPress(QObject*, QChar&) { gStUltimaBusqueda = edtBusqueda->Text(); }

void TCaptura::edtBusquedaChange(QObject*)
{
    const QString text = edtBusqueda->Text();
    // Clearing the box is not a search, so the current row stays where it is.
    if (text.isEmpty())
        return;
    const QString campo = CmbCampos->Codigo();
    if (campo.isEmpty())
        return; // no search field chosen: nothing to search in
    const db::TField& field = CdsTmp->FieldByName(campo);
    rtl::Variant value;
    try {
        value = SearchValue(text, field);
    } catch (const rtl::EVariantError&) {
        // The old text is put back before Abort, which leaves the handler by an exception and so
        // skips the Locate below with its unset value.
        RestoreSearch();
        rtl::Abort();
    }
    // Partial and case-insensitive matching lets "mar" reach a text such as "MARTA". The result is
    // not used, so a search without a match gives no message.
    CdsTmp->Locate(campo, value, db::loCaseInsensitive | db::loPartialKey);
}

// A text that does not fit the search field gives way to the last good one, which
// is searched again.
void TCaptura::RestoreSearch()
{
    edtBusqueda->SetText(gStUltimaBusqueda);
    // The rejected text may have come from this box through SpeedButton1Click.
    edtValor->Clear();
}

void TCaptura::SpeedButton1Click(QObject*)
{
    // Setting the text from code brings no key press, so the text to fall back on is saved here
    // first. The new text then goes through edtBusquedaChange like a typed one.
    gStUltimaBusqueda = edtBusqueda->Text();
    edtBusqueda->SetText(edtValor->Text());
}

// ---------------------------------------------------------------- accepting

void TCaptura::DBGrid1DblClick(QObject*)
{
    if (CdsTmp->RecordCount() <= 0)
        return;
    // The handler is called directly, so the button's mrOk plays no part in this path. The flag
    // set below is what makes MostrarCaptura report acceptance; if the handler raises, it stays
    // false.
    BitBtnAceptarClick(BitBtnAceptar);
    Close();
    gBoDobleClic = true;
}

void TCaptura::BitBtnAceptarClick(QObject*)
{
    // Variable and destination lines belong together by index, and the variables set the number of
    // rounds. The first line that fails ends the loop, while values gathered from earlier lines
    // stay in FValores.
    for (int idx = 0; idx < FVariables.Count(); ++idx)
        if (!AcceptLine(idx))
            return;
}

bool TCaptura::IsQueryField(const QString& name) const
{
    // Expects `name` already trimmed and in upper case, as NormalisedLine returns it; " codigo "
    // has to arrive as "CODIGO".
    for (const db::TField* field : CdsTmp->FieldList())
        if (rtl::UpperCase(rtl::Trim(field->FieldName())) == name)
            return true;
    return false;
}

// One variable line: its value is collected and, while the destination dataset is
// edited or inserted, written into its destination field. False stops the
// acceptance after a message.
bool TCaptura::AcceptLine(int idx)
{
    const QString v = NormalisedLine(FVariables, idx);
    if (v.isEmpty()) {
        ui::ShowMessage(QStringLiteral("[Error en VARIABLES][Linea (%1) vacia ]").arg(idx + 1));
        return false;
    }
    // This rewrites the dialog's own copy, which MostrarCaptura filled line by line; the caller's
    // list keeps its spelling.
    FVariables[idx] = v;
    if (FDataSet && !IsQueryField(v)) {
        ui::ShowMessage(QStringLiteral("[Error en VARIABLES][no existe variable <%1> en Query ]").arg(v));
        return false;
    }
    const QString valor = CdsTmp->FieldByName(v).AsString();
    // The value is collected before the destination is looked at, so a lookup without a dataset
    // still returns its values and needs no destination lines.
    FValores.Add(valor);
    if (!FDataSet)
        return true;

    const QString d = NormalisedLine(FDestino, idx);
    if (idx < FDestino.Count())
        FDestino[idx] = d;
    if (d.isEmpty()) {
        ui::ShowMessage(QStringLiteral("[Error en DESTINO][Linea (%1) vacia ]").arg(idx + 1));
        return false;
    }
    // The destination line has been checked by now even if nothing is to be written, so a blank
    // one is reported in any dataset state.
    if (!db::IsEditing(FDataSet->State()))
        return true;
    // Reached once per written line, but the row does not change in between, so a repeat reads the
    // same value. Outside editing the button's kept value is left alone.
    TakeLookUpValue();

    db::TField& destination = FDataSet->FieldByName(d);
    const int tag = destination.Tag();
    destination.SetTag(tag + kTagDuranteEscritura);
    // The saved tag comes back even when SetAsString raises. A field with tag 5 carries 1005
    // during the write and 5 afterwards; a change made to the tag in between is overwritten.
    const auto restore = qScopeGuard([&destination, tag] { destination.SetTag(tag); });
    destination.SetAsString(valor);
    return true;
}

// The button's LookUpField names a field of the query whose value the button keeps.
void TCaptura::TakeLookUpValue()
{
    if (!gLupa)
        return;
    const QString lookUpField = gLupa->LookUpField();
    if (lookUpField.isEmpty()) {
        // Without a LookUpField the kept value is emptied, so one from an earlier row does not
        // linger.
        gLupa->SetValorLookUp(QString());
        return;
    }
    // A missing field is an expected case here: it brings the message below, and AcceptLine still
    // goes on to write its destination.
    if (const db::TField* field = CdsTmp->FindField(rtl::Trim(lookUpField))) {
        gLupa->SetValorLookUp(field->AsString());
        return;
    }
    ui::MessageDlg(
        QStringLiteral(
            " Error de parametrización de componente [%1] campo LookUpField [%2] no encontrado en query de consulta ")
            .arg(gLupa->Name(), lookUpField),
        ui::TMsgDlgType::mtError, ui::mbOK);
}

// ---------------------------------------------------------------- the routines

bool AbrirLupa(components::TZPField* Lupa)
{
    // Both settings are made before the call because MostrarCaptura does not touch them. A direct
    // call to MostrarCaptura therefore runs with whatever was set last, and BoAbrir starts out
    // true.
    Dialog().SetBoAbrir(Lupa->Tag() == 0);
    gLupa = Lupa;
    return MostrarCaptura(Lupa->Conexion(), Lupa->DataSet(), Lupa->Consulta(), Lupa->Variables(), Lupa->Destino(),
                          Lupa->Valores(), Lupa->Titulos(), Lupa->Titulo());
}

bool MostrarCaptura(remote::TDispatchConnection* Conexion, db::TDataSet* DataSet, const rtl::TStringList& Consulta,
                    const rtl::TStringList& Variables, const rtl::TStringList& Destino, rtl::TStringList& Valores,
                    const rtl::TStringList& Titulos, const QString& Titulo)
{
    // Fetched first, so that a missing dialog raises before any lookup state is changed.
    TCaptura& dialog = Dialog();
    gBoDobleClic = false;
    // The same dialog serves one lookup after another, so the lists of the previous one must go
    // before the new lines are added.
    dialog.Variables().Clear();
    dialog.Valores().Clear();
    dialog.Destino().Clear();
    for (const QString& line : Variables.Items())
        dialog.Variables().Add(line);
    for (const QString& line : Destino.Items())
        dialog.Destino().Add(line);
    dialog.SetDataSet(DataSet);
    dialog.SetCaption(Titulo);

    // A lookup that an error ended while shown left its query open.
    dialog.CdsTmp->Close();
    dialog.CdsTmp->SetRemoteServer(Conexion);
    dialog.CdsTmp->SetCommandText(QString());
    dialog.CdsTmp->SetCommandText(Consulta.Text());
    dialog.ZSDBQbe1->SetDataset(dialog.CdsTmp);
    // Must precede the opening below, because CdsTmpAfterOpen reads the titles through this
    // pointer. Only the address is kept, so the list has to stay alive while the dialog is shown.
    gSlTitulos = &Titulos;
    // A query with "where A = 2" gets tag 1 and is opened with " AND 1=0"; one without a condition
    // gets 0 and " WHERE 1=0". The wrong choice would give invalid SQL.
    dialog.ZSDBQbe1->SetTag(HasWhere(Consulta) ? 1 : 0);

    // Comes before the format is read, so that the query-by-example component is not handed a
    // blank one.
    EnsureShortDateFormat();
    dialog.ZSDBQbe1->SetFormatoFecha(rtl::ShortDateFormat());
    dialog.ZSDBQbe1->SetUsarFormatoFecha(true);
    dialog.ZSDBQbe1->Inicializar(false);
    dialog.ZSDBQbe1->Zquery(dialog.ZSDBQbe1->Tag() == 0 ? kSinFilas : kSinFilasConCondicion);
    dialog.DBGrid1->SetEnabled(true);

    // Either way of accepting counts: mrOk from the button, or the flag from the double-click,
    // which closes the form without pressing it.
    const bool accepted = dialog.ShowModal() == ui::mrOk || gBoDobleClic;
    if (dialog.Valores().Count() > 0)
        Valores = dialog.Valores();
    // Closes just the query; the dialog object and its lists remain for the next lookup.
    dialog.CdsTmp->Close();
    return accepted;
}

} // namespace nmvolpa
