#include "suite/forms/UgnNorma.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CreateComponent.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/components/ZDatasetLog.h"
#include "suite/components/ZNavegador.h"
#include "suite/components/ZNotas.h"
#include "suite/components/ZSDBQbe.h"
#include "suite/components/ZorvelDBgrid.h"
#include "suite/components/ZsCmbCodigo.h"
#include "suite/forms/Glyphs.h"
#include "suite/forms/LoginGlobals.h"

#include <QScopeGuard>
#include <utility>

namespace forms {

namespace {

// The companies the selector offers; the provider runs the client's text.
constexpr const char* kProveedorEmpresas = "DtsPTemporal";
// The order matters beyond display: EmpresaDelLogin falls back to index 0, which is the first code
// in this order.
constexpr const char* kConsultaEmpresas = "SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE ORDER BY COD_EMPR";
// The parameter by which the work-group provider narrows its rows to one company.
constexpr const char* kParametroEmpresa = "COD_EMPR";

// A button of 28 pixels placed at top 4 leaves 4 pixels below it in the 36-pixel panel.
constexpr int kMenuHeight = 36;
constexpr int kAuditHeight = 30;
constexpr int kButtonSize = 28;

ui::TMenuItem* MakeItem(rtl::TComponent* owner, const char* name, const QString& caption)
{
    auto* item = ui::CreateComponent<ui::TMenuItem>(owner, name);
    item->SetCaption(caption);
    return item;
}

template <class Button>
Button* MakeToolButton(rtl::TComponent* owner, const char* name, ui::TControl* panel, int left, TGlyph glyph,
                       const QString& hint)
{
    auto* button = ui::CreateComponent<Button>(owner, name, panel, {left, 4, kButtonSize, kButtonSize});
    button->SetFlat(true);
    button->SetGlyph(GlyphPair(glyph), kGlyphCount);
    button->SetHint(hint);
    button->SetShowHint(true);
    return button;
}

// A caption of a fixed size, whatever its text.
ui::TLabel* MakeCaption(rtl::TComponent* owner, const char* name, ui::TControl* panel, const QString& caption,
                        const QRect& bounds)
{
    auto* label = ui::CreateLabel(owner, name, panel, caption, bounds.topLeft());
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return label;
}

// A read-only box of the audit panel, after its caption.
ui::TDBEdit* AuditBox(rtl::TComponent* owner, ui::TPanel* panel, const char* labelName, const QString& caption,
                      const char* boxName, const char* field, int left, int width, ui::TLabel*& label)
{
    label = MakeCaption(owner, labelName, panel, caption, {left, 8, 66, 16});
    auto* box = ui::CreateComponent<ui::TDBEdit>(owner, boxName, panel, {left + 70, 4, width, 22});
    box->SetDataField(QString::fromLatin1(field));
    box->SetReadOnly(true);
    box->SetTabStop(false);
    box->SetColor(ui::clBtnFace);
    return box;
}

// The fields by which the provider finds a record ("A;B"): the notes of the frame
// belong to the record they name.
QString CamposLlave(const db::TDataSet& dataSet)
{
    QStringList names;
    // With key fields A and B the result is "A;B"; a dataset without fields, or with no field
    // flagged as key, gives an empty string.
    for (const db::TField* field : dataSet.FieldList())
        if (field->ProviderFlags() & remote::pfInKey)
            names << field->FieldName();
    return names.join(QLatin1Char(';'));
}

} // namespace

TfrmFormaMaestro::TfrmFormaMaestro(rtl::TComponent* owner) : ui::TForm(owner)
{
    SetName(QStringLiteral("frmFormaMaestro"));
    SetCaption(QStringLiteral("GESTION ADMON. DE REC. HUMANOS"));
    SetClientWidth(800);
    SetClientHeight(600);
    // Must come before BindHandlers, which takes the addresses of events inside these components.
    CreateComponents();
    BindHandlers();
}

TfrmFormaMaestro::~TfrmFormaMaestro() = default;

// ---------------------------------------------------------------- description

void TfrmFormaMaestro::CreateComponents()
{
    DCOMCnction = ui::CreateComponent<components::SDCOMConnection>(this, "DCOMCnction");
    DCOMCnction->SetServerGUID(gStServerGUID);
    DCOMCnction->SetServerName(gStServerName);

    dtsFrm = ui::CreateComponent<db::TDataSource>(this, "dtsFrm");

    QryEmpresas = ui::CreateComponent<components::SClientDataSet>(this, "QryEmpresas");
    QryEmpresas->SetProviderName(QString::fromLatin1(kProveedorEmpresas));
    QryEmpresas->SetCommandText(QString::fromLatin1(kConsultaEmpresas));
    QryEmpresas->SetRemoteServer(DCOMCnction);

    ZDtstLgFrm = ui::CreateComponent<components::TZDatasetLog>(this, "ZDtstLgFrm");
    ZDtstLgFrm->SetDataSource(dtsFrm);

    CreateMenu();
    CreateMenuPanel();
    CreateAuditPanel();
    CreateMainPanel();
    MostrarVista(true);
}

void TfrmFormaMaestro::CreateMenu()
{
    MMnFrm = ui::CreateComponent<ui::TMainMenu>(this, "MMnFrm");
    Archivo1 = MakeItem(this, "Archivo1", QStringLiteral("&Archivo"));
    Imprimir1 = MakeItem(this, "Imprimir1", QStringLiteral("&Imprimir"));
    Imprimir3 = MakeItem(this, "Imprimir3", QStringLiteral("&Vista Preliminar"));
    PrepararPgina1 = MakeItem(this, "PrepararPgina1", QStringLiteral("&Preparar Página..."));
    Archivo1->Add(Imprimir1);
    Archivo1->Add(Imprimir3);
    Archivo1->Add(PrepararPgina1);
    MMnFrm->Add(Archivo1);

    Ver1 = MakeItem(this, "Ver1", QStringLiteral("&Ver"));
    Grilla1 = MakeItem(this, "Grilla1", QStringLiteral("&Grilla"));
    Detalle1 = MakeItem(this, "Detalle1", QStringLiteral("&Detalle"));
    Ver1->Add(Grilla1);
    Ver1->Add(Detalle1);
    MMnFrm->Add(Ver1);
    SetMenu(MMnFrm);
}

void TfrmFormaMaestro::CreateMenuPanel()
{
    PnlMenu = ui::CreateComponent<ui::TPanel>(this, "PnlMenu", this);
    PnlMenu->SetAlign(ui::TAlign::alTop);
    PnlMenu->SetHeight(kMenuHeight);

    // Each control is placed as it gets its panel: one shown without a size is first
    // sized to its contents.
    ZNvgdrFrm = ui::CreateComponent<components::TZNavegador>(this, "ZNvgdrFrm", PnlMenu, {4, 4, 280, kButtonSize});
    ZNvgdrFrm->SetDataSource(dtsFrm);
    ZNvgdrFrm->SetFlat(true);

    int left = 292;
    const auto next = [&left] { return std::exchange(left, left + kButtonSize + 2); };
    using ui::TSpeedButton;
    spbGrilla =
        MakeToolButton<TSpeedButton>(this, "spbGrilla", PnlMenu, next(), TGlyph::Grilla, QStringLiteral("Ver la grilla"));
    spbGrilla->SetGroupIndex(1);
    spbDetalle =
        MakeToolButton<TSpeedButton>(this, "spbDetalle", PnlMenu, next(), TGlyph::Detalle, QStringLiteral("Ver el detalle"));
    spbDetalle->SetGroupIndex(1);
    left += 8;

    DBQbe1 = MakeToolButton<components::TZSDBQbe>(this, "DBQbe1", PnlMenu, next(), TGlyph::Consulta,
                                                  QStringLiteral("Consulta por ejemplo"));
    NotasZorvel =
        MakeToolButton<components::TZNotas>(this, "NotasZorvel", PnlMenu, next(), TGlyph::Notas, QStringLiteral("Notas"));
    NotasZorvel->SetConnection(DCOMCnction);
    spbBitacora = MakeToolButton<TSpeedButton>(this, "spbBitacora", PnlMenu, next(), TGlyph::Bitacora,
                                               QStringLiteral("Cambios de la sesión"));
    left += 8;
    spbReporte =
        MakeToolButton<TSpeedButton>(this, "spbReporte", PnlMenu, next(), TGlyph::Imprimir, QStringLiteral("Imprimir"));
    spbPreview = MakeToolButton<TSpeedButton>(this, "spbPreview", PnlMenu, next(), TGlyph::VistaPrevia,
                                              QStringLiteral("Vista preliminar"));
    left += 16;

    LblEmpresa = MakeCaption(this, "LblEmpresa", PnlMenu, QStringLiteral("Empresa"), {left, 11, 58, 16});
    cmbEmpresa = ui::CreateComponent<components::TZsCmbCodigo>(this, "cmbEmpresa", PnlMenu, {left + 60, 7, 260, 22});
}

void TfrmFormaMaestro::CreateAuditPanel()
{
    pnlAuditor = ui::CreateComponent<ui::TPanel>(this, "pnlAuditor", this);
    pnlAuditor->SetAlign(ui::TAlign::alBottom);
    pnlAuditor->SetHeight(kAuditHeight);
    pnlAuditor->SetBevelOuter(ui::TBevelCut::bvLowered);

    DBEUsuario =
        AuditBox(this, pnlAuditor, "LblUsuario", QStringLiteral("Usuario"), "DBEUsuario", "ACT_USUA", 8, 90, LblUsuario);
    DBEUsuario->SetMaxLength(8);
    DBEFecha = AuditBox(this, pnlAuditor, "LblFecha", QStringLiteral("Fecha"), "DBEFecha", "ACT_HORA", 176, 150, LblFecha);
    DBEOperacion = AuditBox(this, pnlAuditor, "LblOperacion", QStringLiteral("Operación"), "DBEOperacion", "ACT_ESTA", 408,
                            30, LblOperacion);
    for (ui::TDBEdit* box : {DBEUsuario, DBEFecha, DBEOperacion})
        box->SetDataSource(dtsFrm);
}

void TfrmFormaMaestro::CreateMainPanel()
{
    PnlPrincipal = ui::CreateComponent<ui::TPanel>(this, "PnlPrincipal", this);
    PnlPrincipal->SetAlign(ui::TAlign::alClient);
    PnlPrincipal->SetBevelOuter(ui::TBevelCut::bvNone);

    DBGFrm = ui::CreateComponent<components::TZorvelDBgrid>(this, "DBGFrm", PnlPrincipal);
    DBGFrm->SetAlign(ui::TAlign::alClient);
    DBGFrm->SetDataSource(dtsFrm);

    ScBFrm = ui::CreateComponent<ui::TScrollBox>(this, "ScBFrm", PnlPrincipal);
    ScBFrm->SetAlign(ui::TAlign::alClient);
}

void TfrmFormaMaestro::BindHandlers()
{
    rtl::PublishHandlers<TfrmFormaMaestro>({
        {"FormCreate", &TfrmFormaMaestro::FormCreate},
        {"cmbEmpresaChange", &TfrmFormaMaestro::cmbEmpresaChange},
        {"spbGrillaClick", &TfrmFormaMaestro::spbGrillaClick},
        {"spbDetalleClick", &TfrmFormaMaestro::spbDetalleClick},
        {"spbBitacoraClick", &TfrmFormaMaestro::spbBitacoraClick},
        {"DBGFrmDblClick", &TfrmFormaMaestro::DBGFrmDblClick},
    });
    OnCreate = rtl::BindNotify(this, "FormCreate");
    cmbEmpresa->OnChange = rtl::BindNotify(this, "cmbEmpresaChange");
    spbGrilla->OnClick = rtl::BindNotify(this, "spbGrillaClick");
    spbDetalle->OnClick = rtl::BindNotify(this, "spbDetalleClick");
    Grilla1->OnClick = rtl::BindNotify(this, "spbGrillaClick");
    Detalle1->OnClick = rtl::BindNotify(this, "spbDetalleClick");
    spbBitacora->OnClick = rtl::BindNotify(this, "spbBitacoraClick");
    DBGFrm->OnDblClick = rtl::BindNotify(this, "DBGFrmDblClick");
}

// ---------------------------------------------------------------- size

void TfrmFormaMaestro::CambiarTamano(int width, int height) { SetBounds(Left(), Top(), width, height); }

void TfrmFormaMaestro::CambiarAltura(int height) { SetHeight(height); }

// ---------------------------------------------------------------- grid and detail

void TfrmFormaMaestro::MostrarVista(bool detalle)
{
    // The areas, the buttons and the menu checks change together here. A new way to switch views
    // should go through this method, or they will disagree.
    ScBFrm->SetVisible(detalle);
    DBGFrm->SetVisible(!detalle);
    spbDetalle->SetDown(detalle);
    spbGrilla->SetDown(!detalle);
    Detalle1->SetChecked(detalle);
    Grilla1->SetChecked(!detalle);
}

void TfrmFormaMaestro::MostrarGrilla() { MostrarVista(false); }

void TfrmFormaMaestro::MostrarDetalle() { MostrarVista(true); }

// The visibility of the detail area is itself the state; no separate flag has to be kept in step.
bool TfrmFormaMaestro::VistaDetalle() const { return ScBFrm->Visible(); }

void TfrmFormaMaestro::spbGrillaClick(QObject*) { MostrarGrilla(); }

void TfrmFormaMaestro::spbDetalleClick(QObject*) { MostrarDetalle(); }

void TfrmFormaMaestro::DBGFrmDblClick(QObject*) { MostrarDetalle(); }

void TfrmFormaMaestro::spbBitacoraClick(QObject*) { ZDtstLgFrm->Mostrar(); }

// ---------------------------------------------------------------- creation

db::TDataSet* TfrmFormaMaestro::DataSetFrm() const { return dtsFrm->DataSet(); }

void TfrmFormaMaestro::FormCreate(QObject*)
{
    CargarEmpresas();
    // With codes 1 and 2 listed and a login naming 9, the index is 0 and the session's company
    // becomes 1. With an empty list, the index is -1 and the login's own trimmed code is kept.
    const int indice = EmpresaDelLogin();
    const QString empresa = indice >= 0 ? cmbEmpresa->CodigoAt(indice) : rtl::Trim(gStParEmp);
    // The session globals are set before the change event below opens the dataset, so code that
    // runs during the opening already finds them.
    gStCodiUsua = gStParUsu;
    gStPassUsua = gStParPas;
    gStCodiEmpr = empresa;

    db::TDataSet* dataSet = DataSetFrm();
    NotasZorvel->SetDataSet(dataSet);
    NotasZorvel->SetUsuario(gStCodiUsua);
    ZDtstLgFrm->SetUsuario(gStCodiUsua);
    if (indice >= 0) {
        cmbEmpresa->SetItemIndex(indice);
        // Called through the event and not as cmbEmpresaChange, so that a derived form's slot of
        // that name runs. Without any company this step is skipped and the form does not open the
        // dataset here.
        if (cmbEmpresa->OnChange)
            cmbEmpresa->OnChange(cmbEmpresa);
    }
    // The fields are known once the dataset has been open.
    if (dataSet && NotasZorvel->Campo().isEmpty())
        NotasZorvel->SetCampo(CamposLlave(*dataSet));
}

void TfrmFormaMaestro::CargarEmpresas()
{
    cmbEmpresa->Limpiar();
    QryEmpresas->Open();
    // Closes the query on every way out, also when a missing field or a failed read throws.
    const auto close = qScopeGuard([this] { QryEmpresas->Close(); });
    db::TField& codigo = QryEmpresas->FieldByName(QStringLiteral("COD_EMPR"));
    db::TField& nombre = QryEmpresas->FieldByName(QStringLiteral("NOM_EMPR"));
    // The two field references are taken once and read the current record on each pass. Both texts
    // go into one arg call, so a percent sign in a code is not taken for a placeholder. Code 3
    // with the name "Norte " is shown as "3 - Norte".
    for (QryEmpresas->First(); !QryEmpresas->Eof(); QryEmpresas->Next())
        cmbEmpresa->AddItem(QStringLiteral("%1 - %2").arg(codigo.AsString(), rtl::Trim(nombre.AsString())),
                            codigo.AsString());
}

// The selector's index of the login's company; the first company when the login
// names none that is listed; -1 when there is no company at all.
int TfrmFormaMaestro::EmpresaDelLogin() const
{
    const rtl::TStringList& codigos = cmbEmpresa->Codigos();
    if (codigos.Count() == 0)
        return -1;
    const int indice = codigos.IndexOf(rtl::Trim(gStParEmp));
    return indice >= 0 ? indice : 0;
}

// ---------------------------------------------------------------- company

bool TfrmFormaMaestro::HayEmpresa() const { return !cmbEmpresa->Codigo().isEmpty(); }

// Check HayEmpresa first, as cmbEmpresaChange does: with nothing chosen the code is an empty text,
// which is no number.
int TfrmFormaMaestro::CodigoEmpresa() const { return rtl::StrToInt(cmbEmpresa->Codigo()); }

bool TfrmFormaMaestro::SeleccionarEmpresa(int codigo)
{
    // The number is looked up as plain decimal text, so 7 matches the code "7".
    const int indice = cmbEmpresa->Codigos().IndexOf(QString::number(codigo));
    if (indice < 0)
        return false;
    cmbEmpresa->SetItemIndex(indice);
    // The handler runs even if this company was already chosen, which fetches the data again. When
    // a pending edit cannot be saved, its exception passes through to the caller. Before Loaded
    // the event may still be unset; then only the index changes.
    if (cmbEmpresa->OnChange)
        cmbEmpresa->OnChange(cmbEmpresa);
    return true;
}

void TfrmFormaMaestro::cmbEmpresaChange(QObject*)
{
    if (!HayEmpresa())
        return;
    // A pending edit belongs to the company it was made in: it is saved first, and
    // when it cannot be the selector goes back to that company.
    db::TDataSet* dataSet = DataSetFrm();
    try {
        // CheckBrowseMode posts a pending edit, and is meant for an open dataset, hence the Active
        // test.
        if (dataSet && dataSet->Active())
            dataSet->CheckBrowseMode();
    } catch (...) {
        // If index 0 is in force and the user picks index 2, a failed save puts the selector back
        // to 0. Rethrowing skips the lines below, so the tag and the dataset stay with the old
        // company.
        cmbEmpresa->SetItemIndex(empresaActual_);
        throw;
    }
    const int codigo = CodigoEmpresa();
    // Updated only after the save and the code conversion have succeeded, since it is the index
    // that the next failed change returns to.
    empresaActual_ = cmbEmpresa->ItemIndex();
    // Set before the reopening, so that code run while the dataset opens already sees the new
    // company.
    ui::Application().SetTag(codigo);
    ReabrirDatos(codigo);
}

void TfrmFormaMaestro::ReabrirDatos(int codigo)
{
    db::TDataSet* dataSet = DataSetFrm();
    if (!dataSet)
        return;
    // Closed first because the parameter takes effect when the data is fetched again by Open.
    dataSet->Close();
    // Only a client dataset gets the company parameter; another kind is just closed and reopened.
    if (auto* cliente = qobject_cast<db::TClientDataSet*>(dataSet)) {
        // The parameter is created on the first pass if the dataset lacks it; later changes of
        // company find it and only replace its value.
        db::TParam* parametro = cliente->Params().FindParam(QString::fromLatin1(kParametroEmpresa));
        if (!parametro)
            parametro = &cliente->Params().CreateParam(db::ftSmallint, QString::fromLatin1(kParametroEmpresa));
        parametro->SetAsInteger(codigo);
    }
    dataSet->Open();
}

} // namespace forms
