// The dataset's state machine: event orders, the path of one assignment, the moments
// of calculation, the checks at post, navigation and Locate.

#include "tests/platform/db/DbFixture.h"

#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <vector>

using namespace testing_db;

namespace {

// Checks a dataset over a fake server by comparing recorded event names, counts of calculations
// and refusal messages. The tests follow a record from opening through edit, assignment and post
// or cancel, then look at the window of record buffers that attached links share, and last at
// finding fields and records. The fixtures differ in whether the dataset is already open and
// whether events are recorded. Taking the events also empties their list, so tests take them once
// before a step to see that step alone.
QString MessageOf(const std::function<void()>& action)
{
    try {
        // An exception of a type other than rtl::Exception passes through and fails the test
        // itself.
        action();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    // Matches none of the expected messages, so an action that wrongly succeeds shows up in the
    // comparison.
    return QStringLiteral("<no error>");
}

} // namespace

class DataSetEvents : public DbFixture {
protected:
    // The dataset is left closed, so that a test can seed it anew, swap handlers or watch the
    // opening itself.
    void SetUp() override
    {
        DbFixture::SetUp();
        Seed(3);
        RecordEvents();
    }
};

TEST_F(DataSetEvents, OpenFetchesCalculatesThenBrowses)
{
    ds->Open();
    // Calculation comes before the change to browse, so listeners told of the new state already
    // find calculated values. Three records are fetched but one is calculated, as without links
    // there is a single buffer.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeOpen", "CalcFields", "State:Browse", "DataChange", "AfterOpen", "AfterScroll"}));
    EXPECT_EQ(fake.server->fetchCount, 1);
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(calcName->AsString(), QStringLiteral("G1!"));
}

TEST_F(DataSetEvents, OpenOfAnEmptyDatasetHasNoScroll)
{
    Seed(0);
    ds->Open();
    // With no record there is nothing to calculate and no arrival to report, so both CalcFields
    // and AfterScroll are missing.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeOpen", "State:Browse", "DataChange", "AfterOpen"}));
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Eof() && ds->Bof());
    EXPECT_TRUE(codGrut->Value().IsNull());
}

TEST_F(DataSetEvents, InsertSequenceAndNewRecordValuesAreNoChange)
{
    ds->Open();
    // Replaces the handler to assign a field while the insert is still being set up.
    ds->OnNewRecord = [this](QObject*) {
        events << QStringLiteral("NewRecord");
        codEmpr->SetAsInteger(7);
    };
    TakeEvents();
    ds->Insert();
    // The assignment inside the handler runs its whole path, from Validate:7 to
    // DataChange:COD_EMPR, before the general DataChange of the new record and before AfterInsert.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeInsert", "BeforeScroll", "State:Insert", "NewRecord", "Validate:7", "CalcFields",
                                 "Change:COD_EMPR", "DataChange:COD_EMPR", "DataChange", "AfterInsert", "AfterScroll"}));
    // Values given by OnNewRecord do not count as the user's change. Leaving the record relies on
    // this to choose between cancel and post.
    EXPECT_FALSE(ds->Modified());
    EXPECT_EQ(codEmpr->AsInteger(), 7);
}

TEST_F(DataSetEvents, InsertLeavesCalculatedFieldsEmptyUntilTheFirstChange)
{
    ds->Open();
    ds->Insert();
    EXPECT_TRUE(calcName->IsNull());
    TakeEvents();
    nomGrut->SetAsString(QStringLiteral("Nuevo"));
    // The calculation sits between validation and OnChange, so a change handler already reads the
    // calculated value that fits the new text.
    EXPECT_EQ(TakeEvents(), Seq({"Validate:Nuevo", "CalcFields", "Change:NOM_GRUT", "DataChange:NOM_GRUT"}));
    EXPECT_EQ(calcName->AsString(), QStringLiteral("Nuevo!"));
}

TEST_F(DataSetEvents, EditSequenceCalculatesTheCurrentRecord)
{
    ds->Open();
    TakeEvents();
    ds->Edit();
    EXPECT_EQ(TakeEvents(), Seq({"BeforeEdit", "CalcFields", "State:Edit", "DataChange", "AfterEdit"}));
    ds->Edit();
    EXPECT_TRUE(TakeEvents().isEmpty()) << "a second Edit does nothing";
}

