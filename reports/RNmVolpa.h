#pragma once
// The form-based report of the work-group list: one detail band per work group of the
// data module's QryVolpa, with the group's code, name, rotation settings, head-count
// limits and take-rest flag, and a table of all 32 rotation steps, filled or not.
//
// Its texts are bound to DtmNmVolpa's QryVolpa, so the data module must exist before
// the report is made. The module creates it at load and frees it at unload; nothing in
// between runs it.

#include "reports/QRControls.h"
#include "reports/UGNREP50.h"

#include <array>

namespace nmvolpa {

struct StepNames;

class TRptNmVolpa : public TFrmFormaReporte50 {
    Q_OBJECT
public:
    explicit TRptNmVolpa(rtl::TComponent* owner);
    ~TRptNmVolpa() override;

    // The controls of one step row.
    struct StepRow {
        report::TQRLabel* number = nullptr;
        report::TQRDBText* shift = nullptr;
        report::TQRDBText* name = nullptr;
        report::TQRDBText* duration = nullptr;
        report::TQRDBText* rest = nullptr;
    };
    const StepRow& Step(int step) const; // 1 to 32

    // ---- the detail band's own controls, line by line
    report::TQRLabel* QRLblGrupo = nullptr;
    report::TQRDBText* QRDBTxtCOD_GRUT = nullptr;
    report::TQRDBText* QRDBTxtNOM_GRUT = nullptr;
    report::TQRLabel* QRLblTipoRotacion = nullptr;
    report::TQRLabel* QRLblTipRota = nullptr;
    report::TQRLabel* QRLblNumEmpleados = nullptr;
    report::TQRLabel* QRLblDiaRotacion = nullptr;
    report::TQRDBText* QRDBTxtDIA_ROTT = nullptr;
    report::TQRLabel* QRLblMinimo = nullptr;
    report::TQRDBText* QRDBTxtMIN_EMPL = nullptr;
    report::TQRLabel* QRLblMaximo = nullptr;
    report::TQRDBText* QRDBTxtMAX_EMPL = nullptr;
    report::TQRLabel* QRLblTomarDescanso = nullptr;
    report::TQRLabel* QRLblTomDeem = nullptr;
    report::TQRLabel* QRLblTurno = nullptr;
    report::TQRLabel* QRLblCodigoTurno = nullptr;
    report::TQRLabel* QRLblNombre = nullptr;
    report::TQRLabel* QRLblDuracion = nullptr;
    report::TQRLabel* QRLblDescanso = nullptr;

    // ---- handlers
    // Binds the report to QryVolpa, runs the base form's creation, sets the title and
    // clears the description line.
    void FormCreate(QObject* sender) override;
    // The captions of the rotation type and the take-rest flag of the current row.
    void DetailBand1BeforePrint(QObject* sender, bool& printBand);

private:
    void ArrangePageHeader();
    void CreateGroupLines();
    void CreateStepHeadings();
    void CreateStepRow(const StepNames& step);
    report::TQRLabel* Label(const QString& name, const QString& caption, const qr::Box& box, unsigned style,
                            ui::TAlignment alignment = ui::TAlignment::taLeftJustify);
    // A value of the current row, named after its field.
    report::TQRDBText* Value(const char* field, const qr::Box& box,
                             ui::TAlignment alignment = ui::TAlignment::taLeftJustify);
    QString RowText(const char* field) const;

    std::array<StepRow, 32> steps_{};
};

} // namespace nmvolpa
