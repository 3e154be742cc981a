// The preview's buttons on the work-group report of the demo data: each command does
// what its caption says on the prepared pages, and the files it writes are named and
// filtered as a user expects.

#include "tests/workgroups/ReportFixture.h"

#include "platform/report/PdfExport.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/QRHTMLFilter.h"
#include "platform/report/QRTextFilter.h"
#include "platform/report/ReportError.h"
#include "platform/report/Report.h"
#include "workgroups/DNmVolpa.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace rptest {

namespace {

// Drives the preview window the way a user does: each test looks a command up by its caption and
// triggers it, then compares the pages shown, the pages handed to printing or the files written
// with what the report prepared. File, input and page set-up dialogs are answered by a handler
// placed in `messages.OnExecDialog`, which has to be in place before the command runs. What a
// dialog or the print command passed on is kept in `printed`, `filters` and `proposed`. The
// preview has its own pages, so an edit or a new paper shows in Shown().
class ReportPreviewTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // The order matters: the main form opens the work groups that Prepare() prints, and the
        // preview is built from the pages Prepare() leaves in the report.
        ReportFixture::SetUp();
        CreateMainForm();
        Prepare();
        // Tests below use page index 1 and `count - 2`, so a single page will not do. A fatal
        // failure here makes the test framework skip the test body, which would otherwise use a
        // null `preview`; TearDown still runs and copes with the null pointer.
        ASSERT_GE(Report().PreparedPages().PageCount(), 2) << "the demo has groups on several pages";
        preview = std::make_unique<report::TPreviewWindow>(Report().PreparedPages(), Report().PreviewOptions);
        preview->OnPrint = [this](const report::TPreparedReport& pages) { printed = pages; };
        // The last folder belongs to the class and outlives the window. Pointing it at the test
        // folder makes proposed names predictable, and TearDown empties it again so that no later
        // test starts in this one's folder.
        report::TPreviewWindow::SetLastFolder(dir.path());
    }
    void TearDown() override
    {
        // The preview goes first, while the objects that the base SetUp made and its print
        // callback refers to are still there.
        preview.reset();
        report::TPreviewWindow::SetLastFolder(QString());
        ReportFixture::TearDown();
    }

    // Triggers the command synchronously, so its effects can be checked on the next line. The
    // caption is UTF-8 because some carry accents. A missing command is recorded as a failure, but
    // the assertion leaves only this helper: the calling test goes on.
    void Run(const char* caption)
    {
        QAction* command = preview->Command(QString::fromUtf8(caption));
        ASSERT_NE(command, nullptr) << caption;
        command->trigger();
    }

    // Answers the next file dialog with `name` in the test folder, noting its filter and
    // the file it proposed.
    void AnswerFileDialog(const QString& name)
    {
        // The handler runs after this method has returned, so `name` is captured by value. A
        // dialog of another kind makes the reference cast throw instead of being answered by
        // mistake.
        messages.OnExecDialog = [this, name](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            filters = files.nameFilters();
            // Read before selectFile() below replaces the selection; value(0) gives an empty
            // string when nothing was proposed.
            proposed = files.selectedFiles().value(0);
            files.selectFile(dir.filePath(name));
            return ui::mrOk;
        };
    }

    // The pages as the preview holds them now. After an edit or a page set-up they differ from
    // Report().PreparedPages(), so tests of those commands have to look here.
    const report::TPreparedReport& Shown() const { return preview->Report(); }

    std::unique_ptr<report::TPreviewWindow> preview;
    // Stays an empty report until "Imprimir" runs.
    report::TPreparedReport printed;
    QStringList filters;
    QString proposed;
};