TEST_F(DataSetEvents, EditOfAnEmptyDatasetInserts)
{
    Seed(0);
    ds->Open();
    // With no record to edit, Edit turns into an insert instead of raising.
    ds->Edit();
    EXPECT_EQ(ds->State(), db::dsInsert);
}

TEST_F(DataSetEvents, PostSequenceChecksAfterBeforePostAndRecalculates)
{
    ds->Open();
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Otro"));
    TakeEvents();
    ds->Post();
    // BeforePost still runs in the edit state; the recalculation follows once the dataset is back
    // in browse.
    EXPECT_EQ(TakeEvents(), Seq({"BeforePost", "State:Browse", "CalcFields", "DataChange", "AfterPost"}));
    EXPECT_EQ(calcName->AsString(), QStringLiteral("Otro!"));
    EXPECT_FALSE(ds->Modified());
}

TEST_F(DataSetEvents, CancelSequenceRestoresValues)
{
    ds->Open();
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Otro"));
    TakeEvents();
    ds->Cancel();
    // Restoring the values is followed by a fresh calculation; without it the calculated field
    // would still show "Otro!".
    EXPECT_EQ(TakeEvents(), Seq({"BeforeCancel", "State:Browse", "CalcFields", "DataChange", "AfterCancel"}));
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("G1"));
    EXPECT_EQ(calcName->AsString(), QStringLiteral("G1!"));
    ds->Cancel();
    EXPECT_TRUE(TakeEvents().isEmpty()) << "cancel in browse does nothing";
}

TEST_F(DataSetEvents, CancelOfAnInsertDropsTheRecord)
{
    ds->Open();
    // Moves off the first record, so that returning to the former position differs from simply
    // going to the start.
    ds->Next();
    ds->Insert();
    codGrut->SetAsInteger(99);
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(codGrut->AsInteger(), 2) << "the record that was current before the insert";
}

TEST_F(DataSetEvents, DeleteSequence)
{
    ds->Open();
    TakeEvents();
    ds->Delete();
    // The state never leaves browse. The following record moves into the freed place, which is why
    // a calculation and AfterScroll occur: after deleting group 1, group 2 is current.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeDelete", "BeforeScroll", "CalcFields", "DataChange", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(codGrut->AsInteger(), 2);
}

TEST_F(DataSetEvents, DeleteOfAnEmptyDatasetIsRefused)
{
    Seed(0);
    ds->Open();
    EXPECT_EQ(MessageOf([&] { ds->Delete(); }),
              QStringLiteral("No se puede realizar esta operación en un conjunto de datos vacío"));
}

TEST_F(DataSetEvents, ScrollPostsAModifiedEditAndCancelsAnUntouchedInsert)
{
    ds->Open();
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Cambio"));
    TakeEvents();
    ds->Next();
    // The complete post sequence comes first and only then the move, so a failure in the post
    // would happen before the cursor leaves the record.
    EXPECT_EQ(TakeEvents(), Seq({"BeforePost", "State:Browse", "CalcFields", "DataChange", "AfterPost", "BeforeScroll",
                                 "CalcFields", "DataChange", "AfterScroll"}));
    ds->First();
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Cambio"));

    // This alone fills a field of the inserted record, which therefore stays unmodified when Next
    // is called.
    ds->OnNewRecord = [this](QObject*) { codEmpr->SetAsInteger(1); };
    ds->Insert();
    ds->Next();
    EXPECT_EQ(ds->RecordCount(), 3) << "values of OnNewRecord alone are no change: the insert is cancelled";
}

TEST_F(DataSetEvents, NextAtTheEndFiresBeforeScrollOnly)
{
    ds->Open();
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    TakeEvents();
    ds->Next();
    // BeforeScroll fires before it is known whether there is a record to move to; AfterScroll
    // reports only a move that took place.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeScroll"}));
}

