#pragma once
// The work-group data module: the work-group dataset with its 145 fields, the shift
// look-up and the company dataset, with the record stamps, the posting rules, the
// calculated shift names and the check of every shift code written into a step; and
// the work-group report with its data sets, designer settings and PDF export, whose
// template comes from the module's resource (reports/WorkGroupTemplate.h).
//
// The datasets reach the application server through the main form's connection,
// which exists only once the main form has been created: the main form hands it over
// with SetRemoteServer before any dataset opens.

#include "platform/ui/DataModule.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <array>
#include <functional>

namespace db {
class TField;
class TSmallintField;
class TStringField;
class TDateTimeField;
} // namespace db

namespace ui {
class TPrinterSetupDialog;
}

namespace report {
class TPdfExport;
class TReport;
class TReportDataSet;
class TReportDesigner;
} // namespace report

namespace components {
class SClientDataSet;
class SDCOMConnection;
} // namespace components

namespace nmvolpa {

struct StepNames;

class TDtmNmVolpa : public ui::TDataModule {
    Q_OBJECT
public:
    explicit TDtmNmVolpa(rtl::TComponent* owner);
    ~TDtmNmVolpa() override;

    // Makes `connection` the remote server of every dataset of the module.
    void SetRemoteServer(components::SDCOMConnection* connection);

    // The current user code as the stamps read it: the main form's CodiUsua. Until a
    // source is set (or with an empty one) the login global gStCodiUsua is read.
    using TCodiUsuaSource = std::function<QString()>;
    void SetCodiUsuaSource(TCodiUsuaSource source);

    // ---- components, in description order
    components::SClientDataSet* QryVolpa = nullptr;
    components::SClientDataSet* QryTurno = nullptr;
    ui::TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    components::SClientDataSet* QryGnEmpre = nullptr;
    report::TReport* frxRptNmVolpa = nullptr;
    report::TReportDesigner* frxDesigner1 = nullptr;
    report::TPdfExport* frxPDFExport1 = nullptr;
    report::TReportDataSet* frxDBGnEmpre = nullptr;
    report::TReportDataSet* frxDBNmVolpa = nullptr;
    report::TReportDataSet* frxDBNmTurno = nullptr;

    // ---- the fields the rules work on; every other field of QryVolpa is the
    // component "QryVolpa" + field name, or QryVolpa->FieldByName.
    db::TSmallintField* QryVolpaCOD_EMPR = nullptr;
    db::TStringField* QryVolpaACT_USUA = nullptr;
    db::TDateTimeField* QryVolpaACT_HORA = nullptr;
    db::TStringField* QryVolpaACT_ESTA = nullptr;
    db::TSmallintField* QryVolpaCOD_GRUT = nullptr;
    db::TStringField* QryVolpaTIP_ROTT = nullptr;
    db::TSmallintField* QryVolpaDIA_ROTT = nullptr;
    db::TStringField* QryVolpaROT_DESC = nullptr;
    db::TStringField* QryVolpaDtfNmbEmpresa = nullptr;

    db::TSmallintField* QryTurnoCOD_EMPR = nullptr;
    db::TSmallintField* QryTurnoCOD_TURN = nullptr;
    db::TStringField* QryTurnoNOM_TURN = nullptr;

    // The fields of rotation step `step` (1 to 32).
    db::TSmallintField& ShiftField(int step) const;
    db::TSmallintField& DurationField(int step) const;
    db::TSmallintField& RestField(int step) const;
    db::TStringField& NameField(int step) const;

    // ---- handlers; besides these, the change handler of each shift field is
    // published under its name in the step table ("QryVolpaTUR_ROT1Change" ...).
    // Record stamps and posting rules.
    void QryVolpaNewRecord(QObject* sender);
    void QryVolpaAfterEdit(QObject* sender);
    void QryVolpaROT_DESCValidate(QObject* sender);
    void QryVolpaBeforePost(QObject* sender);
    // The 32 shift names of the record being calculated.
    void QryVolpaCalcFields(QObject* sender);
    // The report's value event: answers the company code, the user code, the program
    // name, the title and the subtitle, whatever the letter case of the name asked and
    // the blanks around it; any other name keeps the value the report passed.
    void frxRptNmVolpaGetValue(const QString& VarName, rtl::Variant& Value);

private:
    struct StepFields {
        db::TSmallintField* shift = nullptr;
        db::TSmallintField* duration = nullptr;
        db::TSmallintField* rest = nullptr;
        db::TStringField* name = nullptr;
    };

    void CreateWorkGroups();
    void CreateWorkGroupFields();
    void CreateWorkGroupDefinitions();
    void PublishHandlers();
    void BindWorkGroupEvents();
    void CreateShiftLookup();
    void CreateCompany();
    void CreateReport();
    void CreateDesigner();
    void CreatePdfExport();
    void CreateReportDataSets();
    template <typename T>
    T* OwnField(const char* objectName) const;
    const StepFields& Step(int step) const;

    // The name of one shift of the current company; null for a null code or a code
    // without a name.
    rtl::Variant NombreTurno(const rtl::Variant& code);
    // Clears a shift code without a name and says so.
    void ValidarTurno(db::TField& field);
    void Stamp(const char* operation);
    QString CodiUsua() const;

    std::array<StepFields, 32> steps_{};
    TCodiUsuaSource codiUsua_;
};

} // namespace nmvolpa