TEST_F(ReportPreviewTest, OffersEveryButtonOfTheReportAndATextForEachPage)
{
    for (const char* caption : {"Imprimir",        "Abrir",     "Guardar",         "Exportar",        "Exportar a PDF",
                                "Ampliar",         "Reducir",   "Página completa", "Ancho de página", "Buscar",
                                "Buscar anterior", "Índice",    "Preparar página", "Editar",          "Primera",
                                "Anterior",        "Siguiente", "Última",          "Herramientas",    "Cerrar"})
        EXPECT_NE(preview->Command(QString::fromUtf8(caption)), nullptr) << caption;
    // The tools menu holds the other commands.
    const QList<QAction*> tools = preview->Command(QStringLiteral("Herramientas"))->menu()->actions();
    // Compares pointers: the menu has to hold the very action that Command() returns, not a second
    // one with the same caption.
    EXPECT_TRUE(tools.contains(preview->Command(QStringLiteral("Buscar"))));
    EXPECT_TRUE(tools.contains(preview->Command(QStringLiteral("Preparar página"))));

    const int count = preview->PageCount();
    // Page indexes count from 0. With three pages the expected path is 1, 2, 2, 1, 0, 0: the third
    // and the last move press against an end, where the page must stay as it is.
    const std::pair<const char*, int> moves[] = {{"Siguiente", 1},        {"Última", count - 1}, {"Siguiente", count - 1},
                                                 {"Anterior", count - 2}, {"Primera", 0},        {"Anterior", 0}};
    for (const auto& [caption, page] : moves) {
        Run(caption);
        EXPECT_EQ(preview->PageIndex(), page) << caption;
    }
    // The text counts from 1, so index 0 reads "Página 1".
    EXPECT_EQ(preview->PageText(), QStringLiteral("Página 1 de %1").arg(count));

    const double zoom = preview->Zoom();
    Run("Ampliar");
    EXPECT_GT(preview->Zoom(), zoom);
    // Run after enlarging, so the zoom has to be worked out anew from the viewport. Only the
    // height is compared, as a whole page may leave room at the sides.
    Run("Página completa");
    EXPECT_LE(preview->PageViewSize().height(), preview->ViewportSize().height());

    Run("Imprimir");
    EXPECT_EQ(printed.AllTexts(), Report().PreparedPages().AllTexts());
    Run("Cerrar");
    EXPECT_EQ(preview->result(), QDialog::Accepted);
}

TEST_F(ReportPreviewTest, ASavedReportOpensEqualWithTheExtensionAdded)
{
    // The name is typed without an extension; the file looked for below is "grupos.zvp", so the
    // command has to add it.
    AnswerFileDialog(QStringLiteral("grupos"));
    Run("Guardar");
    EXPECT_EQ(filters, QStringList{QStringLiteral("Informe preparado (*.zvp)")});
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/RptNmVolpa.zvp"))) << proposed.toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("grupos.zvp"))));

    // Starts with an empty report, so whatever equals the original afterwards can only have come
    // from the file.
    report::TPreviewWindow other(report::TPreparedReport(), Report().PreviewOptions);
    messages.OnExecDialog = [this](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(dir.filePath(QStringLiteral("grupos.zvp")));
        return ui::mrOk;
    };
    other.Command(QStringLiteral("Abrir"))->trigger();

    const report::TPreparedReport& original = Report().PreparedPages();
    const report::TPreparedReport& opened = other.Report();
    ASSERT_EQ(opened.PageCount(), original.PageCount());
    EXPECT_EQ(opened.Title, original.Title);
    for (int p = 0; p < original.PageCount(); ++p) {
        // Both pages are held in locals so that the references to their items stay valid
        // throughout the inner loop.
        const report::TPreparedPage pageA = original.Page(p);
        const report::TPreparedPage pageB = opened.Page(p);
        const auto& a = pageA.items;
        const auto& b = pageB.items;
        // Fatal, because the loop below indexes `b` by the size of `a`.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(a[i].rect, b[i].rect);
            EXPECT_EQ(a[i].font.family, b[i].font.family);
            EXPECT_EQ(a[i].font.bold, b[i].font.bold);
            EXPECT_EQ(a[i].frame, b[i].frame);
            EXPECT_EQ(a[i].fill, b[i].fill);
            EXPECT_EQ(a[i].image, b[i].image);
            EXPECT_EQ(a[i].name, b[i].name);
        }
    }
    EXPECT_EQ(other.PageText(), QStringLiteral("Página 1 de %1").arg(original.PageCount()));

    // A file of another kind does not open and the preview keeps its pages.
    report::WriteExportFile(dir.filePath(QStringLiteral("otro.zvp")), "no es un informe");
    // Called directly rather than through "Abrir", so that the exception reaches the test. The
    // page count checked next shows that a failed load leaves the earlier pages in place.
    EXPECT_THROW(other.LoadPrepared(dir.filePath(QStringLiteral("otro.zvp"))), report::EReportError);
    EXPECT_EQ(other.PageCount(), original.PageCount());
}