TEST_F(DataSetEvents, WalkingToTheEndSetsEof)
{
    ds->Open();
    QList<int> seen;
    // Next sets Eof when it finds no further record, not on reaching the last one. Otherwise the
    // loop would end before it had read 3.
    while (!ds->Eof()) {
        seen << codGrut->AsInteger();
        ds->Next();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
}

TEST_F(DataSetEvents, FirstAndLastCalculateOnlyTheRecordsThatComeIntoTheBuffers)
{
    ds->Open();
    TakeEvents();
    // Taking the events empties the list, so each count covers only the calls since the one
    // before.
    const auto calculations = [this] { return static_cast<int>(TakeEvents().count(QStringLiteral("CalcFields"))); };
    ds->First(); // already there
    EXPECT_EQ(calculations(), 0);
    ds->Last();
    // Only one buffer exists, so the jump calculates the record it lands on and not those it
    // passes.
    EXPECT_EQ(calculations(), 1);
    ds->Last();
    EXPECT_EQ(calculations(), 0);
    ds->First();
    EXPECT_EQ(calculations(), 1);
    EXPECT_EQ(calcName->AsString(), QStringLiteral("G1!"));
}

TEST_F(DataSetEvents, CloseDoesNotPostAPendingEdit)
{
    ds->Open();
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Perdido"));
    TakeEvents();
    ds->Close();
    // No BeforePost appears: unlike scrolling, closing discards a modified edit, and the server
    // receives nothing.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeClose", "State:Inactive", "AfterClose"}));
    EXPECT_EQ(fake.server->applyCount, 0);
    ds->Open();
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("G1"));
}

TEST_F(DataSetEvents, FailedOpenLeavesTheDatasetInactive)
{
    ds->SetProviderName(QStringLiteral("NoExiste"));
    EXPECT_THROW(ds->Open(), rtl::EDatabaseError);
    EXPECT_FALSE(ds->Active());
    // RecordEvents is active here, so a completed opening would have left this name in the list.
    EXPECT_FALSE(events.contains(QStringLiteral("AfterOpen")));
}

TEST_F(DataSetEvents, FailingCalculationFailsTheOpen)
{
    // Takes the place of the recording handler. Its exception leaves Open, and the dataset must
    // not remain half open.
    ds->OnCalcFields = [](QObject*) { throw rtl::EDatabaseError(QStringLiteral("caído")); };
    EXPECT_THROW(ds->Open(), rtl::EDatabaseError);
    EXPECT_FALSE(ds->Active());
}

// ---------------------------------------------------------------- one assignment

class Assignment : public DbFixture {
protected:
    // Opens at once, so the tests start in browse on the first of two records.
    void SetUp() override
    {
        DbFixture::SetUp();
        Seed(2);
        ds->Open();
    }
};

TEST_F(Assignment, TextIsCutToTheWidthBeforeValidation)
{
    QString seen;
    // Reads the field in the middle of the assignment, when AsString gives the proposed value. It
    // is already cut there, so validation judges "N" and not "N - No".
    rotDesc->OnValidate = [&](QObject*) { seen = rotDesc->AsString(); };
    ds->Edit();
    rotDesc->SetAsString(QStringLiteral("N - No"));
    EXPECT_EQ(seen, QStringLiteral("N"));
    EXPECT_EQ(rotDesc->AsString(), QStringLiteral("N"));
}

TEST(TextField, HoldsTextOfTheCodePageCutByItsCharacters)
{
    struct Case {
        const char* codePage;
        int width;
        QString given;
        QString held;
    };
    const QString a39(39, u'a');
    // Width counts characters of the code page, not UTF-16 units. The emoji takes two units but
    // becomes a single "?" in WINDOWS-1252, so 39 + 1 fits a width of 40 and the "b" after it is
    // cut. In UTF-8 it stays whole as the fortieth character, and three of them fill a width of 3.
    const Case cases[] = {
        {"WINDOWS-1252", 10, QStringLiteral("Año € ñú"), QStringLiteral("Año € ñú")},
        {"WINDOWS-1252", 10, QStringLiteral("Turno 中 1"), QStringLiteral("Turno ? 1")},
        {"WINDOWS-1252", 40, a39 + QStringLiteral("\U0001F600"), a39 + QStringLiteral("?")},
        {"WINDOWS-1252", 40, a39 + QStringLiteral("\U0001F600b"), a39 + QStringLiteral("?")},
        {"UTF-8", 40, a39 + QStringLiteral("\U0001F600b"), a39 + QStringLiteral("\U0001F600")},
        {"UTF-8", 3, QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600"),
         QStringLiteral("\U0001F600\U0001F600\U0001F600")},
    };
    // Belongs to no dataset: Convert needs only the field's size and the code page in force.
    db::TStringField field;
    for (const Case& c : cases) {
        rtl::SetAnsiCodePage(c.codePage);
        field.SetSize(c.width);
        EXPECT_EQ(field.Convert(rtl::Variant(c.given)).AsString(), c.held) << c.codePage << " " << c.given.toStdString();
    }
    // The code page is shared state that outlives this test, so it must not be left at UTF-8 for
    // the tests that follow.
    rtl::SetAnsiCodePage("WINDOWS-1252");
}

