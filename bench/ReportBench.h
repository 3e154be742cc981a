#pragma once
// What the report benchmarks share: work groups with every step filled, the shifts
// they name and a company with its logo, written straight into the file; and the
// report of the data module prepared and written as PDF.

#include "WorkGroupBench.h"

#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "suite/appserver/Logo.h"
#include "suite/components/SClientDataSet.h"
#include "suite/forms/DtmGnLibre.h"
#include "workgroups/Steps.h"

#include <QStringList>
#include <QVariant>

namespace wgbench {

inline constexpr int kReportShifts = 12;

inline void SeedReport(World& world, int groups)
{
    world.Seed([groups](QSqlQuery& q) {
        q.prepare(QStringLiteral("INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, BMP_REPO) "
                                 "VALUES (1, 'ZV', 'Compañía de prueba', '900.000.001-1', 'Colombia', ?)"));
        q.addBindValue(appserver::DemoLogoPng(120, 48, 0xFF1F4E79u, 0xFFF2C200u));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        SeedShifts(q, kReportShifts, QStringLiteral("Turno %1"));
        SeedWorkGroups(q, groups, kReportShifts);
    });
}

// The company row the report's header reads.
inline void OpenCompany(nmvolpa::TDtmNmVolpa& dm) { forms::DtmGnLibre().ReConsultar(*dm.QryGnEmpre, {rtl::Variant(1)}); }

struct ReportRun {
    long prepareCalls = 0;
    int pages = 0;
};

// Opens the groups, prepares the report and writes it to `path`.
inline ReportRun ReportToPdf(nmvolpa::TDtmNmVolpa& dm, const QString& path)
{
    dm.QryVolpa->Close();
    dm.QryVolpa->Open();
    ReportRun run;
    const long before = World::Get().Calls();
    dm.frxRptNmVolpa->PrepareReport(true);
    run.prepareCalls = World::Get().Calls() - before;
    run.pages = dm.frxRptNmVolpa->PreparedPages().PageCount();
    report::TPdfExport pdf;
    pdf.ShowProgress = false;
    pdf.ExportTo(dm.frxRptNmVolpa->PreparedPages(), path);
    return run;
}

} // namespace wgbench
