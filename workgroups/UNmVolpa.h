#pragma once
// The module's main form: the maintenance screen of the current company's work groups
// over the master form's frame. It lays out a work group (group fields, rotation
// settings and the 32 rotation steps on four tabs), keeps the detail boxes in step
// with the record being edited, sets up the shift lookups and, at each company change,
// links the step labels to the field information.

#include "platform/rtl/Variant.h"
#include "platform/ui/Events.h"
#include "suite/forms/UgnNorma.h"

#include <QString>
#include <array>

namespace db {
class TField;
}

namespace ui {
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
} // namespace ui

namespace report {
class TReport;
}

namespace components {
class SClientDataSet;
class TZInfoAyuda;
class TZNotas;
class TZPField;
} // namespace components

namespace nmvolpa {

struct StepNames;

class TFrmNmVolpa : public forms::TfrmFormaMaestro {
    Q_OBJECT
public:
    explicit TFrmNmVolpa(rtl::TComponent* owner);
    ~TFrmNmVolpa() override;

    // The current user code: gStCodiUsua at the moment of the read.
    QString CodiUsua() const;
    // The program name: gStNombProg at the moment of the read.
    QString NombProg() const;

    // Lets the group code be typed (true) or not, with the colours that say so, in
    // the code box and the grid's first column.
    void ActivarCodigo(bool pBoActivar);
    // Sets the button up for a lookup of the current company's shifts into the field
    // `PStCampo` of the work-group dataset and runs it.
    void LupaTurnos(components::TZPField* pLupa, const QString& PStCampo);

    // The controls of one rotation step.
    struct StepControls {
        ui::TLabel* label = nullptr;
        ui::TDBEdit* shiftBox = nullptr;
        ui::TDBEdit* nameBox = nullptr;
        components::TZPField* lookupButton = nullptr;
        ui::TDBEdit* durationBox = nullptr;
        ui::TDBEdit* restBox = nullptr;
    };
    const StepControls& Step(int step) const; // 1 to 32

    // The design menu item that the report commands look at; nothing in the module
    // assigns it. The setter is the way in for whoever offers design mode (a suite
    // tool, the tests); a ticked item turns the preview commands into the designer.
    ui::TMenuItem* DesignFRX1() const { return FDesignFRX1; }
    void SetDesignFRX1(ui::TMenuItem* item) { FDesignFRX1 = item; }

    // The template file that design mode loads when its folder and the file exist:
    // the environment variable ZV_NMVOLPA_DESIGN_TEMPLATE when set, else the module's
    // fixed path "C:\Zorvel\Pemb\Nm\fnt\GNmVolpa\CNmVolpa\RptNmVolpa.fr3".
    static QString DesignTemplatePath();

    // ---- the detail area, in keyboard order
    ui::TLabel* LblCOD_GRUT = nullptr;
    ui::TDBEdit* DBEdtCOD_GRUT = nullptr;
    components::TZNotas* ZNotas1 = nullptr;
    ui::TLabel* LblNOM_GRUT = nullptr;
    ui::TDBEdit* DBEdtNOM_GRUT = nullptr;
    ui::TGroupBox* GBNUMEMPL = nullptr;
    ui::TLabel* LblMIN_EMPL = nullptr;
    ui::TDBEdit* DBEdtMIN_EMPL = nullptr;
    ui::TLabel* LblMAX_EMPL = nullptr;
    ui::TDBEdit* DBEdtMAX_EMPL = nullptr;
    ui::TDBRadioGroup* DBRGTIP_ROTT = nullptr;
    ui::TDBCheckBox* DBChkTomRoem = nullptr;
    ui::TPageControl* pgc1 = nullptr;
    std::array<ui::TTabSheet*, 4> ts{}; // ts1 to ts4
    ui::TPanel* PnlDia_Rot = nullptr;
    ui::TLabel* LblDIA_ROTT = nullptr;
    ui::TDBEdit* DBEdtDIA_ROTT = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;
    ui::TDBCheckBox* DBCheckBox1 = nullptr;
    ui::TLabel* LblDIA_DESC = nullptr;
    ui::TDBEdit* DBEdtDIA_DESC = nullptr;
    ui::TLabel* LblINT_HORA = nullptr;
    ui::TDBEdit* DBEdit1 = nullptr;

    // ---- non-visual components of this form
    components::SClientDataSet* qryError = nullptr;
    components::SClientDataSet* QryGnUempr = nullptr;
    components::TZInfoAyuda* ZInfoAyuda1 = nullptr;

    // ---- handlers; besides these, the press handler of each lookup button is
    // published under its name in the step table ("ZPFldTUR_ROT1Click" ...).
    void FormCreate(QObject* sender) override;
    void cmbEmpresaChange(QObject* sender) override;
    void DBRGTIP_ROTTChange(QObject* sender);
    void DBCheckBox1Click(QObject* sender);
    void DBEdtDIA_DESCKeyUp(QObject* sender, int& key, ui::TShiftState shift);
    void dtsFrmStateChange(QObject* sender);
    void BitBtnReporte(QObject* sender);

private:
    void ConfigureInherited();
    void ConfigureGrid();
    void CreateDetail();
    void CreateGroupFields();
    void CreateRotationFields();
    void CreateSteps();
    void CreateStepRow(const StepNames& names, int row);
    void OrderFirstTab();
    void CreateNonVisual();
    void PublishHandlers();
    void BindHandlers();
    // The shift name of the shown record's step whose shift field is given.
    QString NombreDelTurno(const QString& shiftField) const;

    db::TField& WorkGroupField(const char* name) const;
    void LookupPressed(QObject* sender, const QString& field);
    void EnlazarEtiquetas(const rtl::Variant& entradas);
    void DesignReport(report::TReport& report);

    std::array<StepControls, 32> steps_{};
    ui::TMenuItem* FDesignFRX1 = nullptr;
};

} // namespace nmvolpa