TEST_F(Assignment, ValidationReadsTheProposedValueAndARaiseStoresNothing)
{
    rotDesc->OnValidate = [&](QObject*) {
        if (rotDesc->AsString() != QStringLiteral("S") && rotDesc->AsString() != QStringLiteral("N"))
            throw rtl::Exception(QStringLiteral("Los valores permitidos son S o  N"));
    };
    bool changed = false;
    rotDesc->OnChange = [&](QObject*) { changed = true; };
    ds->Edit();
    EXPECT_EQ(MessageOf([&] { rotDesc->SetAsString(QStringLiteral("x")); }),
              QStringLiteral("Los valores permitidos son S o  N"));
    // Clear passes through validation as well: null reads as empty text, which is neither S nor N,
    // so the handler refuses it.
    EXPECT_EQ(MessageOf([&] { rotDesc->Clear(); }), QStringLiteral("Los valores permitidos son S o  N"));
    EXPECT_EQ(rotDesc->AsString(), QStringLiteral("S"));
    // The raise comes before anything is stored, so neither OnChange nor the modified mark
    // follows.
    EXPECT_FALSE(changed);
    EXPECT_FALSE(ds->Modified());
}

TEST_F(Assignment, RefusedOutsideEditAndInsert)
{
    EXPECT_EQ(MessageOf([&] { nomGrut->SetAsString(QStringLiteral("x")); }),
              QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
    // A calculated field obeys the same state rule when it is assigned from outside its
    // calculation.
    EXPECT_EQ(MessageOf([&] { calcName->SetAsString(QStringLiteral("x")); }),
              QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("G1"));
    ds->Close();
    EXPECT_THROW(nomGrut->SetAsString(QStringLiteral("x")), rtl::EDatabaseError);
}

TEST_F(Assignment, ReadOnlyFieldIsRefused)
{
    nomGrut->SetReadOnly(true);
    // In edit the state check is satisfied, so the refusal can only come from the read-only mark.
    // The message names the field by its label.
    ds->Edit();
    EXPECT_EQ(MessageOf([&] { nomGrut->SetAsString(QStringLiteral("x")); }),
              QStringLiteral("El campo 'Nombre' no se puede modificar"));
}

TEST_F(Assignment, ConversionComesFirstInAnyState)
{
    // A bad number fails as a conversion even in browse, before the state check.
    EXPECT_THROW(minEmpl->SetAsString(QStringLiteral("doce")), rtl::EConvertError);
    ds->Edit();
    struct Case {
        const char* text;
        bool null;
        int value;
    };
    // Blank text means null, not zero, though AsInteger reads 0 in both cases; only IsNull tells
    // them apart. A blank before the digits is accepted.
    for (const Case& c : {Case{"", true, 0}, Case{"  ", true, 0}, Case{" 42", false, 42}, Case{"-7", false, -7}}) {
        minEmpl->SetAsString(QString::fromUtf8(c.text));
        EXPECT_EQ(minEmpl->IsNull(), c.null) << c.text;
        EXPECT_EQ(minEmpl->AsInteger(), c.value) << c.text;
    }
    // The text is a valid number, but 40000 exceeds the greatest signed 16-bit value, 32767, so
    // the field's own range refuses it.
    EXPECT_EQ(MessageOf([&] { codGrut->SetAsInteger(40000); }),
              QStringLiteral(
                  "40000 no es un valor válido para el campo 'Grupo de Trabajo'. El rango permitido es de -32768 a 32767"));
    // The whole text must be a number; the leading 1 is not taken on its own.
    EXPECT_EQ(MessageOf([&] { minEmpl->SetAsString(QStringLiteral("1x")); }),
              QStringLiteral("'1x' no es un valor entero válido"));
}

TEST_F(Assignment, NullReadsAsEmptyTextAndZero)
{
    ds->Edit();
    minEmpl->Clear();
    nomGrut->Clear();
    // Value keeps the null, while the typed readers below turn it into 0, 0.0 or empty text.
    EXPECT_TRUE(minEmpl->Value().IsNull());
    EXPECT_EQ(minEmpl->AsInteger(), 0);
    EXPECT_EQ(minEmpl->AsFloat(), 0.0);
    EXPECT_EQ(nomGrut->AsString(), QString());
    EXPECT_EQ(nomGrut->DisplayText(), QString());
    EXPECT_TRUE(nomGrut->IsNull());
}

TEST_F(Assignment, OldValueIsTheStoredOne)
{
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Nuevo"));
    // Until the post, the stored value remains beside the new one.
    EXPECT_EQ(nomGrut->OldValue().AsString(), QStringLiteral("G1"));
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Nuevo"));
}

// ---------------------------------------------------------------- posting checks

class PostChecks : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Seed(2);
        ds->Open();
    }
};

