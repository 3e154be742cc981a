#pragma once
// The master form of the suite: every maintenance screen derives from it. It holds the
// grid and the detail area in one place with a switch between them, the menu panel
// (navigator, query-by-example, notes, change log, print and preview), the audit
// panel with the record's stamps, the company selector and the connection to the
// application server. Its handlers are published and bound by name; a derived form
// takes over the creation and company-change handlers by overriding them, and calls
// the master's handler itself.

#include "platform/ui/Form.h"

#include <QString>

namespace db {
class TDataSet;
class TDataSource;
} // namespace db

namespace ui {
class TDBEdit;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TScrollBox;
class TSpeedButton;
} // namespace ui

namespace components {
class SClientDataSet;
class SDCOMConnection;
class TZDatasetLog;
class TZNavegador;
class TZNotas;
class TZorvelDBgrid;
class TZSDBQbe;
class TZsCmbCodigo;
} // namespace components

namespace forms {

class TfrmFormaMaestro : public ui::TForm {
    Q_OBJECT
public:
    explicit TfrmFormaMaestro(rtl::TComponent* owner);
    ~TfrmFormaMaestro() override;

    // The host fits the embedded form into its frame (pixels).
    void CambiarTamano(int width, int height);
    void CambiarAltura(int height);

    // Grid or detail area: one of them fills the main panel.
    void MostrarGrilla();
    void MostrarDetalle();
    bool VistaDetalle() const;

    // The code of the company chosen in the selector; the application object's tag
    // holds it once the change handler has run.
    bool HayEmpresa() const;
    int CodigoEmpresa() const;
    // Chooses a company of the selector by code and runs the change handler as a
    // choice of the user does; false when the selector does not list it.
    bool SeleccionarEmpresa(int codigo);

    // The components of the frame, by their names.
    components::SDCOMConnection* DCOMCnction = nullptr;
    db::TDataSource* dtsFrm = nullptr;
    components::SClientDataSet* QryEmpresas = nullptr;
    components::TZDatasetLog* ZDtstLgFrm = nullptr;

    ui::TMainMenu* MMnFrm = nullptr;
    ui::TMenuItem* Archivo1 = nullptr;
    ui::TMenuItem* Imprimir1 = nullptr;
    ui::TMenuItem* Imprimir3 = nullptr;
    ui::TMenuItem* PrepararPgina1 = nullptr;
    ui::TMenuItem* Ver1 = nullptr;
    ui::TMenuItem* Grilla1 = nullptr;
    ui::TMenuItem* Detalle1 = nullptr;

    ui::TPanel* PnlMenu = nullptr;
    components::TZNavegador* ZNvgdrFrm = nullptr;
    ui::TSpeedButton* spbGrilla = nullptr;
    ui::TSpeedButton* spbDetalle = nullptr;
    components::TZSDBQbe* DBQbe1 = nullptr;
    components::TZNotas* NotasZorvel = nullptr;
    ui::TSpeedButton* spbBitacora = nullptr;
    ui::TSpeedButton* spbReporte = nullptr;
    ui::TSpeedButton* spbPreview = nullptr;
    ui::TLabel* LblEmpresa = nullptr;
    components::TZsCmbCodigo* cmbEmpresa = nullptr;

    ui::TPanel* pnlAuditor = nullptr;
    ui::TLabel* LblUsuario = nullptr;
    ui::TDBEdit* DBEUsuario = nullptr;
    ui::TLabel* LblFecha = nullptr;
    ui::TDBEdit* DBEFecha = nullptr;
    ui::TLabel* LblOperacion = nullptr;
    ui::TDBEdit* DBEOperacion = nullptr;

    ui::TPanel* PnlPrincipal = nullptr;
    components::TZorvelDBgrid* DBGFrm = nullptr;
    ui::TScrollBox* ScBFrm = nullptr;

    // ---- handlers
    // Lists the companies, takes the company of the login, sets the session's user
    // and company and opens the work-group dataset of that company.
    virtual void FormCreate(QObject* sender);
    // Makes the chosen company current (the application object's tag) and fetches
    // the dataset of dtsFrm again, narrowed to it.
    virtual void cmbEmpresaChange(QObject* sender);
    void spbGrillaClick(QObject* sender);
    void spbDetalleClick(QObject* sender);
    void spbBitacoraClick(QObject* sender);
    void DBGFrmDblClick(QObject* sender);

protected:
    // The dataset that the frame maintains: the data source's.
    db::TDataSet* DataSetFrm() const;

private:
    void CreateComponents();
    void CreateMenu();
    void CreateMenuPanel();
    void CreateAuditPanel();
    void CreateMainPanel();
    void BindHandlers();

    void CargarEmpresas();
    int EmpresaDelLogin() const;
    void ReabrirDatos(int codigo);
    void MostrarVista(bool detalle);

    int empresaActual_ = -1; // the selector's index of the company in force
};

} // namespace forms
