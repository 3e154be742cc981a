// The designer's files and its questions before it drops changes.

#include "tests/platform/report/ReportFixture.h"

#include "platform/report/ExportFilter.h"
#include "platform/report/ReportDesigner.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace testing_report {
namespace {

// Drives the report designer window through its real buttons against a live report, with the
// fixture's recording message service answering whatever dialogs come up. The set-up loads a
// template with group bands and a picture into the report, and a temporary folder holds the files.
// Tests change the editor's text, click a button, then compare three things: the editor, the
// report's own template and the questions recorded. Answers have to be queued before the click
// that uses them.
class Designer : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        report->LoadFromText(Template(GroupBands(
            QStringLiteral("<picture name=\"Logo\" left=\"0\" top=\"10\" width=\"20\" height=\"20\" fill=\"#ffffff\"/>"))));
        // An empty script language has to survive the trip through a file; the round-trip test
        // checks that it is still empty after reading back.
        report->Template().scriptLanguage.clear();
    }

    void Click(report::TDesignerWindow& designer, const char* caption)
    {
        // Finds the button by object name, so a button's object name must equal the caption given
        // here.
        auto* button = designer.findChild<QPushButton*>(QString::fromUtf8(caption));
        // A failed assertion leaves this helper but not the calling test, which goes on without
        // the click.
        ASSERT_NE(button, nullptr) << caption;
        button->click();
    }

    void AnswerFileDialog(const QString& name)
    {
        // Runs later, when the service is asked to execute a dialog, so name is captured by value.
        // A dialog other than a file dialog makes the reference cast throw.
        messages.OnExecDialog = [this, name](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            filters = files.nameFilters();
            files.selectFile(dir.filePath(name));
            return ui::mrOk;
        };
    }

    // Changes the page footer's text, which tests later look for in the saved template. It touches
    // the editor alone; the report changes when the designer applies the text.
    static void Edit(report::TDesignerWindow& designer)
    {
        QString text = designer.Editor()->toPlainText();
        designer.Editor()->setPlainText(text.replace(QStringLiteral("Pie [PAGE#]"), QStringLiteral("Hoja [PAGE#]")));
    }

    QTemporaryDir dir;
    QStringList filters;
};

TEST_F(Designer, SavesAndOpensTemplateFilesThatReadBackTheSame)
{
    const QString before = report->SaveToText();
    {
        report::TDesignerWindow designer(*report);
        // The name has no extension; the file name expected below shows that saving adds .fr3.
        AnswerFileDialog(QStringLiteral("plantilla"));
        Click(designer, "Guardar");
        EXPECT_EQ(filters, QStringList{QStringLiteral("Plantilla de informe (*.fr3)")});
        EXPECT_EQ(designer.FileName(), dir.filePath(QStringLiteral("plantilla.fr3")));
    }
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("plantilla.fr3"))));

    // Another template goes in first, so the equality below can come only from the file that is
    // opened.
    report->LoadFromText(Template(QString()));
    report::TDesignerWindow designer(*report);
    AnswerFileDialog(QStringLiteral("plantilla.fr3"));
    Click(designer, "Abrir");
    EXPECT_EQ(report->SaveToText(), before);
    EXPECT_EQ(designer.Editor()->toPlainText(), before);
    EXPECT_TRUE(report->Template().scriptLanguage.isEmpty());
    EXPECT_EQ(report->Template().FindElement(QStringLiteral("Logo"))->fill, QColor(Qt::white));
    EXPECT_FALSE(designer.Unapplied());
    EXPECT_FALSE(designer.Unsaved());

    // A file that does not read is an error and changes nothing.
    report::WriteExportFile(dir.filePath(QStringLiteral("mala.fr3")), "<report><page><band/></page></report>");
    // The unreadable file costs one error message, and the report still gives its earlier text.
    EXPECT_FALSE(designer.Open(dir.filePath(QStringLiteral("mala.fr3"))));
    EXPECT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(report->SaveToText(), before);
}

TEST_F(Designer, AsksBeforeDroppingChangesNotAppliedOrNotSaved)
{
    struct Case {
        const char* what;
        bool edit;
        std::vector<ui::TModalResult> answers;
        int questions;
        bool closed;
        bool applied;
    };
    // The first answer is for unapplied changes and the second for unsaved ones. With mrYes then
    // mrNo the edit reaches the report, the file is not written and the window closes; mrCancel at
    // either question keeps it open.
    const Case cases[] = {
        {"nothing changed", false, {}, 0, true, false},
        {"cancelled", true, {ui::mrCancel}, 1, false, false},
        {"dropped", true, {ui::mrNo, ui::mrNo}, 2, true, false},
        {"applied, not saved", true, {ui::mrYes, ui::mrNo}, 2, true, true},
        {"applied, then kept open", true, {ui::mrYes, ui::mrCancel}, 2, false, true},
    };
    const QString original = report->SaveToText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what an earlier case applied, or the search for the new footer would find the old
        // edit.
        report->LoadFromText(original);
        messages.Clear();
        messages.Answers.assign(c.answers.begin(), c.answers.end());
        report::TDesignerWindow designer(*report);
        if (c.edit)
            Edit(designer);
        Click(designer, "Cerrar");
        EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::Dialog).size(), c.questions);
        // A dialog that was never finished keeps the result Rejected, which is how a window kept
        // open is told apart.
        EXPECT_EQ(designer.result() == QDialog::Accepted, c.closed);
        EXPECT_EQ(report->SaveToText().contains(QStringLiteral("Hoja [PAGE#]")), c.applied);
    }

    // Saved changes, and Esc, New and Open ask the same way.
    report->LoadFromText(original);
    report::TDesignerWindow designer(*report);
    Edit(designer);
    AnswerFileDialog(QStringLiteral("guardada"));
    Click(designer, "Guardar");
    // Drops what the save recorded, so that the empty list below speaks for the close alone.
    messages.Clear();
    Click(designer, "Cerrar");
    EXPECT_TRUE(messages.Texts().isEmpty());
    // One more edit after the save makes the window ask again.
    designer.Editor()->appendPlainText(QStringLiteral(" "));
    // One cancel for Esc and one for Nuevo: each stops at its first question, which gives the two
    // texts counted below.
    messages.Answers = {ui::mrCancel, ui::mrCancel};
    designer.reject();
    Click(designer, "Nuevo");
    EXPECT_EQ(messages.Texts().size(), 2);
    EXPECT_TRUE(designer.Editor()->toPlainText().contains(QStringLiteral("Hoja [PAGE#]"))) << "the editor kept its text";
}

} // namespace
} // namespace testing_report
