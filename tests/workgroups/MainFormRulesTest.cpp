// The main form's edit rules, driven as a person drives them: clicks on the check box
// and the radio buttons, keys typed into the boxes, the navigator's states.

#include "tests/workgroups/MainFormFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/ZNavegador.h"
#include "suite/components/ZorvelDBgrid.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>

namespace mftest {

namespace {

// Runs against a form that is really shown, since the rules are triggered by mouse and key events
// on its widgets. Fields are read straight from the dataset, to tell what is stored from what a
// box displays.
class MainFormRulesTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        CreateMainForm();
        form->Show();
        // Handles the pending show and layout events, so the widgets have their final sizes before
        // a click position is worked out from them.
        app->ProcessMessages();
    }

    db::TField& Field(const char* name) const { return dm->QryVolpa->FieldByName(QString::fromLatin1(name)); }
    components::SClientDataSet& WorkGroups() const { return *dm->QryVolpa; }

    void ClickCheckBox()
    {
        QWidget* box = form->DBCheckBox1->Widget();
        // Clicks near the left edge, on the check mark. The default is the widget's centre, which
        // can lie beyond the caption, where a check box does not react.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    void ChooseRotation(int index)
    {
        QRadioButton* button = form->DBRGTIP_ROTT->Button(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    QLineEdit* RestDayEditor() const { return qobject_cast<QLineEdit*>(form->DBEdtDIA_DESC->Widget()); }

    // Stores a rest-rotation flag in a work group through the dataset.
    void StoreRestRotation(int group, const QString& flag)
    {
        // Goes through the dataset instead of the check box, so a test can prepare a record
        // without clicking. "S" is stored with day 5, any other flag with day 0.
        GoTo(group);
        WorkGroups().Edit();
        Field("ROT_DESC").SetAsString(flag);
        Field("DIA_DESC").SetAsInteger(flag == QLatin1String("S") ? 5 : 0);
        WorkGroups().Post();
    }
};

// ---------------------------------------------------------------- rest rotation

TEST_F(MainFormRulesTest, TickingRestRotationWhileEditingSwitchesTheDayBoxAndTheDay)
{
    EXPECT_TRUE(form->DBEdtDIA_DESC->Enabled()); // nothing stored before the first change
    GoTo(1);
    WorkGroups().Edit();
    ASSERT_FALSE(form->DBCheckBox1->Checked());

    ClickCheckBox();
    EXPECT_TRUE(form->DBCheckBox1->Checked());
    EXPECT_TRUE(form->DBEdtDIA_DESC->Enabled());
    // The null check belongs to the value check below: ticking must store a real 0, whereas
    // unticking leaves the day null.
    EXPECT_FALSE(Field("DIA_DESC").IsNull());
    EXPECT_EQ(Field("DIA_DESC").AsInteger(), 0);

    ClickCheckBox();
    EXPECT_FALSE(form->DBCheckBox1->Checked());
    EXPECT_FALSE(form->DBEdtDIA_DESC->Enabled());
    EXPECT_TRUE(Field("DIA_DESC").IsNull());
    EXPECT_TRUE(messages.Errors().isEmpty());
}

TEST_F(MainFormRulesTest, BrowsingRecordsWithOtherFlagsChangesNeitherTheBoxNorTheDay)
{
    // Group 2 gets the flag and day 5, group 1 ends without either, so moving between them flips
    // the check box without any edit.
    StoreRestRotation(2, QStringLiteral("S"));
    GoTo(1);
    WorkGroups().Edit();
    ClickCheckBox();
    ClickCheckBox(); // unticked while editing: the box goes off
    WorkGroups().Post();
    ASSERT_FALSE(form->DBEdtDIA_DESC->Enabled());

    GoTo(2);
    // The check box follows the record, but the day box stays off and day 5 survives: the rule
    // acts on a change of the flag only while the record is being edited or inserted.
    EXPECT_TRUE(form->DBCheckBox1->Checked());
    EXPECT_FALSE(form->DBEdtDIA_DESC->Enabled());
    EXPECT_EQ(Field("DIA_DESC").AsInteger(), 5);
    GoTo(1);
    EXPECT_FALSE(form->DBEdtDIA_DESC->Enabled());
    EXPECT_TRUE(Field("DIA_DESC").IsNull());
}

TEST_F(MainFormRulesTest, InsertingWhileTickedTakesTheDefaultAndClearsTheDay)
{
    StoreRestRotation(2, QStringLiteral("S"));
    GoTo(2);
    ASSERT_TRUE(form->DBCheckBox1->Checked());
    // The new record's default "N" unticks the box while the dataset is already inserting, so this
    // counts as a change by the user's edit and the day is cleared, unlike when browsing.
    WorkGroups().Insert();
    EXPECT_EQ(Field("ROT_DESC").AsString(), QStringLiteral("N"));
    EXPECT_FALSE(form->DBCheckBox1->Checked());
    EXPECT_FALSE(form->DBEdtDIA_DESC->Enabled());
    EXPECT_TRUE(Field("DIA_DESC").IsNull());
}

// ---------------------------------------------------------------- rest-validation day

TEST_F(MainFormRulesTest, RestValidationDayAboveThirtyOneIsRefusedAsItIsTyped)
{
    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> type;
        QStringList errors;
        bool dayReset;
    };
    const QString refused = QStringLiteral("Día validación rotación descanso no debe ser mayor a 31.");
    const std::vector<Case> cases{
        {"31", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("31")); }, {}, false},
        {"0", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("0")); }, {}, false},
        {"-5",
         [](QLineEdit* e) {
             QTest::keyClicks(e, QStringLiteral("5"));
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_Minus);
         },
         {},
         false},
        {"32", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("32")); }, {refused}, true},
        {"emptied",
         [](QLineEdit* e) {
             QTest::keyClicks(e, QStringLiteral("7"));
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         {},
         false},
        {"blanks", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("  ")); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoTo(1);
        WorkGroups().Edit();
        Field("DIA_DESC").Clear();
        messages.Clear();
        QLineEdit* editor = RestDayEditor();
        editor->setFocus();
        c.type(editor);

        EXPECT_EQ(messages.Errors(), c.errors);
        EXPECT_EQ(WorkGroups().State(), db::dsEdit);
        if (c.dayReset) {
            EXPECT_EQ(Field("DIA_DESC").AsInteger(), 0);
            EXPECT_FALSE(Field("DIA_DESC").IsNull());
            EXPECT_EQ(form->DBEdtDIA_DESC->Text(), QStringLiteral("0"));
        } else {
            EXPECT_TRUE(Field("DIA_DESC").IsNull());
        }
        WorkGroups().Cancel();
    }
}

