#pragma once
// The common frame of the suite's list reports: a form that is never shown and only
// carries one report component with a fixed page layout. The page header shows the
// company's logo, name and tax number, the report title, a description line and the
// page, date and time; the column header the captions of the three audit columns; the
// detail band those columns; the summary the number of detail records; the page footer
// fixed captions. A derived report adds its own controls to the detail band, binds the
// report to its dataset and sets the title.
//
// Creating a form of this class hands the report's orientation and copy count to the
// process's printer object; freeing it gives the printer nothing back.

#include "platform/ui/Form.h"

namespace components {
class SClientDataSet;
}

namespace ui {
class TPrinterSetupDialog;
}

namespace report {
class TQRBand;
class TQRCSVFilter;
class TQRDBImage;
class TQRDBText;
class TQRHTMLFilter;
class TQRLabel;
class TQRShape;
class TQRSysData;
class TQRTextFilter;
class TQuickRep;
} // namespace report

namespace nmvolpa {

class TFrmFormaReporte50 : public ui::TForm {
    Q_OBJECT
public:
    explicit TFrmFormaReporte50(rtl::TComponent* owner);
    ~TFrmFormaReporte50() override;

    // ---- components, in description order
    report::TQuickRep* QCKReporte = nullptr;
    components::SClientDataSet* QryEmpresa = nullptr;
    components::SClientDataSet* QryTemp = nullptr;
    report::TQRBand* DetailBand1 = nullptr;
    report::TQRDBText* QRDBTxtACT_USUA = nullptr;
    report::TQRDBText* QRDBTxtACT_HORA = nullptr;
    report::TQRDBText* QRDBTxtACT_ESTA = nullptr;
    report::TQRBand* ColumnHeaderBand1 = nullptr;
    report::TQRLabel* QRLblACT_USUA = nullptr;
    report::TQRLabel* QRLblACT_HORA = nullptr;
    report::TQRLabel* QRLblACT_ESTA = nullptr;
    report::TQRBand* PageFooterBand1 = nullptr;
    report::TQRLabel* QRLblZorvel = nullptr;
    report::TQRLabel* QRLblNomProg = nullptr;
    report::TQRLabel* QRLblUsuario = nullptr;
    report::TQRLabel* QRLblNomUsua = nullptr;
    report::TQRLabel* QRLblFFecha = nullptr;
    report::TQRLabel* QRLblForFecha = nullptr;
    report::TQRBand* PageHeaderBand1 = nullptr;
    report::TQRSysData* QRSysDatReportTitle = nullptr;
    report::TQRLabel* QRLblNIT = nullptr;
    report::TQRLabel* QRLblDescripcion = nullptr;
    report::TQRDBText* QRDBTxtNOM_EMPR = nullptr;
    report::TQRDBText* QRDBTxtNIT_EMPR = nullptr;
    report::TQRDBImage* QRDBImgBMP_REPO = nullptr;
    report::TQRSysData* QRSysDatPagina = nullptr;
    report::TQRLabel* QRLblPagina = nullptr;
    report::TQRLabel* QRLblFecha = nullptr;
    report::TQRLabel* QRLblHora = nullptr;
    report::TQRSysData* QRSysDatHora = nullptr;
    report::TQRSysData* QRSysDatFecha = nullptr;
    report::TQRShape* QRShpLineaSuperior = nullptr;
    report::TQRShape* QRShpLineaInferior = nullptr;
    ui::TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    report::TQRLabel* QRHalvorin = nullptr;
    report::TQRBand* SummaryBand1 = nullptr;
    report::TQRLabel* QRLblRegistros = nullptr;
    report::TQRSysData* QRSysDatRegistros = nullptr;
    report::TQRTextFilter* QRTextFilter1 = nullptr;
    report::TQRHTMLFilter* QRHTMLFilter1 = nullptr;
    report::TQRCSVFilter* QRCSVFilter1 = nullptr;

    // ---- handlers
    // The printer object takes the report's page orientation and copy count; a
    // derived report takes creation over by overriding this and calls it itself.
    virtual void FormCreate(QObject* sender);
    // Lets every run of the report go on.
    void QCKReporteBeforePrint(QObject* sender, bool& printReport);

private:
    void CreateReport();
    void CreateDatasets();
    void CreateDetail();
    void CreateColumnHeader();
    void CreatePageFooter();
    void CreatePageHeader();
    void CreateRules();
    void CreateSummary();
    void CreateFilters();
    void BindHandlers();
};

} // namespace nmvolpa
