/*
 * Holds one template, a list of data sets and one set of prepared pages. PrepareReport runs the
 * template over the data through a TReportRun and stores the outcome in prepared_.
 * ShowPreparedReport, Print and Export work on those stored pages without preparing again, so a
 * caller prepares first. ShowWindow serves both the preview and the designer.
 */
#include "platform/report/Report.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/PrintTarget.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Printer.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

TReport::TReport(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// A modeless designer keeps a reference to this report, so the window must go first. The pointer
// is null when the window has already closed, and deleting null does nothing.
TReport::~TReport() { delete modeless_.data(); }

// ---- the template

bool TReport::LoadFromFile(const QString& path, bool exceptionIfNotFound)
{
    QFile file(path);
    if (!file.exists()) {
        if (exceptionIfNotFound)
            throw EReportError(QStringLiteral("No se encontró el archivo del informe %1").arg(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("No se pudo leer el archivo del informe %1").arg(path));
    LoadFromText(QString::fromUtf8(file.readAll()));
    return true;
}

void TReport::LoadFromText(const QString& xml)
{
    // Parsed and completed in a local, so when the parser or OnTemplateLoaded throws, the report
    // still has its former template.
    TReportTemplate loaded = TReportTemplate::FromXml(xml);
    if (OnTemplateLoaded)
        OnTemplateLoaded(loaded);
    template_ = std::move(loaded);
}

void TReport::SaveToFile(const QString& path) const { WriteExportFile(path, SaveToText().toUtf8()); }

QString TReport::SaveToText() const { return template_.ToXml(); }

// ---- data

void TReport::AddDataSet(TReportDataSet* dataSet)
{
    // Null and a data set already listed are ignored, so a repeated call adds no second entry.
    if (dataSet && std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.emplace_back(dataSet);
}

void TReport::RemoveDataSet(TReportDataSet* dataSet)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

TReportDataSet* TReport::FindDataSet(const QString& userName) const
{
    // An entry turns null when its data set is destroyed and is passed over. When two share a user
    // name, the one added first is found.
    for (const QPointer<TReportDataSet>& dataSet : dataSets_)
        if (dataSet && dataSet->UserName().compare(userName, Qt::CaseInsensitive) == 0)
            return dataSet;
    return nullptr;
}

std::vector<TReportDataSet*> TReport::DataSets() const
{
    std::vector<TReportDataSet*> live;
    for (const QPointer<TReportDataSet>& dataSet : dataSets_)
        if (dataSet)
            live.push_back(dataSet);
    return live;
}

rtl::Variant TReport::VariableValue(const QString& name)
{
    // While pages are being built the question goes to that run, which holds the script's current
    // variables. Otherwise a temporary run answers and is dropped.
    if (run_)
        return run_->Variable(name);
    TReportRun run(*this, false);
    return run.Variable(name);
}

// ---- running

QString TReport::DocumentTitle() const { return ReportOptions.name.isEmpty() ? template_.name : ReportOptions.name; }

bool TReport::PrepareReport(bool clearLastReport)
{
    TReportRun run(*this, true);
    // run_ points at a local object, so it must be cleared both on the normal path and when
    // Prepare throws. A pointer left behind would send the next VariableValue to a dead run.
    run_ = &run;
    TPreparedReport pages;
    try {
        pages = run.Prepare();
    } catch (...) {
        run_ = nullptr;
        throw;
    }
    run_ = nullptr;
    // Copied out first because pages is moved from below. After an append the whole set carries
    // the time of the latest run.
    const QDateTime preparedAt = pages.PreparedAt;
    if (clearLastReport)
        prepared_ = std::move(pages);
    else
        prepared_.Append(std::move(pages));
    prepared_.Title = DocumentTitle();
    prepared_.PreparedAt = preparedAt;
    return !prepared_.IsEmpty();
}

void TReport::ShowReport(bool clearLastReport)
{
    PrepareReport(clearLastReport);
    ShowPreparedReport();
}

void TReport::ShowPreparedReport()
{
    auto window = std::make_unique<TPreviewWindow>(prepared_, PreviewOptions);
    // What prints is what the preview shows, edits and page set-up included.
    window->OnPrint = [this](const TPreparedReport& pages) {
        // Stored before printing because Print reads prepared_. A later Print or Export therefore
        // gets the edited pages too.
        prepared_ = pages;
        Print();
    };
    ShowWindow(std::move(window), PreviewOptions.modal);
}

void TReport::ShowWindow(std::unique_ptr<QDialog> window, bool modal)
{
    // A modal window is destroyed on return, when the unique_ptr goes out of scope.
    if (modal) {
        ui::MessageService().ExecDialog(*window);
        return;
    }
    // One modeless window at a time: a new one takes the place of the last.
    delete modeless_.data();
    // From here the window frees itself when it is closed, which also clears this guarded pointer,
    // so the later deletes never reach a window that is gone.
    modeless_ = window.get();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window.release()->show();
}

bool TReport::Print()
{
    if (prepared_.IsEmpty())
        return false;
    if (PrintOptions.showDialog) {
        // The dialog works on the application's shared printer object, so the user's choices are
        // set there.
        QPrintDialog dialog(&ui::Printer());
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        if (ui::MessageService().ExecDialog(dialog) != ui::mrOk)
            return false;
    }
    PrintTarget().Print(prepared_, DocumentTitle(), PrintOptions.copies);
    return true;
}

void TReport::Export(TExportFilter& filter, const QString& path) { filter.Export(prepared_, path); }

void TReport::DesignReport(bool modal, bool) { ShowWindow(std::make_unique<TDesignerWindow>(*this), modal); }

} // namespace report