TEST_F(PostChecks, RequiredFieldNamedByItsLabelKeepsTheInsert)
{
    ds->Insert();
    // COD_GRUT is left empty on purpose, so it is the field that the post must name.
    codEmpr->SetAsInteger(1);
    nomGrut->SetAsString(QStringLiteral("Sin código"));
    bool afterPost = false;
    ds->AfterPost = [&](QObject*) { afterPost = true; };
    EXPECT_EQ(MessageOf([&] { ds->Post(); }), QStringLiteral("El campo 'Grupo de Trabajo' debe tener un valor"));
    // A refused post leaves the record in insert with its values, so it can be corrected and
    // posted again.
    EXPECT_EQ(ds->State(), db::dsInsert);
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Sin código"));
    EXPECT_EQ(codEmpr->AsInteger(), 1);
    EXPECT_FALSE(afterPost);
}

TEST_F(PostChecks, BeforePostMayStillFillARequiredField)
{
    ds->Insert();
    codEmpr->SetAsInteger(1);
    // Required fields are checked only after this handler returns, so a key may still be assigned
    // here, at the last moment.
    ds->BeforePost = [this](QObject*) { codGrut->SetAsInteger(50); };
    ds->Post();
    EXPECT_EQ(ds->State(), db::dsBrowse);
    EXPECT_EQ(codGrut->AsInteger(), 50);
}

TEST_F(PostChecks, BeforePostRaisingKeepsTheEdit)
{
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Nuevo"));
    ds->BeforePost = [](QObject*) {
        throw rtl::Exception(QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 7 Ya Que es Semanal."));
    };
    // The exception leaves Post before the state changes, so the edit, its values and the modified
    // mark remain.
    EXPECT_THROW(ds->Post(), rtl::Exception);
    EXPECT_EQ(ds->State(), db::dsEdit);
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(ds->Modified());
}

TEST_F(PostChecks, UniquePrimaryIndexRefusesARepeatedKey)
{
    ds->Append();
    codEmpr->SetAsInteger(1);
    // The seeded keys are (1, 1) and (1, 2), so this pair repeats the second one.
    codGrut->SetAsInteger(2);
    nomGrut->SetAsString(QStringLiteral("Repetido"));
    EXPECT_EQ(MessageOf([&] { ds->Post(); }),
              QStringLiteral("Registro duplicado: ya existe la llave Empresa = 1, Grupo de Trabajo = 2"));
    EXPECT_EQ(ds->State(), db::dsInsert);
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("Repetido"));
    // Corrects the same pending insert; no new Append is needed after the refusal.
    codGrut->SetAsInteger(3);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 3);

    // Re-posting a record with its own key is no repetition.
    ds->First();
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Mismo"));
    // The record being posted has to be left out of the search for duplicates, or no existing
    // record could be saved again.
    EXPECT_NO_THROW(ds->Post());
}