TEST_F(ReportPreviewTest, FindMovesBetweenTheHitsAndMarksThem)
{
    auto* text = preview->findChild<QLineEdit*>(QStringLiteral("TextoBuscar"));
    ASSERT_NE(text, nullptr);
    // Has to occur once on each page, since the loop expects press n to land on page n. The title
    // "Definición de Grupos de Trabajo" adds no hit: it says "Grupos" and has no colon.
    text->setText(QStringLiteral("grupo de TRABAJO:"));
    const int count = preview->PageCount();
    for (int page = 0; page < count; ++page) {
        Run("Buscar");
        ASSERT_TRUE(preview->CurrentHit());
        EXPECT_EQ(preview->CurrentHit()->page, page);
        EXPECT_EQ(preview->PageIndex(), page);
    }
    const auto last = preview->CurrentHit();
    // The search does not wrap round to the first page, and a failed search keeps the current hit.
    // "Buscar anterior" then steps back from that last hit to page `count - 2`.
    EXPECT_FALSE(preview->FindNext(text->text())) << "no hit after the last";
    EXPECT_EQ(preview->CurrentHit(), last);
    Run("Buscar anterior");
    EXPECT_EQ(preview->CurrentHit()->page, count - 2);

    // The hit is marked on the page.
    preview->SetZoom(1.0);
    const report::TPreparedPage hitPage = Shown().Page(count - 2);
    const report::TDrawItem& item = hitPage.items.at(static_cast<std::size_t>(preview->CurrentHit()->item));
    const QImage shot = preview->findChild<QScrollArea*>()->widget()->grab().toImage();
    // Item rectangles are in millimetres. Dividing the width of the grabbed image by that of the
    // page gives the scale whatever the zoom or screen density: 630 pixels for 210 mm would be 3
    // pixels per mm.
    const double perMm = shot.width() / hitPage.width;
    // The point is rounded to whole millimetres before scaling, which puts it at most 1 mm inside
    // the left edge: a left of 10 gives 10.5, then 11, and at 3 pixels per mm pixel 33.
    const QColor mark = shot.pixelColor(QPointF(item.rect.left() + 0.5, item.rect.center().y()).toPoint() * perMm);
    // Red and blue together tell the mark from its surroundings: white paper would fail the check
    // on blue, black text the one on red.
    EXPECT_GT(mark.red(), 200);
    EXPECT_LT(mark.blue(), 200) << "yellow over the hit";

    EXPECT_FALSE(preview->FindNext(QStringLiteral("no aparece en ninguna página")));
}

TEST_F(ReportPreviewTest, TheOutlineListsEveryGroupAndLeadsToItsPage)
{
    const auto outline = preview->Outline();
    const int count = preview->PageCount();
    // One entry for each page, because each group prints on a page of its own. Fatal, as the loop
    // indexes the outline by page.
    ASSERT_EQ(static_cast<int>(outline.size()), count);
    for (int page = 0; page < count; ++page) {
        EXPECT_EQ(outline[static_cast<std::size_t>(page)].text, TextOf(Shown().Page(page), QStringLiteral("MemoGrupo")));
        EXPECT_EQ(outline[static_cast<std::size_t>(page)].page, page);
    }
    auto* list = preview->findChild<QListWidget*>(QStringLiteral("Indice"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), count);
    Run("Índice");
    // isHidden() asks about the list's own state; isVisible() would also depend on the window
    // being on screen.
    EXPECT_FALSE(list->isHidden());
    list->setCurrentRow(count - 1);
    EXPECT_EQ(preview->PageIndex(), count - 1);
}

TEST_F(ReportPreviewTest, PageSetUpPutsEveryPageOnTheNewPaperAndMargins)
{
    // A copy, since the page set-up replaces the pages. The second page is used to show that the
    // change is not limited to the one on view.
    const report::TDrawItem before = *Shown().Page(1).Find(QStringLiteral("MemoGrupo"));
    messages.OnExecDialog = [](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QString::fromLatin1(report::kPageSetupDialogName));
        auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("Papel"));
        paper->setCurrentIndex(paper->findText(QStringLiteral("A4")));
        // Setting the index in code does not emit activated(), which Qt sends only for a choice by
        // the user, so the test emits it itself.
        emit paper->activated(paper->currentIndex());
        dialog.findChild<QRadioButton*>(QStringLiteral("Horizontal"))->setChecked(true);
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("MargenIzquierdo"))->setValue(25);
        return ui::mrOk;
    };
    Run("Preparar página");
    for (const report::TPreparedPage& page : Shown().Pages()) {
        EXPECT_DOUBLE_EQ(page.width, 297.0);
        EXPECT_DOUBLE_EQ(page.height, 210.0);
        EXPECT_TRUE(page.landscape);
        EXPECT_DOUBLE_EQ(page.leftMargin, 25.0);
    }
    const report::TPreparedPage second = Shown().Page(1);
    const report::TDrawItem* after = second.Find(QStringLiteral("MemoGrupo"));
    // Items move by the change of the left margin: 25 mm now, 15 more than the 10 it was. The top
    // margin was not touched, so the top stays.
    EXPECT_DOUBLE_EQ(after->rect.left(), before.rect.left() + 15);
    EXPECT_DOUBLE_EQ(after->rect.top(), before.rect.top());

    // Refused: nothing changes.
    messages.OnExecDialog = [](QDialog&) { return ui::mrCancel; };
    Run("Preparar página");
    EXPECT_DOUBLE_EQ(Shown().Page(0).width, 297.0);
}