TEST_F(MainFormRulesTest, RestValidationDayThatIsNoNumberFailsWithTheConversionError)
{
    GoTo(1);
    WorkGroups().Edit();
    Field("DIA_DESC").SetAsInteger(4);
    QLineEdit* editor = RestDayEditor();
    editor->setFocus();
    // With the old text selected, the minus replaces the 4 and the editor holds "-" alone instead
    // of a readable number.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Minus);
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_TRUE(messages.Errors()[0].contains(QStringLiteral("'-'")));
    // The conversion fails before anything is written, so the stored day remains.
    EXPECT_EQ(Field("DIA_DESC").AsInteger(), 4);
}

// ---------------------------------------------------------------- rotation type

TEST_F(MainFormRulesTest, ChoosingARotationTypePullsTheDayTextIntoItsRange)
{
    struct Case {
        const char* day;
        int item;
        const char* expected;
    };
    const Case cases[] = {
        {"5", 0, "0"},  {"5", 1, "5"}, {"8", 1, "1"}, {"8", 2, "8"}, {"16", 2, "1"},  {"16", 3, "16"},
        {"32", 3, "1"}, {"0", 3, "1"}, {"0", 0, "0"}, {"", 3, ""},   {"  ", 1, "  "}, {"7", 1, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " / " + std::to_string(c.item));
        GoTo(1);
        WorkGroups().Edit();
        // Another type first, so that the choice is a change.
        Field("TIP_ROTT").SetAsString(c.item == 0 ? QStringLiteral("M") : QStringLiteral("D"));
        form->DBEdtDIA_ROTT->SetText(QString::fromLatin1(c.day));
        ChooseRotation(c.item);
        EXPECT_EQ(form->DBRGTIP_ROTT->ItemIndex(), c.item);
        EXPECT_EQ(form->DBEdtDIA_ROTT->Text(), QString::fromLatin1(c.expected));
        WorkGroups().Cancel();
    }
    EXPECT_TRUE(messages.Errors().isEmpty());
}

