// The five report commands of the main form: page set-up, preview, print, design
// mode with and without its template file, and the PDF export the preview offers.

#include "tests/workgroups/ReportFixture.h"

#include "platform/report/PdfExport.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigner.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Printer.h"
#include "platform/ui/SpeedButton.h"
#include "suite/components/SClientDataSet.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QScopeGuard>
#include <functional>

namespace rptest {

namespace {

// Environment variable that replaces the fixed path of the design template. Tests set it
// themselves and start with it unset.
constexpr const char* kDesignVariable = "ZV_NMVOLPA_DESIGN_TEMPLATE";

// Starts each test with two groups, the main form created and no design item. The report prints
// one page per group, which is where the page count of 2 in the tests comes from.
class ReportCommandsTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it starts the application and creates the data module that
        // the form and the report need.
        ReportFixture::SetUp();
        qunsetenv(kDesignVariable);
        // Seeded before the form exists, because creating the form opens the list. A test that
        // changes the rows later has to close and reopen QryVolpa.
        SeedGroups({{.code = 1}, {.code = 2}});
        CreateMainForm();
        // What each dialog showed while it ran.
        messages.OnDialog = [this](QDialog& dialog) {
            // A dialog of another class, such as the printer set-up, matches neither cast and
            // leaves both lists alone.
            if (auto* preview = qobject_cast<report::TPreviewWindow*>(&dialog))
                previewPages << preview->PageCount();
            if (qobject_cast<report::TDesignerWindow*>(&dialog))
                designed << Report().Template().name;
        };
    }
    void TearDown() override
    {
        // The environment belongs to the process, so a path left here would carry over into later
        // tests.
        qunsetenv(kDesignVariable);
        ReportFixture::TearDown();
    }

    // A design menu item, ticked or not, handed to the main form.
    ui::TMenuItem* DesignItem(bool checked)
    {
        // Created with the form as owner and not deleted by the tests.
        auto* item = new ui::TMenuItem(form);
        item->SetName(QStringLiteral("DesignFRX1"));
        item->SetChecked(checked);
        // Tests keep the returned pointer, because unticking the item later has to change what the
        // form does next.
        form->SetDesignFRX1(item);
        return item;
    }

    // Writes the module's template under another name to `path`.
    void WriteTemplate(const QString& path, const QString& name)
    {
        // Works on a copy, so the report keeps its own template and name.
        report::TReportTemplate t = Report().Template();
        t.name = name;
        QFile file(path);
        // A failed assertion leaves this helper but not the calling test, which goes on without
        // the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the helper returns, so its content is complete before a command
        // loads it.
        file.write(t.ToXml().toUtf8());
    }

    // Page count of each preview shown, in order.
    QList<int> previewPages;
    // Name of the template the report held each time the designer was shown.
    QStringList designed;
};

// ---------------------------------------------------------------- dispatch

TEST_F(ReportCommandsTest, PageSetUpShowsThePrinterDialogAndLeavesTheReportAlone)
{
    // Accepting and cancelling must look the same from here: one dialog, nothing prepared, nothing
    // printed.
    for (ui::TModalResult answer : {ui::mrOk, ui::mrCancel}) {
        messages.Clear();
        messages.DialogAnswer = answer;
        form->PrepararPgina1->Click();

        EXPECT_EQ(messages.Dialogs(), QStringList{QStringLiteral("PrinterSetupDialog1")});
        EXPECT_TRUE(Report().PreparedPages().IsEmpty());
        EXPECT_TRUE(printer.jobs.empty());
    }
}

TEST_F(ReportCommandsTest, PreviewCommandsPreviewUnlessATickedDesignItemIsThere)
{
    // An empty optional stands for a form that was given no item, false for one whose item is
    // unticked.
    struct Case {
        const char* what;
        std::optional<bool> designItem; // none, unticked
    };
    // The case without an item has to come first, since an item once handed to the form stays
    // there.
    for (const Case& c : {Case{"sin elemento de diseño", std::nullopt}, Case{"elemento sin marcar", false}}) {
        SCOPED_TRACE(c.what);
        if (c.designItem)
            DesignItem(*c.designItem);
        // The handler tells the commands apart by their sender. The list type is spelled out
        // because the button and the menu item have different classes.
        for (rtl::TComponent* command : std::initializer_list<rtl::TComponent*>{form->spbPreview, form->Imprimir3}) {
            messages.Clear();
            previewPages.clear();
            form->BitBtnReporte(command);

            EXPECT_EQ(messages.Dialogs(), QStringList{QString::fromLatin1(report::kPreviewWindowName)});
            EXPECT_EQ(previewPages, QList<int>{2});
            EXPECT_TRUE(designed.isEmpty());
        }
    }
}

