#pragma once
// The template report object: holds a template (pages of bands, variables, styles,
// script), the data sets it reads by user name and the value event that answers its
// variables; prepares the pages, shows them in the preview, prints them, exports them
// and opens a simple designer over the template.
//
// A variable's value (VariableValue): a script variable of that name wins; otherwise
// the report variable's declared expression is evaluated (nothing declared: empty),
// a value set by the script with SetVar takes its place, and then the value event
// OnGetValue(name, value) may overwrite it. So the event's answers reach the printed
// texts, and declared values print where nothing answers.

#include "platform/report/LuaScriptBudget.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Template.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class TReportDataSet;
class TExportFilter;
class TReportRun;

struct TPrintOptions {
    QString printer = QStringLiteral("Por defecto");
    int copies = 1;
    // Print asks with the printer dialog (through the message service) first.
    bool showDialog = true;
    int printOnSheet = 0;
};

struct TReportOptions {
    QString name; // the document's title in the outputs; empty: the template's
    QString author;
    QString description;
};

using TGetValueEvent = std::function<void(const QString& varName, rtl::Variant& value)>;

class TReport : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TReport(rtl::TComponent* owner = nullptr);
    ~TReport() override;

    // ---- the template
    // Replaces the template with the file's. A missing file leaves the template and
    // answers false, or raises when asked to; a file that does not read raises.
    bool LoadFromFile(const QString& path, bool exceptionIfNotFound = false);
    void LoadFromText(const QString& xml);
    void SaveToFile(const QString& path) const;
    QString SaveToText() const;
    const TReportTemplate& Template() const { return template_; }
    TReportTemplate& Template() { return template_; }
    void SetTemplate(const TReportTemplate& t) { template_ = t; }
    // The template's variables.
    TReportVariables& Variables() { return template_.variables; }

    // ---- data
    void AddDataSet(TReportDataSet* dataSet);
    void RemoveDataSet(TReportDataSet* dataSet);
    // By user name, letter case ignored; nullptr when the report has none of that name.
    TReportDataSet* FindDataSet(const QString& userName) const;
    std::vector<TReportDataSet*> DataSets() const;

    TGetValueEvent OnGetValue;
    // A variable's value as the printed texts see it (see above). During a run the
    // script's variables count too.
    rtl::Variant VariableValue(const QString& name);

    // ---- running
    // Builds the pages afresh from the data as it stands (clearLastReport false:
    // appends them to the pages already prepared). True when pages came out.
    bool PrepareReport(bool clearLastReport = true);
    // Prepares, then shows the preview window.
    void ShowReport(bool clearLastReport = true);
    // Shows the pages already prepared.
    void ShowPreparedReport();
    // Prints the prepared pages (asks with the printer dialog first when
    // PrintOptions.showDialog); false when the dialog was refused or there are none.
    bool Print();
    // Writes the prepared pages through a filter.
    void Export(TExportFilter& filter, const QString& path);
    // Opens the designer over the template: modal through the message service, else
    // a window of its own that the report owns.
    void DesignReport(bool modal = true, bool mdiChild = false);

    const TPreparedReport& PreparedPages() const { return prepared_; }

    // What the template's script may spend in one preparation.
    TScriptLimits ScriptLimits;
    TPreviewOptions PreviewOptions;
    TPrintOptions PrintOptions;
    TReportOptions ReportOptions;
    // Runs on every template read into the report (a file, a text, the designer's),
    // before the report takes it, for an owner that completes what its files leave out.
    std::function<void(TReportTemplate&)> OnTemplateLoaded;

private:
    friend class TReportRun;
    QString DocumentTitle() const;
    // Runs the window modally through the message service, or shows it modeless.
    void ShowWindow(std::unique_ptr<QDialog> window, bool modal);

    TReportTemplate template_;
    std::vector<QPointer<TReportDataSet>> dataSets_;
    TPreparedReport prepared_;
    TReportRun* run_ = nullptr; // the run in progress, for VariableValue
    QPointer<QWidget> modeless_;
};

} // namespace report