TEST_F(ReportPreviewTest, EditChangesAnElementsTextBeforePrinting)
{
    preview->SetZoom(1.0);
    const report::TPreparedPage& first = Shown().Page(0);
    // A copy: an edit replaces the pages the preview holds.
    const report::TDrawItem group = *first.Find(QStringLiteral("MemoGrupo"));
    // Turns millimetres on the page into pixels of the page widget. At 4 pixels per mm an element
    // centred at (60, 30) is clicked at (240, 120).
    const double perMm = preview->PageViewSize().width() / first.width;
    const QPoint at = (group.rect.center() * perMm).toPoint();
    QString offered;
    messages.OnExecDialog = [&](QDialog& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        offered = input.textValue();
        input.setTextValue(QStringLiteral("99 - Grupo cambiado"));
        return ui::mrOk;
    };
    QWidget* page = preview->findChild<QScrollArea*>()->widget();
    QTest::mouseClick(page, Qt::LeftButton, {}, at);
    // An empty `offered` means that the input dialog never ran, as its handler would have stored
    // the element's text here.
    EXPECT_TRUE(offered.isEmpty()) << "a click changes nothing until Editar is on";

    Run("Editar");
    QTest::mouseClick(page, Qt::LeftButton, {}, at);
    EXPECT_EQ(offered, group.text);
    // The page is fetched again, because the edit put new pages in the preview. The print that
    // follows has to hand over these, not the report's own.
    EXPECT_EQ(TextOf(Shown().Page(0), QStringLiteral("MemoGrupo")), QStringLiteral("99 - Grupo cambiado"));
    Run("Imprimir");
    EXPECT_EQ(TextOf(printed.Page(0), QStringLiteral("MemoGrupo")), QStringLiteral("99 - Grupo cambiado"));
}

TEST_F(ReportPreviewTest, ExportsOfferTheFormatsFilterTheReportsNameAndAddTheExtension)
{
    report::TQRTextFilter text;
    report::TQRHTMLFilter html;
    // The PDF filter is the data module's own component; the two local ones serve only for their
    // descriptions, by which the menu entries are found.
    const std::pair<report::TExportFilter*, const char*> formats[] = {
        {dm->frxPDFExport1, "pdf"}, {&text, "txt"}, {&html, "html"}};
    QMenu* menu = preview->Command(QStringLiteral("Exportar"))->menu();
    ASSERT_NE(menu, nullptr);
    // Opening the menu would send this signal. The menu is never popped up here, so the test sends
    // it before reading the entries.
    emit menu->aboutToShow();
    for (const auto& [filter, extension] : formats) {
        SCOPED_TRACE(extension);
        QAction* choice = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == filter->Description())
                choice = action;
        ASSERT_NE(choice, nullptr);
        AnswerFileDialog(QStringLiteral("lista"));
        choice->trigger();
        EXPECT_EQ(filters, QStringList{QStringLiteral("%1 (*.%2)").arg(filter->Description(), QLatin1String(extension))});
        EXPECT_EQ(proposed, dir.filePath(QStringLiteral("RptNmVolpa.") + QLatin1String(extension)));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("lista.") + QLatin1String(extension))));
    }
    // A name typed with its extension keeps it.
    AnswerFileDialog(QStringLiteral("otra.pdf"));
    // Relies on the first entry being the PDF export, so that the typed name already has the right
    // extension.
    menu->actions().front()->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("otra.pdf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("otra.pdf.pdf"))));
}

TEST_F(ReportPreviewTest, QuickExportWritesAPdfWithTheDocumentInformationNextToTheLastFile)
{
    const QString folder = dir.filePath(QStringLiteral("ultima"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder other than the one set in SetUp, so finding the file there shows that the quick
    // export follows the last folder.
    report::TPreviewWindow::SetLastFolder(folder);
    Run("Exportar a PDF");
    QFile file(QDir(folder).filePath(QStringLiteral("RptNmVolpa.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // "/Type /Page" is also found inside "/Type /Pages", the nodes of the page tree, so those are
    // taken off: five pages under one node count 6 - 1 = 5.
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), preview->PageCount());
    for (const char* key : {"Author", "Creator", "Producer"})
        EXPECT_EQ(PdfInfo(pdf, key), QStringLiteral("Zorvel HCM")) << key;
    EXPECT_EQ(PdfInfo(pdf, "Subject"), QStringLiteral("ZNmVolpa PDF Export"));
    EXPECT_TRUE(messages.Texts().back().contains(QStringLiteral("RptNmVolpa.pdf")));
}

} // namespace

} // namespace rptest