TEST_F(ReportCommandsTest, PrintCommandsPrintWithoutPreviewOrDialogEvenAnEmptyList)
{
    form->spbReporte->Click();
    form->Imprimir1->Click();
    // One job per command. It must hold before the jobs are indexed.
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[0].report.PageCount(), 2);
    EXPECT_EQ(printer.jobs[1].report.PageCount(), 2);
    EXPECT_FALSE(Report().PrintOptions.showDialog);
    EXPECT_TRUE(messages.Entries().empty());

    // Closed around the deletion and opened again, so that the dataset reads the now empty table.
    dm->QryVolpa->Close();
    SeedGroups({});
    dm->QryVolpa->Open();
    form->Imprimir1->Click();
    ASSERT_EQ(printer.jobs.size(), 3u);
    // An empty list still prints one page, which carries a detail count of 0.
    EXPECT_EQ(printer.jobs[2].report.PageCount(), 1);
    EXPECT_TRUE(printer.jobs[2].report.AllTexts().contains(QStringLiteral("Número de Registros de Detalle: 0")));
}

TEST_F(ReportCommandsTest, PrintGoesToTheProcessPrinter)
{
    const QString pdf = dir.filePath(QStringLiteral("impreso.pdf"));
    // This printer is shared by the whole process, so its output file must be reset when the test
    // ends, even if an assertion returns early.
    QPrinter& processPrinter = ui::Printer();
    processPrinter.setOutputFormat(QPrinter::PdfFormat);
    processPrinter.setOutputFileName(pdf);
    const auto restore = qScopeGuard([&] { processPrinter.setOutputFileName(QString()); });
    // Takes the recording printer away, so the command prints to the process printer. The second
    // guard puts it back and, being declared later, runs before the file name is reset.
    report::SetPrintTarget(nullptr);
    const auto back = qScopeGuard([&] { report::SetPrintTarget(&printer); });

    form->Imprimir1->Click();

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" is also found inside "/Type /Pages", the nodes of the page tree, so those are
    // subtracted: two pages under one node give 3 - 1 = 2.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
}

TEST_F(ReportCommandsTest, AnyOtherSenderDoesNothing)
{
    // A button with another purpose, an object that is no control, and no sender at all. The casts
    // give the list one common type.
    for (QObject* sender :
         {static_cast<QObject*>(form->spbGrilla), static_cast<QObject*>(dm), static_cast<QObject*>(nullptr)})
        form->BitBtnReporte(sender);
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_TRUE(Report().PreparedPages().IsEmpty());
    EXPECT_TRUE(printer.jobs.empty());
}

// ---------------------------------------------------------------- design mode

TEST_F(ReportCommandsTest, TheDesignTemplateIsTheFixedPathUnlessTheSettingNamesAnother)
{
    EXPECT_EQ(nmvolpa::TFrmNmVolpa::DesignTemplatePath(),
              QStringLiteral("C:\\Zorvel\\Pemb\\Nm\\fnt\\GNmVolpa\\CNmVolpa\\RptNmVolpa.fr3"));
    // The same call gives another answer once the variable is set, so the path must be worked out
    // at each call and not remembered.
    qputenv(kDesignVariable, "/srv/plantillas/RptNmVolpa.fr3");
    EXPECT_EQ(nmvolpa::TFrmNmVolpa::DesignTemplatePath(), QStringLiteral("/srv/plantillas/RptNmVolpa.fr3"));
}

