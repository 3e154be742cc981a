// Looking at work groups changes nothing: the grid's cell editor, the detail view and
// the row moves browse the record, and only a person's change starts an edit. Driven
// with real keys and clicks on the main form in grid view.

#include "tests/workgroups/MainFormFixture.h"

#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/ZorvelDBgrid.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

namespace mftest {

namespace {

// The second test types into this column and reads the text back from NOM_GRUT, so the index has
// to stay that field's position in the grid.
constexpr int kNameColumn = 1;

class BrowsingTest : public MainFormFixture {
protected:
    // Events are processed once the grid is shown and again after the record and column are
    // chosen, because the click positions below are computed from the laid-out grid. Each test
    // starts on group 2 in browse view.
    void SetUp() override
    {
        MainFormFixture::SetUp();
        CreateMainForm();
        form->Show();
        form->MostrarGrilla();
        app->ProcessMessages();
        GoTo(2);
        form->DBGFrm->SetSelectedIndex(kNameColumn);
        app->ProcessMessages();
    }

    QTableView* View() const { return form->DBGFrm->View(); }
    QPoint CurrentCell() const { return View()->visualRect(View()->currentIndex()).center(); }
    // Adds one row height to the centre of the current cell: with rows 20 high and a centre at y
    // 30 the click goes to y 50. A row must be in view below the current one.
    QPoint CellBelow() const { return CurrentCell() + QPoint(0, View()->rowHeight(View()->currentIndex().row())); }
    // An open editor is recognised by the focus alone: whatever widget has it, other than the view
    // itself, is returned. With the focus on the view or nowhere the result is null.
    QWidget* OpenEditor() const { return QApplication::focusWidget() != View() ? QApplication::focusWidget() : nullptr; }

    // Every row of the work-group table, every column quoted: the file's content.
    QString TableContent()
    {
        // The column list is built from the table's own schema, so new columns are covered too.
        // Columns A and B give quote(A) || ',' || quote(B). Without quote() a single NULL would
        // turn its whole row into NULL.
        const QString columns =
            Scalar(QStringLiteral(
                       "SELECT group_concat('quote(' || name || ')', \" || ',' || \") FROM pragma_table_info('NM_VOLPA')"))
                .toString();
        // Sorting by the key keeps the row order the same in both snapshots, so they differ only
        // when the data does.
        return Scalar(
                   QStringLiteral("SELECT group_concat(%1, '|') FROM (SELECT * FROM NM_VOLPA ORDER BY COD_EMPR, COD_GRUT)")
                       .arg(columns))
            .toString();
    }

    // A click on the selected cell opens its editor once no double-click can follow.
    static void WaitForClickEditor() { QTest::qWait(QApplication::doubleClickInterval() + 50); }
    void Click(QPoint at) const { QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, at); }
    void Key(Qt::Key key) const
    {
        // Keys go to the focused widget, so an open cell editor receives them rather than the view
        // behind it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : View();
        QTest::keyClick(target, key);
    }
};

TEST_F(BrowsingTest, LookingAtARecordNeitherEditsNorPostsIt)
{
    struct Case {
        const char* name;
        std::function<void()> look;
    };
    const std::vector<Case> cases{
        {"double-click opens the detail",
         [&] {
             QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, CurrentCell());
             app->ProcessMessages();
             EXPECT_TRUE(form->VistaDetalle());
             // Back to the grid, because the steps shared by all cases go on to click on its
             // cells.
             QTest::mouseClick(form->spbGrilla->Widget(), Qt::LeftButton);
         }},
        {"click on the current cell",
         [&] {
             Click(CurrentCell());
             WaitForClickEditor();
             EXPECT_NE(OpenEditor(), nullptr);
         }},
        {"F2", [&] { Key(Qt::Key_F2); }},
        {"F2 then Enter",
         [&] {
             Key(Qt::Key_F2);
             Key(Qt::Key_Return);
         }},
        {"Enter", [&] { Key(Qt::Key_Return); }},
        {"views switched",
         [&] {
             QTest::mouseClick(form->spbDetalle->Widget(), Qt::LeftButton);
             QTest::mouseClick(form->spbGrilla->Widget(), Qt::LeftButton);
         }},
    };
    const QString before = TableContent();
    // An empty snapshot would make the later comparisons pass without proving anything.
    ASSERT_FALSE(before.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case so that the Apply count is its own. The recorded errors
        // are kept, so one raised in an early case also fails the later ones.
        log->calls.clear();
        GoTo(2);
        form->DBGFrm->SetSelectedIndex(kNameColumn);
        View()->setFocus();
        c.look();
        // The state is checked before the row move as well: the move would post an edit and return
        // to browse, hiding that one had begun.
        EXPECT_EQ(dm->QryVolpa->State(), db::dsBrowse);
        // A row move and back, then a switch of views: any pending edit would post here.
        Click(CellBelow());
        Key(Qt::Key_Up);
        form->MostrarDetalle();
        form->MostrarGrilla();
        app->ProcessMessages();
        EXPECT_EQ(dm->QryVolpa->State(), db::dsBrowse);
        EXPECT_EQ(log->Count(QStringLiteral("Apply")), 0) << log->calls.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(TableContent(), before);
        EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(BrowsingTest, TheFirstTypedCharacterStartsTheEditAndTheStampsArePosted)
{
    const QString stampBefore =
        Scalar(QStringLiteral("SELECT ACT_HORA FROM NM_VOLPA WHERE COD_EMPR = 1 AND COD_GRUT = 2")).toString();
    View()->setFocus();
    Click(CurrentCell());
    WaitForClickEditor();
    // Opening the editor is not yet an edit; only the key below may start one.
    ASSERT_EQ(dm->QryVolpa->State(), db::dsBrowse);
    QWidget* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);

    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
    EXPECT_EQ(dm->QryVolpa->FieldByName(QStringLiteral("ACT_ESTA")).AsString(), QStringLiteral("M"));
    // The edit's start painted the record again; the typed text stays in the editor.
    ASSERT_EQ(OpenEditor(), editor);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("x"));

    QTest::keyClicks(editor, QStringLiteral("yz"));
    // Enter and the click on the next row finish the edit together, and must give exactly one
    // Apply.
    Key(Qt::Key_Return);
    Click(CellBelow());
    EXPECT_EQ(dm->QryVolpa->State(), db::dsBrowse);
    EXPECT_EQ(log->Count(QStringLiteral("Apply")), 1);
    // Blanks are removed before the comparison, so padding in the stored columns does not matter.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NOM_GRUT || '/' || ACT_ESTA || '/' || ACT_USUA FROM NM_VOLPA "
                                    "WHERE COD_EMPR = 1 AND COD_GRUT = 2"))
                  .toString()
                  .remove(QLatin1Char(' ')),
              QStringLiteral("xyz/M/ADMIN"));
    EXPECT_NE(Scalar(QStringLiteral("SELECT ACT_HORA FROM NM_VOLPA WHERE COD_EMPR = 1 AND COD_GRUT = 2")).toString(),
              stampBefore);
}

} // namespace

} // namespace mftest
