// The detail area as a person uses it with the keyboard and the mouse: what the boxes
// show after the form's own rules changed their fields, the step labels' information,
// the radio group's keys, the focus after an insert and one message per fault.

#include "tests/workgroups/MainFormFixture.h"

#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Label.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/ZInfoAyuda.h"
#include "suite/components/ZNavegador.h"
#include "suite/components/ZorvelDBgrid.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace mftest {

namespace {

using Kind = ui::TRecordingMessageService::Kind;

class DetailKeyboardTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        CreateMainForm();
        form->Show();
        form->MostrarDetalle();
        form->Widget()->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // most tests here send their keys to it, so a window that does not become active ends the
        // test at once.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        app->ProcessMessages();
    }

    db::TField& Field(const char* name) const { return dm->QryVolpa->FieldByName(QString::fromLatin1(name)); }
    static QLineEdit* Editor(ui::TDBEdit* box) { return qobject_cast<QLineEdit*>(box->Widget()); }
    void TypeInto(ui::TDBEdit* box, const QString& text) const
    {
        // Selecting all first makes the typed text replace the old value. The focus stays in the
        // box afterwards, so the caller decides when it is left.
        Editor(box)->setFocus();
        Editor(box)->selectAll();
        QTest::keyClicks(Editor(box), text);
    }
    // Presses 8 pixels in from the left edge at half height, for instance (8, 10) on a widget 20
    // high. A radio button has its indicator there, while the centre of a wide one can lie beyond
    // its clickable part.
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2)); }
};

TEST_F(DetailKeyboardTest, AShiftBoxShowsTheFieldThatTheShiftCheckCleared)
{
    GoTo(1);
    ui::TDBEdit* shiftBox = form->Step(1).shiftBox;
    TypeInto(shiftBox, QStringLiteral("99"));
    Editor(form->DBEdtNOM_GRUT)->setFocus(); // leaving the box writes it

    EXPECT_EQ(messages.Texts(Kind::Message), QStringList{QStringLiteral("Turno no existe en la base de datos")});
    EXPECT_TRUE(Field("TUR_ROT1").IsNull());
    EXPECT_EQ(shiftBox->Text(), QString());
    // The round trip through the grid checks that the refused 99 does not come back when the
    // detail is shown again.
    form->MostrarGrilla();
    form->MostrarDetalle();
    EXPECT_EQ(shiftBox->Text(), QString());
}

TEST_F(DetailKeyboardTest, AStepLabelTellsTheStepsShiftCodeNameAndProgram)
{
    GoTo(1);
    ui::TLabel* label = form->Step(1).label;
    ASSERT_TRUE(form->ZInfoAyuda1->TieneEntrada(label));
    // The press and the release are sent separately, and between them they may bring up only one
    // dialog.
    QTest::mousePress(label->Widget(), Qt::LeftButton);
    QTest::mouseRelease(label->Widget(), Qt::LeftButton);

    const QStringList shown = messages.Texts(Kind::Dialog);
    ASSERT_EQ(shown.size(), 1);
    // The name is compared without padding, and it must not be empty, or the expected text would
    // not show that a name was found.
    const QString name = Field("DtfNmbTurn1").AsString().trimmed();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(shown[0], QStringLiteral("Código: %1\nNombre: %2\nPrograma: %3")
                            .arg(Field("TUR_ROT1").AsString(), name, form->ZInfoAyuda1->Entrada(label)));
}

TEST_F(DetailKeyboardTest, TheRotationTypeIsOneTabStopAndTheArrowsChoose)
{
    GoTo(1); // weekly
    ui::TDBRadioGroup* group = form->DBRGTIP_ROTT;
    ASSERT_EQ(group->ItemIndex(), 1);
    int stops = 0;
    // Counts the buttons that Tab can reach. One stop for the whole group means the tab policy has
    // to sit on the chosen button alone.
    for (int i = 0; i < 4; ++i)
        stops += (group->Button(i)->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(group->Button(1)->focusPolicy() & Qt::TabFocus);

    // Tab from the box before the group lands on its chosen button, the next Tab leaves it.
    Editor(form->DBEdtMAX_EMPL)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), group->Button(1));

    struct Step {
        Qt::Key key;
        int item;
        const char* value;
    };
    // From item 1, Down goes to 2 and Right to 3; the next Down wraps to 0, Up wraps back to 3 and
    // Left ends on 2. Down and Right are thus one direction, Up and Left the other.
    const Step steps[] = {{Qt::Key_Down, 2, "Q"},
                          {Qt::Key_Right, 3, "M"},
                          {Qt::Key_Down, 0, "D"},
                          {Qt::Key_Up, 3, "M"},
                          {Qt::Key_Left, 2, "Q"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        // Sent to whichever button the previous step left focused, so the focus has to follow the
        // choice for the next key to work.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(group->ItemIndex(), step.item);
        EXPECT_EQ(QApplication::focusWidget(), group->Button(step.item));
        EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(group->Focused());
    // The value of the last arrow step, item 2, outlives leaving the group by Tab.
    EXPECT_EQ(Field("TIP_ROTT").AsString(), QStringLiteral("Q"));
}

TEST_F(DetailKeyboardTest, AfterTheNavigatorsInsertTheKeysGoToTheFirstBoxThatTakesAValue)
{
    struct Case {
        const char* view;
        bool detail;
    };
    for (const Case c : {Case{"detail", true}, Case{"grid", false}}) {
        SCOPED_TRACE(c.view);
        c.detail ? form->MostrarDetalle() : form->MostrarGrilla();
        Click(form->ZNvgdrFrm->Button(components::nbInsert));
        ASSERT_EQ(dm->QryVolpa->State(), db::dsInsert);
        // In the detail the focus belongs in the group code box, in the grid on the first widget
        // of its tab chain.
        QWidget* expected = c.detail ? form->DBEdtCOD_GRUT->Widget() : form->DBGFrm->TabChain().front();
        EXPECT_EQ(QApplication::focusWidget(), expected);
        if (c.detail) {
            // Typing shows that the box really accepts a value, not just that it holds the focus.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("88"));
            EXPECT_EQ(form->DBEdtCOD_GRUT->Text(), QStringLiteral("88"));
        }
        // Ends the insert so that the next view starts a new one from a data set that is not
        // already inserting.
        dm->QryVolpa->Cancel();
    }
}

TEST_F(DetailKeyboardTest, ADayThatIsNoNumberThenAClickOnARotationTypeGivesOneMessage)
{
    GoTo(2); // daily
    TypeInto(form->DBEdtDIA_ROTT, QStringLiteral(" 7 "));
    // The click tries to take the focus away from a box whose text cannot be written. Leaving the
    // box and changing the group could each report that, yet one message is expected.
    Click(form->DBRGTIP_ROTT->Button(1));

    EXPECT_EQ(messages.Errors().size(), 1) << messages.Errors().join(QLatin1Char('|')).toStdString();
    // The box kept the focus and its text; the press on "Semanal" did nothing.
    EXPECT_TRUE(form->DBEdtDIA_ROTT->Focused());
    EXPECT_EQ(form->DBEdtDIA_ROTT->Text(), QStringLiteral(" 7 "));
    // Item 0 is the daily type that group 2 started with.
    EXPECT_EQ(form->DBRGTIP_ROTT->ItemIndex(), 0);
}

} // namespace

} // namespace mftest
