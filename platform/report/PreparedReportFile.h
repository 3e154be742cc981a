#pragma once
// The platform's own file of a prepared report (extension "zvp"): its pages exactly as
// prepared, so a saved report opens later, elsewhere, without its data.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFileDialog.h"

namespace report {

// "Informe preparado" (*.zvp)
TFileType PreparedReportFileType();

// Raises EReportError when the file cannot be written.
void SavePreparedReport(const TPreparedReport& report, const QString& path);
// Raises EReportError when the file cannot be read or is not a prepared report.
TPreparedReport LoadPreparedReport(const QString& path);

} // namespace report
