/*
 * Presses the buttons of a navigator bound to a dataset and checks which ones are enabled, where
 * the cursor lands, what the database then holds and what the user is told. The dataset tests
 * attach the fixture's source first and then call Shifts() to get the twelve rows they count on.
 * Enabled() reads the buttons back as one set, so a whole state is compared in a single
 * expectation. Answers to questions must be queued before the click that raises them, since the
 * click runs the question to its end before returning.
 */
#include "ComponentsFixture.h"

#include "platform/db/Field.h"
#include "suite/components/ZNavegador.h"

#include <QToolButton>
#include <type_traits>

using namespace components;

namespace {

// Looks at implicit conversion only: a bare mask such as 5u must not pass where a set is expected.
// An explicit constructor would not trip it.
static_assert(!std::is_convertible_v<unsigned, TButtonSet>, "buttons are named, not numbered bits");

class NavegadorTest : public comptest::ComponentsTest {
protected:
    // Built while the fixture is constructed, so the base class must have set `owner` in its
    // constructor and not in SetUp().
    TZNavegador* nav = new TZNavegador(owner);

    // Walks the indexes 0 to kNavigateBtnCount - 1, so the enumerators must stay contiguous from
    // zero; one outside that range would go unnoticed.
    TButtonSet Enabled() const
    {
        TButtonSet set;
        for (int i = 0; i < kNavigateBtnCount; ++i)
            if (nav->ButtonEnabled(static_cast<TNavigateBtn>(i)))
                set |= NavButton(static_cast<TNavigateBtn>(i));
        return set;
    }
    // QAbstractButton::click() does nothing on a disabled button, so a wrong enabled state shows
    // up in the expectation after the click, not here.
    void Click(TNavigateBtn button) { nav->Button(button)->click(); }
};

constexpr TButtonSet Set(std::initializer_list<TNavigateBtn> buttons)
{
    TButtonSet set;
    for (TNavigateBtn b : buttons)
        set |= NavButton(b);
    return set;
}

TEST_F(NavegadorTest, ButtonsFollowTheDatasetState)
{
    nav->SetDataSource(source);
    // Has to come before Shifts(), while the source has no rows to offer.
    EXPECT_EQ(Enabled(), TButtonSet{}) << "no dataset";
    db::TDataSet* ds = Shifts();

    // Each action starts from the state the previous one left, so the order of the steps is part
    // of the test. "editing" happens on the last record, which is why First and Prior are still
    // expected there but Next and Last are not.
    struct Step {
        const char* what;
        std::function<void()> action;
        TButtonSet enabled;
    };
    const TButtonSet browsing = Set({nbInsert, nbDelete, nbEdit, nbRefresh});
    const Step steps[] = {
        {"open, on the first record", [] {}, browsing | Set({nbNext, nbLast})},
        {"in the middle", [&] { ds->Next(); }, browsing | Set({nbFirst, nbPrior, nbNext, nbLast})},
        {"on the last record", [&] { ds->Last(); }, browsing | Set({nbFirst, nbPrior})},
        {"editing", [&] { ds->Edit(); }, Set({nbFirst, nbPrior, nbDelete, nbPost, nbCancel})},
        {"closed",
         [&] {
             // Ends the edit of the previous step, so that the dataset is closed from browsing.
             ds->Cancel();
             ds->Close();
         },
         {}},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(Enabled(), step.enabled) << step.what;
    }
}

TEST_F(NavegadorTest, PressesMoveEditAndPostThroughTheServer)
{
    nav->SetDataSource(source);
    db::TDataSet* ds = Shifts();
    Click(nbLast);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_TURN")).AsInteger(), 12);
    Click(nbPrior);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_TURN")).AsInteger(), 11);
    Click(nbFirst);
    Click(nbNext);
    // RecNo counts from 1, and the edit below relies on this second row being COD_TURN 2, the one
    // the SELECT reads.
    EXPECT_EQ(ds->RecNo(), 2);

    Click(nbEdit);
    ASSERT_EQ(ds->State(), db::dsEdit);
    ds->FieldByName(QStringLiteral("NOM_TURN")).SetAsString(QStringLiteral("Tarde larga"));
    Click(nbPost);
    EXPECT_EQ(ds->State(), db::dsBrowse);
    // Reads the table and not the dataset, which proves that the post went beyond the local
    // buffer.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NOM_TURN FROM NM_TURNO WHERE COD_EMPR = 1 AND COD_TURN = 2")).toString(),
              QStringLiteral("Tarde larga"));
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(NavegadorTest, DeleteAsksAndDoesNothingOnNo)
{
    nav->SetDataSource(source);
    db::TDataSet* ds = Shifts();
    messages.Answers = {ui::mrNo};
    Click(nbDelete);
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(messages.Entries()[0].text, QStringLiteral("¿Borrar el registro?"));
    EXPECT_EQ(messages.Entries()[0].type, ui::TMsgDlgType::mtConfirmation);
    EXPECT_EQ(messages.Entries()[0].buttons, ui::mbYesNo);
    EXPECT_EQ(ds->RecordCount(), 12);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO WHERE COD_EMPR = 1")).toInt(), 12);

    // The cursor never left the first record, so Yes removes COD_TURN 1 and twelve rows become
    // eleven.
    messages.Answers = {ui::mrYes};
    Click(nbDelete);
    EXPECT_EQ(ds->RecordCount(), 11);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_TURNO WHERE COD_EMPR = 1 AND COD_TURN = 1")).toInt(), 0);
}

TEST_F(NavegadorTest, AServerRefusalIsShownAndTheInsertStays)
{
    nav->SetDataSource(source);
    db::TDataSet* ds = Shifts();
    Click(nbInsert);
    ASSERT_EQ(ds->State(), db::dsInsert);
    ds->FieldByName(QStringLiteral("COD_EMPR")).SetAsInteger(1);
    ds->FieldByName(QStringLiteral("COD_TURN")).SetAsInteger(3); // already there
    ds->FieldByName(QStringLiteral("NOM_TURN")).SetAsString(QStringLiteral("Repetido"));
    Click(nbPost);
    ASSERT_EQ(messages.Errors().size(), 1u);
    EXPECT_TRUE(messages.Errors()[0].contains(QStringLiteral("Ya existe un registro con la misma llave")));
    // The refused row stays open with what was typed, so the user can correct it and post again,
    // or cancel.
    EXPECT_EQ(ds->State(), db::dsInsert);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM_TURN")).AsString(), QStringLiteral("Repetido"));
    EXPECT_TRUE(nav->ButtonEnabled(nbPost));
    EXPECT_TRUE(nav->ButtonEnabled(nbCancel));

    Click(nbCancel);
    EXPECT_EQ(ds->State(), db::dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 12);
}

TEST_F(NavegadorTest, VisibleButtonsAndHints)
{
    nav->SetVisibleButtons(Set({nbFirst, nbPrior, nbNext, nbLast}));
    EXPECT_TRUE(nav->ButtonVisible(nbNext));
    EXPECT_FALSE(nav->ButtonVisible(nbDelete));
    // isHidden() tells an explicit hide; isVisible() would be false for every button here because
    // the form is not shown.
    EXPECT_TRUE(nav->Button(nbDelete)->isHidden());

    // An empty list keeps the buttons' own hints; a given line replaces its button's.
    nav->SetHints(rtl::TStringList{});
    EXPECT_EQ(nav->ButtonHint(nbFirst), QStringLiteral("Primer registro"));
    // Lines match buttons by position: the first goes to nbFirst, the blank second leaves nbPrior
    // its own hint, the third goes to nbNext, and nbRefresh lies past the end of the list.
    nav->SetHints(rtl::TStringList{QStringLiteral("Inicio"), QString(), QStringLiteral("Adelante")});
    EXPECT_EQ(nav->ButtonHint(nbFirst), QStringLiteral("Inicio"));
    EXPECT_EQ(nav->ButtonHint(nbPrior), QStringLiteral("Registro anterior"));
    EXPECT_EQ(nav->Button(nbNext)->toolTip(), QStringLiteral("Adelante"));
    EXPECT_EQ(nav->ButtonHint(nbRefresh), QStringLiteral("Refrescar datos"));
}

} // namespace
