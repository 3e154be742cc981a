/*
 * Lets the user edit a report's template as XML text and try it out. The text travels from the
 * editor through Apply into the report, and Save and Preview both apply first because they work
 * from the report's template, not from the editor. Two snapshots, appliedText_ and savedText_,
 * tell which changes have not yet reached the report or a file, and ConfirmDrop asks about them
 * before the text is replaced or the window ends. A TReportDesigner only supplies settings:
 * defaults for a new template and the file extension.
 */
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
#include <functional>
#include <vector>

namespace report {

namespace {

// Built on first use, so a designer created during static initialisation still finds the list
// ready.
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
        // An unknown paper code leaves the page with the size a new TTemplatePage starts with.
        if (const TPaper* paper = PaperOfCode(settings->DefaultPaperSize)) {
            page.paperCode = paper->code;
            page.paperWidth = paper->width;
            page.paperHeight = paper->height;
        }
        // Turns the sheet for landscape: a paper of 210 by 297 becomes 297 wide and 210 high. It
        // has to come after the paper size is copied in, which would otherwise overwrite the
        // swapped values.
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

// The designer created first among those still alive gives the settings. When it is destroyed the
// next one takes over, and with none left callers get null and use their own defaults.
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
    // Read back from the editor and not taken from SaveToText, since the editor may normalise line
    // ends. Unapplied and Unsaved compare against the editor's own text, so a freshly opened
    // window counts as unchanged.
    appliedText_ = savedText_ = editor_->toPlainText();

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(caption);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Nuevo"), [this] { AskNew(); });
    button(QStringLiteral("Abrir"), [this] { AskOpen(); });
    button(QStringLiteral("Guardar"), [this] { AskSave(); });
    button(QStringLiteral("Aplicar"), [this] { Apply(); });
    button(QStringLiteral("Vista previa"), [this] { Preview(); });
    buttons->addStretch();
    buttons->addWidget(status_);
    button(QStringLiteral("Cerrar"), [this] {
        // accept does not pass through reject, so the user is asked only once.
        if (ConfirmDrop())
            accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
}

bool TDesignerWindow::Apply()
{
    const QString text = editor_->toPlainText();
    try {
        report_.LoadFromText(text);
    } catch (const rtl::Exception& e) {
        // Emptied so that an earlier success message does not stand beside the error.
        status_->setText(QString());
        ui::ShowError(e.Message());
        return false;
    }
    // Reached only when the report took the text. After a failure the old snapshot stays and the
    // text still counts as unapplied.
    appliedText_ = text;
    status_->setText(QStringLiteral("Plantilla aplicada"));
    return true;
}

void TDesignerWindow::Preview()
{
    // A text that does not load has already been reported by Apply, so no preview of the former
    // template opens in its place.
    if (!Apply())
        return;
    try {
        report_.ShowReport(true);
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message());
    }
}

bool TDesignerWindow::Unapplied() const { return editor_->toPlainText() != appliedText_; }

bool TDesignerWindow::Unsaved() const { return editor_->toPlainText() != savedText_; }

TFileType TDesignerWindow::TemplateFileType() const
{
    const TReportDesigner* settings = TReportDesigner::Current();
    return {QStringLiteral("Plantilla de informe"), settings ? settings->TemplateExt : QStringLiteral("fr3")};
}

bool TDesignerWindow::Open(const QString& path)
{
    QString text;
    try {
        // Asking for an exception makes a missing file follow the same error path as an unreadable
        // one. The template goes into the report at once, without a separate Apply.
        report_.LoadFromFile(path, true);
        text = report_.SaveToText();
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message());
        return false;
    }
    editor_->setPlainText(text);
    appliedText_ = savedText_ = text;
    fileName_ = path;
    status_->setText(QStringLiteral("Plantilla abierta"));
    return true;
}

bool TDesignerWindow::Save(const QString& path)
{
    // The file is written from the report's template, so the editor's text must reach the report
    // first. A text that fails to load is therefore never written, and any existing file stays as
    // it was.
    if (!Apply())
        return false;
    try {
        report_.SaveToFile(path);
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message());
        return false;
    }
    // Moved on only after the write succeeded, so a failed save leaves the changes marked as
    // unsaved.
    savedText_ = editor_->toPlainText();
    fileName_ = path;
    status_->setText(QStringLiteral("Plantilla guardada"));
    return true;
}

void TDesignerWindow::AskNew()
{
    // Only the editor changes here. The report keeps its template until Apply, and both snapshots
    // stay, so the proposal counts as unapplied and unsaved.
    if (ConfirmDrop())
        editor_->setPlainText(NewTemplate(TReportDesigner::Current()));
}

void TDesignerWindow::AskOpen()
{
    if (!ConfirmDrop())
        return;
    const QString path =
        AskOpenFile(this, QStringLiteral("OpenDialog"), QStringLiteral("Abrir plantilla"), TemplateFileType());
    if (!path.isEmpty())
        Open(path);
}

bool TDesignerWindow::AskSave()
{
    const QString proposed = fileName_.isEmpty() ? FileNameFor(report_.Template().name) : fileName_;
    const QString path =
        AskSaveFile(this, QStringLiteral("SaveDialog"), QStringLiteral("Guardar plantilla"), TemplateFileType(), proposed);
    // False both when the user leaves the file dialog and when saving fails, which lets
    // ConfirmDrop keep the window open in either case.
    return !path.isEmpty() && Save(path);
}

bool TDesignerWindow::ConfirmDrop()
{
    // Yes, no or cancel; false when the user cancels, or says yes and that fails.
    const auto answered = [](const QString& question, const std::function<bool()>& yes) {
        const ui::TModalResult answer = ui::MessageDlg(question, ui::TMsgDlgType::mtConfirmation, ui::mbYesNoCancel);
        // Cancel gives false, no gives true without running the action, and yes gives whatever the
        // action returns.
        return answer != ui::mrCancel && (answer != ui::mrYes || yes());
    };
    // After an edit that is neither applied nor saved, both questions come in turn. No to the
    // first moves on to the second, and yes there still applies the text, because Save calls
    // Apply. Cancel at either one stops the whole step.
    if (Unapplied()
        && !answered(QStringLiteral("La plantilla tiene cambios que no se han aplicado al informe. ¿Desea aplicarlos?"),
                     [this] { return Apply(); }))
        return false;
    return !Unsaved()
           || answered(QStringLiteral("La plantilla tiene cambios que no se han guardado en un archivo. ¿Desea guardarlos?"),
                       [this] { return AskSave(); });
}

// Esc and the window's close button end it as Cerrar does.
void TDesignerWindow::reject()
{
    // Without the base call the dialog stays open, so cancelling the question returns the user to
    // the editor with the text intact.
    if (ConfirmDrop())
        QDialog::reject();
}

} // namespace report
