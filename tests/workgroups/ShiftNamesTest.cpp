// The 32 calculated shift names and the check of a shift code written into a step,
// with the server calls they make counted in order.

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Component.h"
#include "suite/components/SClientDataSet.h"
#include "tests/workgroups/WorkGroupFixture.h"
#include "workgroups/Steps.h"

#include <utility>

namespace wgtest {
namespace {

const QString kNoShift = QStringLiteral("Turno no existe en la base de datos");

// The tests compare three traces of one action: the shift lookups in the order they reached the
// server, the calculated names, and the messages shown. Opening and moving make calls of their
// own, so a test that counts lookups clears the log first or knows which ones to expect.
class ShiftNames : public WorkGroupFixture {
protected:
    // The names of the current record, step by step; null as "-".
    QStringList Names() const
    {
        QStringList names;
        // Steps count from 1, while the list built here counts from 0.
        for (int step = 1; step <= nmvolpa::kStepCount; ++step)
            names << (dm->NameField(step).IsNull() ? QStringLiteral("-") : dm->NameField(step).AsString());
        return names;
    }
    static QStringList NamesWith(std::initializer_list<std::pair<int, const char*>> named)
    {
        // Starts with a dash for every step and fills in only the named ones; {10, "Noche"} goes
        // to index 9. A test therefore also states that all other steps have no name.
        QStringList names(nmvolpa::kStepCount, QStringLiteral("-"));
        for (const auto& [step, name] : named)
            names[step - 1] = QString::fromUtf8(name);
        return names;
    }
    // Puts the current record in edit and forgets the calls that took.
    void EditGroup(int company, int group)
    {
        // Moving to a record calculates its names and so fetches shifts. Forget has to come last,
        // or those lookups would mix with those of the change under test.
        GoTo(company, group);
        dm->QryVolpa->Edit();
        Forget();
    }
};

TEST_F(ShiftNames, RecordWithoutCodesIsCalculatedWithoutAnyCall)
{
    OpenWorkGroups(); // the first row, group 10, is the one buffered
    // The trailing space is part of the entry: the log writes provider, space and parameter
    // values, and this fetch has no parameters.
    EXPECT_EQ(log->calls, QStringList{"Fetch DtsPVolpa "});
    EXPECT_EQ(Names(), NamesWith({}));
    dm->QryVolpa->Edit();
    EXPECT_EQ(log->Count("Fetch DtsPTurno"), 0);
}

TEST_F(ShiftNames, EveryCodedStepIsLookedUpInStepOrderRepeatsIncluded)
{
    OpenWorkGroups();
    Forget();
    GoTo(1, 20);
    // Steps 1 and 2 both hold code 1, which is asked for twice. Then come step 10 with 3, step 13
    // with -4 and step 32 with 7.
    EXPECT_EQ(log->ShiftLookups(), (QStringList{"1:1", "1:1", "1:3", "1:-4", "1:7"}));
    EXPECT_EQ(Names(), NamesWith({{1, "Mañana"}, {2, "Mañana"}, {10, "Noche"}, {13, "Negativo"}}));
    EXPECT_EQ(dm->FindComponent("QryVolpaDtfNmbTur10"), &dm->NameField(10));
    // The code the server does not name stays, unnoticed.
    EXPECT_EQ(dm->ShiftField(32).AsInteger(), 7);
    EXPECT_EQ(dm->QryVolpa->State(), db::dsBrowse);
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(ShiftNames, NamesComeFromTheCurrentCompanyNotTheRecords)
{
    OpenWorkGroups(1);
    GoTo(2, 30);
    // The record belongs to company 2 and holds codes 1 and 0, but both are looked up in company
    // 1, where only 1 has a name.
    EXPECT_EQ(Names(), NamesWith({{1, "Mañana"}})); // company 1 has no shift 0
    // The application's tag carries the current company. Changing it does not touch names already
    // calculated, so the test leaves the record and comes back to have them calculated again.
    app->SetTag(2);
    GoTo(1, 10);
    Forget();
    GoTo(2, 30);
    EXPECT_EQ(log->ShiftLookups(), (QStringList{"2:1", "2:0"}));
    EXPECT_EQ(Names(), NamesWith({{1, "Diurno Andino"}, {2, "Cero Andino"}}));
}

TEST_F(ShiftNames, NothingIsKeptBetweenCalculations)
{
    OpenWorkGroups();
    GoTo(1, 20);
    // Both changes bypass the server, so only a new lookup can notice them.
    Exec(QStringLiteral("UPDATE NM_TURNO SET NOM_TURN = 'Madrugada' WHERE COD_EMPR = 1 AND COD_TURN = 1"));
    Exec(QStringLiteral("DELETE FROM NM_TURNO WHERE COD_EMPR = 1 AND COD_TURN = 3"));
    GoTo(1, 10);
    GoTo(1, 20);
    EXPECT_EQ(Names(), NamesWith({{1, "Madrugada"}, {2, "Madrugada"}, {13, "Negativo"}}));
    // Deleting the shift takes away the name, not the code held by the record.
    EXPECT_EQ(dm->ShiftField(10).AsInteger(), 3);
}

TEST_F(ShiftNames, KnownCodeIsLookedUpByTheRecalculationThenByTheCheck)
{
    OpenWorkGroups();
    EditGroup(1, 10);
    dm->ShiftField(5).SetAsInteger(2);
    // One assignment gives two equal lookups, one to recalculate the names and one for the check.
    // Group 10 has no other codes that would add calls.
    EXPECT_EQ(log->ShiftLookups(), (QStringList{"1:2", "1:2"}));
    EXPECT_EQ(dm->ShiftField(5).AsInteger(), 2);
    EXPECT_EQ(dm->NameField(5).AsString(), "Tarde");
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(ShiftNames, UnknownCodeIsClearedFirstThenOneMessage)
{
    OpenWorkGroups();
    EditGroup(1, 20);
    bool clearedWhenShown = false;
    QStringList callsWhenShown;
    // Runs while the message is being shown, still inside the assignment below, and so captures
    // what had already happened by then.
    messages.OnMessage = [&] {
        clearedWhenShown = dm->ShiftField(3).IsNull();
        callsWhenShown = log->ShiftLookups();
    };
    dm->ShiftField(3).SetAsInteger(8);

    // Code 8 is third because step 3 comes after steps 1 and 2 and before step 10.
    const QStringList recalculation{"1:1", "1:1", "1:8", "1:3", "1:-4", "1:7"};
    const QStringList check{"1:8"};
    const QStringList recalculationAfterClearing{"1:1", "1:1", "1:3", "1:-4", "1:7"};
    EXPECT_EQ(log->ShiftLookups(), recalculation + check + recalculationAfterClearing);
    // All twelve lookups, 6 + 1 + 5, were made before the message appeared, so the second
    // recalculation comes from the clearing and precedes the message.
    EXPECT_EQ(callsWhenShown, log->ShiftLookups());
    EXPECT_TRUE(clearedWhenShown);
    EXPECT_EQ(messages.Texts(), QStringList{kNoShift});
    EXPECT_EQ(messages.Entries().front().kind, ui::TRecordingMessageService::Kind::Message);
    EXPECT_TRUE(dm->ShiftField(3).IsNull());
    EXPECT_TRUE(dm->NameField(3).IsNull());
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
}

TEST_F(ShiftNames, EveryCodeIsAskedForAndOnlyANamelessOneIsCleared)
{
    struct Case {
        int company;
        int code;
        bool kept;
    };
    const Case cases[] = {
        {1, 0, false},                 // 0 is a code; company 1 has no shift 0
        {2, 0, true},   {1, -4, true}, // negative codes too
        {1, -1, false}, {1, 9, false}, // a shift whose name has no value
        {1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(c.company).arg(c.code).toStdString());
        dm->QryVolpa->Close();
        OpenWorkGroups(c.company);
        // The record is of company 1 even when company 2 is open, so the company in the expected
        // lookup can only be the current one.
        EditGroup(1, 10);
        dm->ShiftField(7).SetAsInteger(c.code);
        const QString lookup = QStringLiteral("%1:%2").arg(c.company).arg(c.code);
        // Two lookups are expected for a cleared code as well: the recalculation after clearing
        // finds no code left in the record and asks for nothing.
        EXPECT_EQ(log->ShiftLookups(), (QStringList{lookup, lookup}));
        EXPECT_EQ(dm->ShiftField(7).IsNull(), !c.kept);
        EXPECT_EQ(messages.Texts(), c.kept ? QStringList{} : QStringList{kNoShift});
        dm->QryVolpa->Cancel();
    }
}

TEST_F(ShiftNames, EachChangeHandlerIsFoundByItsNameAndChecksItsOwnStep)
{
    OpenWorkGroups();
    EditGroup(1, 10);
    // Every step holds a code without a name, written past the fields' change events so
    // that only the handlers called here check them.
    for (const nmvolpa::StepNames& step : nmvolpa::kSteps) {
        db::TSmallintField& field = dm->ShiftField(step.number);
        // Takes the handler off during the write and puts it back after it. With the handler in
        // place the 99 would be checked and cleared at once.
        const rtl::TNotifyEvent bound = std::exchange(field.OnChange, nullptr);
        field.SetAsInteger(99);
        field.OnChange = bound;
    }
    Forget();
    for (const nmvolpa::StepNames& step : nmvolpa::kSteps) {
        SCOPED_TRACE(step.changeHandler);
        // The handler is found by name and gets no sender, so it has to know its step without one.
        rtl::BindNotify(dm, step.changeHandler)(nullptr);
        // After the handler of step n, steps 1 to n are empty and the later ones still hold 99. A
        // handler bound to the wrong step breaks this at once.
        for (int other = 1; other <= nmvolpa::kStepCount; ++other)
            ASSERT_EQ(dm->ShiftField(other).IsNull(), other <= step.number) << "step " << other;
        // The messages add up over the loop, one for each handler called so far.
        EXPECT_EQ(messages.Texts(), QStringList(step.number, kNoShift));
    }
}

TEST_F(ShiftNames, CodeWrittenWithARaisedTagIsCheckedLikeATypedOne)
{
    OpenWorkGroups();
    EditGroup(1, 10);
    db::TSmallintField& shift = dm->ShiftField(12);
    // Raises the tag only around the write and lowers it by the same amount, so the field ends
    // with its own tag. The check runs in spite of the raised tag.
    shift.SetTag(shift.Tag() + 1000);
    shift.SetAsInteger(99);
    shift.SetTag(shift.Tag() - 1000);
    EXPECT_TRUE(shift.IsNull());
    EXPECT_EQ(messages.Texts(), QStringList{kNoShift});
}

TEST_F(ShiftNames, EmptyingAStepMakesNoLookupForTheCheck)
{
    OpenWorkGroups();
    EditGroup(1, 20);
    dm->ShiftField(1).Clear();
    // The one remaining "1:1" belongs to step 2, which still holds code 1.
    EXPECT_EQ(log->ShiftLookups(), (QStringList{"1:1", "1:3", "1:-4", "1:7"})); // the recalculation only
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_TRUE(dm->NameField(1).IsNull());
}

TEST_F(ShiftNames, ServerFailureDuringTheCheckLeavesTheCodeAndShowsNothing)
{
    OpenWorkGroups();
    EditGroup(1, 10);
    log->failingProvider = QStringLiteral("DtsPTurno");
    // The first shift fetch finds 1, passes and leaves 0; the second finds 0 and fails.
    log->failAfter = 1; // the recalculation's lookup passes, the check's fails
    QString error;
    try {
        dm->ShiftField(4).SetAsInteger(8);
    } catch (const rtl::Exception& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, "Se perdió la conexión con el servidor");
    // The failed lookup is listed too, because the log entry is written before the error is
    // raised.
    EXPECT_EQ(log->ShiftLookups(), (QStringList{"1:8", "1:8"}));
    // Without an answer the code is not judged: it stays in the field, no message is shown and the
    // edit goes on.
    EXPECT_EQ(dm->ShiftField(4).AsInteger(), 8);
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
}

TEST_F(ShiftNames, ServerFailureEndsTheCalculationAtTheFailingStep)
{
    OpenWorkGroups();
    Forget();
    log->failingProvider = QStringLiteral("DtsPTurno");
    log->failAfter = 2; // steps 1 and 2 pass, step 10 fails
    EXPECT_THROW(GoTo(1, 20), rtl::Exception);
    // Steps 13 and 32 also hold codes but are not asked for once step 10 has failed.
    EXPECT_EQ(log->ShiftLookups(), (QStringList{"1:1", "1:1", "1:3"}));
}

} // namespace
} // namespace wgtest
