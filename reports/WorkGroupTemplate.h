#pragma once
// The template of the work-group list as the module ships it: the XML file
// reports/RptNmVolpa.fr3, compiled in as a resource. The file holds the step table with
// one row, step 1's; the data module's report starts from the template with that row
// repeated for every rotation step of the step table.

#include "platform/report/Template.h"

namespace nmvolpa {

// The resource path of the template file.
inline constexpr const char* kWorkGroupTemplatePath = ":/reports/RptNmVolpa.fr3";
// The master band that holds the step table.
inline constexpr const char* kWorkGroupBand = "mdtNmVolpa";

// The resource's template with its step row repeated for steps 1 to 32.
report::TReportTemplate WorkGroupTemplate();

// Repeats step 1's row of `band` (its elements named "Paso1...") for every later step,
// one row height further down each time. A copy takes the step's field names in place
// of step 1's, the step's number where the row prints the number 1 alone, and a name
// with the step's number ("Paso12Codigo"). A band without that row stays as it is, and
// so does a cell the band already has.
void RepeatStepRow(report::TTemplateBand& band);
// The step rows of the work-group band of any template, one the module made, the
// project's file (one row) or the designer's (all rows), made complete.
void CompleteStepRows(report::TReportTemplate& t);

} // namespace nmvolpa
