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
        q.prepare(QStringLiteral("INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (1, ?, ?)"));
        for (int code = 1; code <= kReportShifts; ++code) {
            q.addBindValue(code);
            q.addBindValue(QStringLiteral("Turno %1").arg(code));
            q.exec();
        }
        QStringList columns{"COD_EMPR", "COD_GRUT", "NOM_GRUT", "TIP_ROTT", "DIA_ROTT", "TOM_DEEM", "ROT_DESC",
                            "MIN_EMPL", "MAX_EMPL", "DIA_DESC", "INT_HORA", "ACT_USUA", "ACT_HORA", "ACT_ESTA"};
        for (const nmvolpa::StepNames& s : nmvolpa::kSteps)
            columns << QString::fromLatin1(s.shiftField) << QString::fromLatin1(s.durationField) << QString::fromLatin1(s.restField);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO NM_VOLPA (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')));
        for (int group = 1; group <= groups; ++group) {
            for (const QVariant& v : {QVariant(1), QVariant(group), QVariant(QStringLiteral("Grupo de trabajo %1").arg(group)),
                                      QVariant("S"), QVariant(3), QVariant("N"), QVariant("N"), QVariant(1), QVariant(10),
                                      QVariant(5), QVariant(8.5), QVariant("ADMIN"), QVariant("2024-05-06 07:08:09.000"),
                                      QVariant("A")})
                q.addBindValue(v);
            for (int step = 0; step < nmvolpa::kStepCount; ++step) {
                q.addBindValue((group + step) % kReportShifts + 1);
                q.addBindValue(5);
                q.addBindValue(2);
            }
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        }
    });
}

// The company row the report's header reads.
inline void OpenCompany(nmvolpa::TDtmNmVolpa& dm)
{
    forms::DtmGnLibre().ReConsultar(*dm.QryGnEmpre, {rtl::Variant(1)});
}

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
