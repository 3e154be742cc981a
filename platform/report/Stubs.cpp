// Placeholders while the layer is being written.
#include "platform/report/Expression.h"
#include "platform/report/LayoutEngine.h"
#include "platform/report/LuaScript.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintTarget.h"
#include "platform/report/QRCSVFilter.h"
#include "platform/report/QRDBImage.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRHTMLFilter.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QRShape.h"
#include "platform/report/QRSysData.h"
#include "platform/report/QRTextFilter.h"
#include "platform/report/QRBand.h"
#include "platform/report/QuickRep.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportError.h"
#include "platform/report/Template.h"

#include <QPlainTextEdit>
#include <QLabel>

namespace report {

namespace {
// Being noreturn, it can stand as the whole body of a function that returns a value, as in
// ExportTo below.
[[noreturn]] void NotYet() { throw EReportError(QStringLiteral("Función del informe no disponible todavía")); }
} // namespace

TExportFilter::TExportFilter(rtl::TComponent* owner) : rtl::TComponent(owner) {}
TExportFilter::~TExportFilter() = default;
// The list is empty, and constructing a filter does not add to it.
std::vector<TExportFilter*> TExportFilter::Registered() { return {}; }
void WriteExportFile(const QString&, const QByteArray&) { NotYet(); }
// The encoding argument is unnamed and has no effect: the bytes are UTF-8 whichever one is asked
// for.
QByteArray EncodeText(const QString& text, TTextEncoding) { return text.toUtf8(); }

TQRTextFilter::TQRTextFilter(rtl::TComponent* owner) : TExportFilter(owner) {}
QString TQRTextFilter::Description() const { return QStringLiteral("Archivo de texto"); }
// Export raises the error before touching a file, while the ToText, ToCsv and ToHtml conversions
// return an empty string without an error. A caller cannot take an empty result as proof of an
// empty report.
void TQRTextFilter::Export(const TPreparedReport&, const QString&) { NotYet(); }
QString TQRTextFilter::ToText(const TPreparedReport&) { return {}; }
TQRCSVFilter::TQRCSVFilter(rtl::TComponent* owner) : TExportFilter(owner) {}
QString TQRCSVFilter::Description() const { return QStringLiteral("Archivo CSV"); }
void TQRCSVFilter::Export(const TPreparedReport&, const QString&) { NotYet(); }
QString TQRCSVFilter::ToCsv(const TPreparedReport&) const { return {}; }
TQRHTMLFilter::TQRHTMLFilter(rtl::TComponent* owner) : TExportFilter(owner) {}
QString TQRHTMLFilter::Description() const { return QStringLiteral("Documento HTML"); }
void TQRHTMLFilter::Export(const TPreparedReport&, const QString&) { NotYet(); }
QString TQRHTMLFilter::ToHtml(const TPreparedReport&, int, int) const { return {}; }
TPdfExport::TPdfExport(rtl::TComponent* owner) : TExportFilter(owner) {}
QString TPdfExport::Description() const { return QStringLiteral("Documento PDF"); }
void TPdfExport::Export(const TPreparedReport&, const QString&) { NotYet(); }
bool TPdfExport::ExportTo(const TPreparedReport&, const QString&) { NotYet(); }

namespace {
// Null means that no replacement is installed. The pointer is not owned, so an installed target
// must live until another one takes its place.
IPrintTarget* installedTarget = nullptr;
}
IPrintTarget& PrintTarget()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid even when no target is installed.
    static TPrinterTarget printer;
    return installedTarget ? *installedTarget : printer;
}
// Returns the target it replaces so that a caller can put it back: install X, do the work, then
// pass the returned pointer in again. Passing null goes back to the printer target.
IPrintTarget* SetPrintTarget(IPrintTarget* target)
{
    IPrintTarget* previous = installedTarget;
    installedTarget = target;
    return previous;
}
void TPrinterTarget::Print(const TPreparedReport&, const QString&, int) { NotYet(); }

// Both paint functions leave the painter untouched.
void TPageRenderer::Paint(QPainter&, const TPreparedPage&, double) {}
void TPageRenderer::PaintAtDpi(QPainter&, const TPreparedPage&, double) {}

TPreviewWindow::TPreviewWindow(const TPreparedReport& report, const TPreviewOptions&, QWidget* parent)
    : QDialog(parent), report_(report)
{
    // The fixed object name allows the window to be found by name among the application's widgets.
    setObjectName(QString::fromLatin1(kPreviewWindowName));
}
TPreviewWindow::~TPreviewWindow() = default;
// The index is stored as given, without a range check, and nothing is redrawn here.
void TPreviewWindow::SetPageIndex(int index) { page_ = index; }
void TPreviewWindow::SetZoom(double zoom) { zoom_ = zoom; }
void TPreviewWindow::ZoomToFit() {}
QString TPreviewWindow::PageText() const { return {}; }
void TPreviewWindow::ExportTo(const QString&, const QString&) { NotYet(); }

TReportDesigner::TReportDesigner(rtl::TComponent* owner) : rtl::TComponent(owner) {}
TReportDesigner::~TReportDesigner() = default;
// Callers must accept null here; NewTemplate, for one, then proposes a template without designer
// settings.
TReportDesigner* TReportDesigner::Current() { return nullptr; }
// Both child widgets get the dialog as parent, so Qt deletes them with it. They are not placed in
// a layout.
TDesignerWindow::TDesignerWindow(TReport& report, QWidget* parent)
    : QDialog(parent), report_(report), editor_(new QPlainTextEdit(this)), status_(new QLabel(this))
{
    setObjectName(QString::fromLatin1(kDesignerWindowName));
}
// Returning false tells callers that the report did not take the text.
bool TDesignerWindow::Apply() { return false; }
void TDesignerWindow::Preview() {}

} // namespace report
