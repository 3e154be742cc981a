#include "platform/report/ReportDesigner.h"

#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/MessageService.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace report {

namespace {

std::vector<TReportDesigner*>& Designers()
{
    static std::vector<TReportDesigner*> designers;
    return designers;
}

// A new report as the designer proposes it.
QString NewTemplate(const TReportDesigner* settings)
{
    TReportTemplate t;
    t.name = QStringLiteral("Nuevo");
    TTemplatePage page;
    page.name = QStringLiteral("Page1");
    if (settings) {
        t.scriptLanguage = settings->DefaultScriptLanguage;
        page.leftMargin = settings->DefaultLeftMargin;
        page.topMargin = settings->DefaultTopMargin;
        page.rightMargin = settings->DefaultRightMargin;
        page.bottomMargin = settings->DefaultBottomMargin;
        page.orientation = settings->DefaultOrientation;
        if (const TPaper* paper = PaperOfCode(settings->DefaultPaperSize)) {
            page.paperCode = paper->code;
            page.paperWidth = paper->width;
            page.paperHeight = paper->height;
        }
        if (page.orientation == ui::TPrinterOrientation::poLandscape)
            std::swap(page.paperWidth, page.paperHeight);
    }
    TTemplateBand band;
    band.kind = TTemplateBandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    page.bands.push_back(band);
    t.pages.push_back(page);
    return t.ToXml();
}

} // namespace

TReportDesigner::TReportDesigner(rtl::TComponent* owner) : rtl::TComponent(owner) { Designers().push_back(this); }

TReportDesigner::~TReportDesigner()
{
    auto& designers = Designers();
    designers.erase(std::remove(designers.begin(), designers.end(), this), designers.end());
}

TReportDesigner* TReportDesigner::Current() { return Designers().empty() ? nullptr : Designers().front(); }

TDesignerWindow::TDesignerWindow(TReport& report, QWidget* parent)
    : QDialog(parent), report_(report), editor_(new QPlainTextEdit(this)), status_(new QLabel(this))
{
    setObjectName(QString::fromLatin1(kDesignerWindowName));
    setWindowTitle(QStringLiteral("Diseñador de informes"));
    resize(900, 700);
    editor_->setObjectName(QStringLiteral("Editor"));
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setPlainText(report.SaveToText());

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Nuevo"), [this] { editor_->setPlainText(NewTemplate(TReportDesigner::Current())); });
    button(QStringLiteral("Aplicar"), [this] { Apply(); });
    button(QStringLiteral("Vista previa"), [this] { Preview(); });
    buttons->addStretch();
    buttons->addWidget(status_);
    button(QStringLiteral("Cerrar"), [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
}

bool TDesignerWindow::Apply()
{
    try {
        report_.LoadFromText(editor_->toPlainText());
    } catch (const rtl::Exception& e) {
        status_->setText(QString());
        ui::ShowError(e.Message());
        return false;
    }
    status_->setText(QStringLiteral("Plantilla aplicada"));
    if (report_.OnDesignerApplied)
        report_.OnDesignerApplied();
    return true;
}

void TDesignerWindow::Preview()
{
    if (!Apply())
        return;
    try {
        report_.ShowReport(true);
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message());
    }
}

} // namespace report