TEST_F(PostChecks, PostInBrowseIsRefused)
{
    // Differs from Cancel, which quietly does nothing in browse.
    EXPECT_EQ(MessageOf([&] { ds->Post(); }), QStringLiteral("El conjunto de datos no está en modo de edición o inserción"));
}

// ---------------------------------------------------------------- record buffers

class Buffers : public DbFixture {
protected:
    // A thousand records are far more than any window used here. The dataset stays closed, so
    // links can be attached before the opening.
    void SetUp() override
    {
        DbFixture::SetUp();
        Seed(1000);
    }
};

TEST_F(Buffers, WithoutLinksOneRecordIsCalculated)
{
    ds->Open();
    // With no link attached the window falls to a single buffer, and each move then calculates the
    // record it reaches.
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(ds->BufferCount(), 1);
    ds->Next();
    EXPECT_EQ(calculations, 2);
}

TEST_F(Buffers, AGridOfTwentyRowsCalculatesTwentyAndThenTheNewlyVisible)
{
    // The number is how many rows the link wants to show; the dataset keeps as many buffers as its
    // most demanding link asks for.
    GridLink grid(20);
    grid.SetDataSource(source);
    GridLink small(5);
    small.SetDataSource(source);
    ds->Open();
    EXPECT_EQ(ds->BufferCount(), 20) << "the largest that a link asks for";
    EXPECT_EQ(calculations, 20);

    calculations = 0;
    // From record 1 to record 20, the last row of the window 1 to 20.
    ds->MoveBy(19);
    EXPECT_EQ(calculations, 0) << "still inside the window";
    // Record 21 enters and the window becomes 2 to 21, so a single row is new.
    ds->Next();
    EXPECT_EQ(calculations, 1);
    // Goes on to record 26: rows 22 to 26 add five, and the window is now 7 to 26.
    ds->MoveBy(5);
    EXPECT_EQ(calculations, 6);
    // Thirty back from 26 would pass the start, so the move stops at record 1. Rows 7 to 20 are
    // kept and only 1 to 6 are calculated again.
    ds->MoveBy(-30);
    EXPECT_EQ(calculations, 6 + 6) << "back to the first: rows 1 to 6 come into view again";

    calculations = 0;
    ds->Last();
    // The window 981 to 1000 shares no row with 1 to 20, so nothing can be reused.
    EXPECT_EQ(calculations, 20);
    calculations = 0;
    ds->Edit();
    EXPECT_EQ(calculations, 1) << "an edit calculates its record";
    nomGrut->SetAsString(QStringLiteral("X"));
    EXPECT_EQ(calculations, 2) << "and each change";
    ds->Post();
    EXPECT_EQ(calculations, 2 + 20) << "post re-reads the buffers";
}

TEST_F(Buffers, TheCountFollowsTheLinksAsTheyComeAndGo)
{
    ds->Open();
    GridLink small(5);
    small.SetDataSource(source);
    // Held by pointer so that a link can be destroyed on its own, which must detach it just as
    // setting a null source does.
    std::vector<std::unique_ptr<GridLink>> large;
    for (int i = 0; i < 2; ++i) {
        large.push_back(std::make_unique<GridLink>(20));
        large.back()->SetDataSource(source);
    }
    EXPECT_EQ(ds->BufferCount(), 20);
    large.pop_back();
    EXPECT_EQ(ds->BufferCount(), 20) << "another link still asks for 20";
    large.back()->SetDataSource(nullptr);
    // The maximum is worked out again from the links that remain, here the one asking for 5.
    EXPECT_EQ(ds->BufferCount(), 5);
    large.back()->SetDataSource(source);
    EXPECT_EQ(ds->BufferCount(), 20);
    large.clear();
    small.SetDataSource(nullptr);
    // With no link left the count returns to one, as the current record still needs a buffer.
    EXPECT_EQ(ds->BufferCount(), 1);
}