TEST_F(MainFormRulesTest, ARotationTypeWithoutItemLeavesTheDayText)
{
    GoTo(1);
    WorkGroups().Edit();
    // Here the text comes before the type, since storing the type is the very change under test.
    // 40 lies above the ranges of all items, so any correction would show.
    form->DBEdtDIA_ROTT->SetText(QStringLiteral("40"));
    Field("TIP_ROTT").SetAsString(QStringLiteral("X"));
    EXPECT_EQ(form->DBRGTIP_ROTT->ItemIndex(), -1);
    EXPECT_EQ(form->DBEdtDIA_ROTT->Text(), QStringLiteral("40"));
}

// ---------------------------------------------------------------- group code

TEST_F(MainFormRulesTest, GroupCodeCanBeTypedOnlyWhileInserting)
{
    const auto expectActive = [&](bool active) {
        EXPECT_EQ(form->DBEdtCOD_GRUT->Enabled(), active);
        EXPECT_EQ(form->DBEdtCOD_GRUT->Color(), active ? ui::clWindow : ui::clInactiveBorder);
        const ui::TColumn& first = form->DBGFrm->Columns(0);
        EXPECT_EQ(first.ReadOnly(), !active);
        EXPECT_EQ(first.Color(), active ? ui::clWindow : QColor(233, 233, 233));
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool active;
    };
    const std::vector<Step> steps{
        {"opened", [] {}, false},
        {"insert", [&] { WorkGroups().Insert(); }, true},
        {"cancel", [&] { WorkGroups().Cancel(); }, false},
        {"edit", [&] { WorkGroups().Edit(); }, false},
        {"post",
         [&] {
             Field("NOM_GRUT").SetAsString(QStringLiteral("Cambiado"));
             WorkGroups().Post();
         },
         false},
        {"insert again", [&] { WorkGroups().Insert(); }, true},
        {"close", [&] { WorkGroups().Close(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        expectActive(step.active);
    }
}

// ---------------------------------------------------------------- with the navigator

TEST_F(MainFormRulesTest, NewGroupTypedThroughTheFormIsRefusedByARuleThenSaved)
{
    components::TZNavegador& navigator = *form->ZNvgdrFrm;
    navigator.BtnClick(components::nbInsert);
    const auto type = [](ui::TDBEdit* box, const QString& text) {
        auto* editor = qobject_cast<QLineEdit*>(box->Widget());
        editor->setFocus();
        QTest::keyClicks(editor, text);
    };
    type(form->DBEdtCOD_GRUT, QStringLiteral("77"));
    type(form->DBEdtNOM_GRUT, QStringLiteral("Grupo nuevo"));
    ChooseRotation(1);
    type(form->DBEdtDIA_ROTT, QStringLiteral("9"));
    type(form->Step(1).shiftBox, QStringLiteral("2"));
    QTest::mouseClick(navigator.Button(components::nbPost), Qt::LeftButton);

    EXPECT_EQ(messages.Errors(),
              QStringList{QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 7 Ya Que es Semanal.")});
    EXPECT_EQ(WorkGroups().State(), db::dsInsert);
    EXPECT_EQ(Field("COD_GRUT").AsInteger(), 77);
    EXPECT_EQ(Field("NOM_GRUT").AsString().trimmed(), QStringLiteral("Grupo nuevo"));
    EXPECT_EQ(Field("TUR_ROT1").AsInteger(), 2);
    EXPECT_EQ(Field("DtfNmbTurn1").AsString().trimmed(), QStringLiteral("Tarde 14:00 a 22:00"));

    messages.Clear();
    form->DBEdtDIA_ROTT->Widget()->setFocus();
    qobject_cast<QLineEdit*>(form->DBEdtDIA_ROTT->Widget())->selectAll();
    type(form->DBEdtDIA_ROTT, QStringLiteral("3"));
    QTest::mouseClick(navigator.Button(components::nbPost), Qt::LeftButton);
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(WorkGroups().State(), db::dsBrowse);
    EXPECT_EQ(Field("COD_EMPR").AsInteger(), 1);
    EXPECT_EQ(Field("ACT_ESTA").AsString(), QStringLiteral("A"));
    EXPECT_FALSE(form->DBEdtCOD_GRUT->Enabled());
    EXPECT_EQ(form->Step(1).nameBox->Text().trimmed(), QStringLiteral("Tarde 14:00 a 22:00"));
}

} // namespace

} // namespace mftest
