#pragma once
// The module's generic lookup dialog and the routines that run it for a lookup
// button. The dialog lists the rows of an ad-hoc read-only query of the application
// server, lets the user find a row (incremental search, search by value,
// query-by-example) and, on acceptance, takes one value per variable from the
// current row and writes them into the destination fields of the caller's dataset
// while that dataset is edited or inserted.

#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Form.h"
#include "suite/components/ZPField.h"

#include <QPointer>
#include <QString>

namespace db {
class TDataSource;
class TField;
} // namespace db

namespace remote {
class TDispatchConnection;
}

namespace ui {
class TBitBtn;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
} // namespace ui

namespace components {
class SClientDataSet;
class TZNavegador;
class TZSDBQbe;
class TZorvelDBgrid;
class TZsCmbCodigo;
} // namespace components

namespace nmvolpa {

class TCaptura : public ui::TForm {
    Q_OBJECT
public:
    explicit TCaptura(rtl::TComponent* owner);
    ~TCaptura() override;

    // What a lookup loads before the dialog is shown (MostrarCaptura).
    bool BoAbrir() const { return FBoAbrir; }
    void SetBoAbrir(bool abrir) { FBoAbrir = abrir; }
    rtl::TStringList& Valores() { return FValores; }
    rtl::TStringList& Variables() { return FVariables; }
    rtl::TStringList& Destino() { return FDestino; }
    db::TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(db::TDataSet* dataSet) { FDataSet = dataSet; }

    // ---- the description's components
    components::SClientDataSet* CdsTmp = nullptr;
    db::TDataSource* Datos1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    components::TZsCmbCodigo* CmbCampos = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TEdit* edtBusqueda = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TEdit* edtValor = nullptr;
    ui::TSpeedButton* SpeedButton1 = nullptr;
    components::TZorvelDBgrid* DBGrid1 = nullptr;
    components::TZNavegador* ZNavegador1 = nullptr;
    ui::TPanel* Panel2 = nullptr;
    ui::TBitBtn* BitBtnAceptar = nullptr;
    ui::TBitBtn* BitBtn2 = nullptr;
    components::TZSDBQbe* ZSDBQbe1 = nullptr;
    ui::TBitBtn* BitBtn3 = nullptr;
    ui::TPanel* sistemas = nullptr;
    ui::TLabel* LblVersion = nullptr;
    ui::TLabel* LblNmVersion = nullptr;

    // ---- handlers
    void Datos1DataChange(QObject* sender, db::TField* field);
    void FormShow(QObject* sender);
    void CdsTmpAfterOpen(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void CmbCamposClick(QObject* sender);
    void edtBusquedaKeyPress(QObject* sender, QChar& key);
    void edtBusquedaChange(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void BitBtnAceptarClick(QObject* sender);

private:
    void CreateDataAccess();
    void CreateSearchBar();
    void CreateGrid();
    void CreateButtons();
    void CreateVersionPanel();
    void PublishHandlers();
    void BindHandlers();

    void FillSearchFields();
    void RestoreSearch();
    bool AcceptLine(int idx);
    bool IsQueryField(const QString& name) const;
    void TakeLookUpValue();

    bool FBoAbrir = true;
    rtl::TStringList FValores;
    rtl::TStringList FVariables;
    rtl::TStringList FDestino;
    QPointer<db::TDataSet> FDataSet;
};

// ---- the lookup state of this unit; one lookup runs at a time

// The button of the current or last lookup; set by AbrirLupa.
extern QPointer<components::TZPField> gLupa;
// That lookup's titles list (the button's own list, not a copy); set by MostrarCaptura.
extern const rtl::TStringList* gSlTitulos;
// Set when the grid accepts a row by double-click; cleared by every MostrarCaptura.
extern bool gBoDobleClic;
// The last good incremental-search text; kept from lookup to lookup.
extern QString gStUltimaBusqueda;

// Runs one lookup for the button with its settings: true when a row was accepted.
bool AbrirLupa(components::TZPField* Lupa);

// Loads a lookup into the dialog Captura, opens its query without rows so that the
// columns are known, shows it modally and hands the accepted values to `Valores`
// (left as they were when none were gathered). True when the dialog was closed with
// OK or by the grid's double-click acceptance.
bool MostrarCaptura(remote::TDispatchConnection* Conexion, db::TDataSet* DataSet, const rtl::TStringList& Consulta,
                    const rtl::TStringList& Variables, const rtl::TStringList& Destino, rtl::TStringList& Valores,
                    const rtl::TStringList& Titulos, const QString& Titulo);

} // namespace nmvolpa