TEST_F(ReportCommandsTest, DesignModeWithoutFolderOrFileOpensTheDesignerOnTheTemplateHeld)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("vacia")));
    // Three ways of having no file: the fixed path, a missing folder, and a folder that exists but
    // is empty.
    const QStringList paths{
        QString(), // the fixed path, whose folder does not exist here
        dir.filePath(QStringLiteral("no-existe/RptNmVolpa.fr3")),
        dir.filePath(QStringLiteral("vacia/RptNmVolpa.fr3")),
    };
    DesignItem(true);
    // Compared after each pass to show that a failed load leaves the template as it was.
    const QString before = Report().SaveToText();
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // The empty entry leaves the variable unset, which works because it comes first: the later
        // passes set it and do not clear it.
        if (!path.isEmpty())
            qputenv(kDesignVariable, path.toUtf8());
        messages.Clear();
        designed.clear();
        form->spbPreview->Click();

        EXPECT_EQ(messages.Dialogs(), QStringList{QString::fromLatin1(report::kDesignerWindowName)});
        EXPECT_EQ(designed, QStringList{QStringLiteral("RptNmVolpa")});
        EXPECT_EQ(Report().SaveToText(), before);
    }
}

TEST_F(ReportCommandsTest, DesignModeLoadsThePresentFileWhichLaterPreviewsKeep)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CNmVolpa")));
    const QString path = dir.filePath(QStringLiteral("CNmVolpa/RptNmVolpa.fr3"));
    // The file differs from the module's template in name alone, so the name shows which of the
    // two the report holds.
    WriteTemplate(path, QStringLiteral("RptDelArchivo"));
    qputenv(kDesignVariable, path.toUtf8());
    ui::TMenuItem* item = DesignItem(true);

    form->Imprimir3->Click();

    EXPECT_EQ(designed, QStringList{QStringLiteral("RptDelArchivo")});
    EXPECT_TRUE(previewPages.isEmpty());

    // With the item unticked and the file gone, the preview can't read it again. The name found
    // afterwards proves that the report itself kept the loaded template.
    item->SetChecked(false);
    QFile::remove(path);
    form->spbPreview->Click();
    EXPECT_EQ(previewPages, QList<int>{2});
    EXPECT_EQ(Report().Template().name, QStringLiteral("RptDelArchivo"));
}

// ---------------------------------------------------------------- PDF

TEST_F(ReportCommandsTest, TheDesignTemplatePrints32StepRowsPerGroupWhereverItCameFrom)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CNmVolpa")));
    const QString path = dir.filePath(QStringLiteral("CNmVolpa/RptNmVolpa.fr3"));
    qputenv(kDesignVariable, path.toUtf8());
    // The order matters. The first source writes nothing, so no file is there to load, and
    // QFile::copy refuses to overwrite, so it has to come before the designer's save.
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"the module's own", [] {}},
        {"the project's file", [&] { ASSERT_TRUE(QFile::copy(QStringLiteral(":/reports/RptNmVolpa.fr3"), path)); }},
        {"written by the designer", [&] { ASSERT_TRUE(report::TDesignerWindow(Report()).Save(path)); }},
    };
    DesignItem(true);
    for (const auto& [what, write] : sources) {
        SCOPED_TRACE(what);
        write();
        // With the item ticked, this loads the file if there is one. Prepare then lays out
        // whatever template the report holds.
        form->Imprimir3->Click();
        const auto& pages = Prepare();
        ASSERT_EQ(pages.size(), 2u);
        // Steps 1 to 32 must each appear exactly once on a page. Step 33 is there to catch a row
        // too many.
        for (const report::TPreparedPage& page : pages)
            for (int step = 1; step <= 33; ++step)
                EXPECT_EQ(page.FindAll(QStringLiteral("Paso%1Codigo").arg(step)).size(), step <= 32 ? 1u : 0u) << step;
    }
}

TEST_F(ReportCommandsTest, ThePreviewExportsAPdfWithTheDocumentInformation)
{
    const QString path = dir.filePath(QStringLiteral("grupos.pdf"));
    // Replaces the hook installed in SetUp, so previewPages stays empty in this test. The export
    // has to happen here, while the preview window still exists.
    messages.OnDialog = [&](QDialog& dialog) {
        if (auto* preview = qobject_cast<report::TPreviewWindow*>(&dialog))
            preview->ExportTo(dm->frxPDFExport1->Description(), path);
    };
    form->spbPreview->Click();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);
    for (const char* key : {"Author", "Creator", "Producer"})
        EXPECT_EQ(PdfInfo(pdf, key), QStringLiteral("Zorvel HCM")) << key;
    EXPECT_EQ(PdfInfo(pdf, "Subject"), QStringLiteral("ZNmVolpa PDF Export"));
}

} // namespace

} // namespace rptest