TEST_F(Buffers, EachBufferHoldsItsOwnRecordsCalculation)
{
    GridLink grid(4);
    grid.SetDataSource(source);
    ds->Open();
    ds->MoveBy(2);
    ASSERT_EQ(grid.RecordCount(), 4);
    EXPECT_EQ(grid.ActiveRecord(), 2);
    QStringList shown;
    // Fields read from the active buffer, so the loop moves that position to look at each row
    // without scrolling the dataset. It must be put back afterwards, or NOM_GRUT would go on
    // reading the fourth row.
    const int active = grid.ActiveRecord();
    for (int i = 0; i < grid.RecordCount(); ++i) {
        grid.SetActiveRecord(i);
        shown << nomGrut->AsString() + QLatin1Char('/') + calcName->AsString();
    }
    grid.SetActiveRecord(active);
    EXPECT_EQ(shown, Seq({"G1/G1!", "G2/G2!", "G3/G3!", "G4/G4!"}));
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("G3"));
}

TEST_F(Buffers, LinksHearScrollsByDistance)
{
    GridLink grid(3);
    grid.SetDataSource(source);
    ds->Open();
    grid.told.clear();
    ds->Next();
    ds->Next();
    ds->Next();
    ds->Prior();
    ds->Prior();
    ds->Prior();
    // The number is how far the window shifted, not how far the cursor moved. Records 1 to 3 are
    // visible, so two steps give 0 and the step to record 4 gives 1; on the way back, 3 and 2 are
    // still in view and the step to record 1 gives -1.
    EXPECT_EQ(grid.told, Seq({"Scrolled:0", "Scrolled:0", "Scrolled:1", "Scrolled:0", "Scrolled:0", "Scrolled:-1"}));
    grid.told.clear();
    ds->Edit();
    nomGrut->SetAsString(QStringLiteral("Y"));
    // The empty name after EditingChanged stands for the whole record; an assignment names its
    // field.
    EXPECT_EQ(grid.told, Seq({"EditingChanged", "RecordChanged:", "RecordChanged:NOM_GRUT"}));
}

TEST_F(Buffers, ALinkAttachedLaterWidensTheWindow)
{
    ds->Open();
    calculations = 0;
    GridLink grid(10);
    grid.SetDataSource(source);
    // Record 1 was calculated on opening and keeps its buffer, so only 2 to 10 are added.
    EXPECT_EQ(calculations, 9) << "only the records newly in the buffers";
    EXPECT_EQ(grid.RecordCount(), 10);
}

// ---------------------------------------------------------------- fields and Locate

class Lookup : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Seed(3);
        // Changes the server's rows before the opening, because the dataset works on what it
        // fetched then. Index 2 is the column of NOM_GRUT.
        ServerRows()[1][2] = rtl::Variant("Mañana");
        ServerRows()[2][2] = rtl::Variant("Tarde");
        ds->Open();
    }
};

TEST_F(Lookup, FieldByNameIgnoresCaseAndNamesAMissingField)
{
    EXPECT_EQ(&ds->FieldByName(QStringLiteral("nom_grut")), nomGrut);
    // FindField answers a missing name with null, whereas FieldByName raises; callers of the first
    // must check.
    EXPECT_EQ(ds->FindField(QStringLiteral("NADA")), nullptr);
    EXPECT_EQ(MessageOf([&] { ds->FieldByName(QStringLiteral("NADA")); }), QStringLiteral("Campo 'NADA' no encontrado"));
    EXPECT_EQ(calcName->Index(), 5);
    EXPECT_EQ(nomGrut->DisplayName(), QStringLiteral("Nombre"));
    db::TStringField unnamed;
    unnamed.SetFieldName(QStringLiteral("SIN_ETIQ"));
    // Without a label the field name takes its place, so messages still have something to show.
    EXPECT_EQ(unnamed.DisplayName(), QStringLiteral("SIN_ETIQ"));
}

TEST_F(Lookup, LocateOptionsApplyToTextFields)
{
    struct Case {
        const char* text;
        db::TLocateOptions options;
        int found; // group code, 0: no match
    };
    // The two options are independent: a partial key still respects case, so "ma" misses "Mañana"
    // until both are combined.
    const Case cases[] = {
        {"Tarde", {}, 3},
        {"tarde", {}, 0},
        {"tarde", db::loCaseInsensitive, 3},
        {"Ma", {}, 0},
        {"Ma", db::loPartialKey, 2},
        {"ma", db::loPartialKey, 0},
        {"MA", db::loPartialKey | db::loCaseInsensitive, 2},
    };
    for (const Case& c : cases) {
        // Starts each case from record 1, the position expected again when nothing matches.
        ds->First();
        const bool found = ds->Locate(QStringLiteral("NOM_GRUT"), rtl::Variant(QString::fromUtf8(c.text)), c.options);
        EXPECT_EQ(found, c.found != 0) << c.text;
        EXPECT_EQ(codGrut->AsInteger(), c.found ? c.found : 1) << c.text << ": no match leaves the cursor";
    }
}

TEST_F(Lookup, LocateByTwoKeysScrollsWithTheFullSequence)
{
    // This fixture opens without recording, so the handlers are attached only now and the opening
    // leaves no trace.
    RecordEvents();
    TakeEvents();
    // The second value is the text "2" and still matches the integer field, so keys are compared
    // by value and not by variant type.
    EXPECT_TRUE(
        ds->Locate(QStringLiteral("COD_EMPR;COD_GRUT"), std::vector<rtl::Variant>{rtl::Variant(1), rtl::Variant("2")}));
    EXPECT_EQ(TakeEvents(), Seq({"BeforeScroll", "CalcFields", "DataChange", "AfterScroll"}));
    EXPECT_EQ(codGrut->AsInteger(), 2);
    EXPECT_FALSE(
        ds->Locate(QStringLiteral("COD_EMPR;COD_GRUT"), std::vector<rtl::Variant>{rtl::Variant(2), rtl::Variant(2)}));
    // BeforeScroll fires before the search has its result. A handler must not take it as proof
    // that the record will change.
    EXPECT_EQ(TakeEvents(), Seq({"BeforeScroll"}));
    EXPECT_EQ(codGrut->AsInteger(), 2);
}

TEST_F(Lookup, FieldsCannotBeAddedToAnOpenDataset)
{
    db::TStringField extra(&module);
    extra.SetFieldName(QStringLiteral("EXTRA"));
    EXPECT_EQ(MessageOf([&] { extra.SetDataSet(ds); }),
              QStringLiteral("No se puede realizar esta operación en un conjunto de datos abierto"));
}

TEST_F(Buffers, AnInsertInsideTheWindowIsPostedWhereItStands)
{
    GridLink grid(5);
    grid.SetDataSource(source);
    ds->Open();
    ds->MoveBy(2);
    ds->Insert();
    // The new record takes the third row, where the cursor stood, and the window keeps its five
    // rows.
    EXPECT_EQ(grid.ActiveRecord(), 2);
    EXPECT_EQ(grid.RecordCount(), 5);
    codEmpr->SetAsInteger(2);
    codGrut->SetAsInteger(1);
    nomGrut->SetAsString(QStringLiteral("Insertado"));
    ds->Post();
    // The post does not move the record to the end or sort it by its key: it stays third, and the
    // former third record, G3, follows it.
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_EQ(ds->RecordCount(), 1001);
    EXPECT_EQ(calcName->AsString(), QStringLiteral("Insertado!"));
    ds->Next();
    EXPECT_EQ(nomGrut->AsString(), QStringLiteral("G3"));
}

TEST_F(Buffers, DisabledControlsHearOneChangeWhenEnabledAgain)
{
    GridLink grid(3);
    grid.SetDataSource(source);
    ds->Open();
    grid.told.clear();
    ds->DisableControls();
    for (int i = 0; i < 10; ++i)
        ds->Next();
    EXPECT_TRUE(grid.told.isEmpty());
    ds->EnableControls();
    // The ten moves leave one general notice instead of ten scrolls, so a link has to refresh
    // completely.
    EXPECT_EQ(grid.told, Seq({"DataSetChanged"}));
    // The window kept following the cursor meanwhile: record 11 is now the last of its three rows.
    EXPECT_EQ(grid.ActiveRecord(), 2);
}
