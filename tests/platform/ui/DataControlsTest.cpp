/*
 * Drives data-bound boxes, check boxes, radio groups and grids with simulated Qt input and checks
 * what reaches the dataset, and what the dataset sends back. The fixture fills four records in
 * memory and binds each control to one data source, so a test either moves the dataset and reads
 * the control, or works the control and reads the field. Typed text waits in the control until
 * focus leaves, Return is pressed or the record is posted, so several tests read the field before
 * and after that step. The last two tests build forms of their own, for destruction order and for
 * read-only state around form creation.
 */
#include "UiFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

using namespace ui;

struct Group {
    const char* code;
    const char* name;
    const char* rotDesc;
    const char* tipRott;
};

// Work groups in an in-memory dataset, shown on a form through one data source.
class DataControlsTest : public UiTest {
protected:
    // Fields are attached before Open, and the records are posted before the source gets the
    // dataset, so controls made later by a test find finished data.
    void SetUp() override
    {
        AddString("COD_GRUT", 4, QStringLiteral("Código"));
        AddString("NOM_GRUT", 20, QStringLiteral("Nombre"));
        AddString("ROT_DESC", 1, QStringLiteral("Rot. descanso"));
        AddString("TIP_ROTT", 1, QStringLiteral("Tipo rotación"));
        auto* calc = AddString("NOMBRE_CALC", 30, QStringLiteral("Calculado"));
        calc->SetFieldKind(db::fkCalculated);
        // Reads the name from the record being calculated, so "Primero" gives "<Primero>". It runs
        // again when the name changes during an edit, not just when a record is loaded.
        dataSet->OnCalcFields = [this](QObject*) {
            dataSet->FieldByName(QStringLiteral("NOMBRE_CALC"))
                .SetAsString(QStringLiteral("<") + dataSet->FieldByName(QStringLiteral("NOM_GRUT")).AsString()
                             + QStringLiteral(">"));
        };
        dataSet->Open();
        // ROT_DESC alternates S, N, S, N, so each step to the next record flips a check box bound
        // to it. The X of the third record matches none of the values the radio group test sets.
        for (const Group& g : std::initializer_list<Group>{{"G1", "Primero", "S", "D"},
                                                           {"G2", "Segundo", "N", "S"},
                                                           {"G3", "Tercero", "S", "X"},
                                                           {"G4", "Cuarto", "N", "M"}}) {
            dataSet->Append();
            Set("COD_GRUT", g.code);
            Set("NOM_GRUT", g.name);
            Set("ROT_DESC", g.rotDesc);
            Set("TIP_ROTT", g.tipRott);
            dataSet->Post();
        }
        // Appending leaves the cursor on G4, while the tests start from G1.
        dataSet->First();
        source->SetDataSet(dataSet);
        form->SetBounds(0, 0, 1020, 400);
        form->Show();
        // Qt gives keyboard focus to widgets of the active window only. Without this, SetFocus in
        // the tests would not bring about the focus changes that write a box back.
        QApplication::setActiveWindow(form->Widget());
    }

    db::TStringField* AddString(const char* name, int size, const QString& label)
    {
        auto* field = new db::TStringField(form);
        field->SetFieldName(QString::fromLatin1(name));
        field->SetSize(size);
        field->SetDisplayLabel(label);
        field->SetDataSet(dataSet);
        return field;
    }
    // Writes to the current record, which must already be in an insert or edit state, as it is
    // between Append and Post in SetUp.
    void Set(const char* name, const char* value)
    {
        dataSet->FieldByName(QString::fromLatin1(name)).SetAsString(QString::fromUtf8(value));
    }
    // Reads the field, not a control, so text still waiting in a box does not show here. Inside a
    // validation handler it gives the value under test.
    QString Get(const char* name) const { return dataSet->FieldByName(QString::fromLatin1(name)).AsString(); }

    // Makes a control owned by the form, with the form as its parent too, and binds it to the
    // source. The requires check lets the same helper serve types without SetDataField; for those
    // a field name passed in would be ignored.
    template <class T>
    T* Make(const char* name, const char* field = nullptr)
    {
        auto* control = new T(form);
        control->SetName(QString::fromLatin1(name));
        control->SetParent(form);
        control->SetDataSource(source);
        if constexpr (requires { control->SetDataField(QString()); })
            if (field)
                control->SetDataField(QString::fromLatin1(field));
        return control;
    }

    // Members are initialised in the order of declaration, so the form must stay above the dataset
    // and the source that take it as owner.
    TForm* form = new TForm(&app);
    db::TDataSet* dataSet = new db::TDataSet(form);
    db::TDataSource* source = new db::TDataSource(form);
    // What the event handlers saw, in the order they ran. Tests compare the whole list, so an
    // extra event fails just as a missing one does.
    QStringList events;
};

TEST_F(DataControlsTest, EditShowsTheFieldAndTypingWritesItBackWhenTheBoxIsLeft)
{
    auto* edit = Make<TDBEdit>("DBEdtNOM_GRUT", "NOM_GRUT");
    auto* other = Make<TDBEdit>("DBEdtCOD_GRUT", "COD_GRUT");
    EXPECT_EQ(edit->Text(), QStringLiteral("Primero"));
    dataSet->Next();
    EXPECT_EQ(edit->Text(), QStringLiteral("Segundo"));

    edit->SetFocus();
    // Puts the caret after the existing text, so the typed characters are appended whatever caret
    // or selection the focus change left.
    QTest::keyClick(edit->Widget(), Qt::Key_End);
    QTest::keyClicks(edit->Widget(), QStringLiteral(" B"));
    // The first keystroke already puts the dataset into edit state, although the field keeps its
    // old value until the box is left.
    EXPECT_EQ(dataSet->State(), db::dsEdit);
    EXPECT_EQ(Get("NOM_GRUT"), QStringLiteral("Segundo")); // not yet
    other->SetFocus();
    EXPECT_EQ(Get("NOM_GRUT"), QStringLiteral("Segundo B"));

    QTest::keyClicks(other->Widget(), QStringLiteral("Z"));
    // Return writes the box back without a change of focus. The record is still unposted here,
    // with both changes in it.
    QTest::keyClick(other->Widget(), Qt::Key_Return);
    EXPECT_EQ(Get("COD_GRUT"), QStringLiteral("G2Z"));
}

// COD_GRUT has size 4: "G1" leaves room for two more characters, so of "ABCDEF" only "AB" gets in.
TEST_F(DataControlsTest, EscapeDropsWhatWasTypedAndTheBoxKeepsToTheFieldsWidth)
{
    auto* edit = Make<TDBEdit>("DBEdtCOD_GRUT", "COD_GRUT");
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_End);
    QTest::keyClicks(edit->Widget(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(edit->Text(), QStringLiteral("G1AB"));
    QTest::keyClick(edit->Widget(), Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), QStringLiteral("G1"));
    // Post collects text that is waiting in controls, so this also shows that Escape left nothing
    // waiting.
    dataSet->Post();
    EXPECT_EQ(Get("COD_GRUT"), QStringLiteral("G1"));
}

// The emoji is one character but two UTF-16 units. After it the box holds three characters in four
// units, so a limit counted in units would already refuse "x"; counted in characters, "x" is the
// fourth and "y" is refused.
TEST_F(DataControlsTest, TheBoxCountsTheFieldsWidthInCharactersNotInUnits)
{
    auto* edit = Make<TDBEdit>("DBEdtCOD_GRUT", "COD_GRUT");
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_End);
    // keyClicks sends a string one Latin-1 character at a time and cannot carry a surrogate pair,
    // so the emoji goes as the text of a single key event.
    QTest::sendKeyEvent(QTest::Click, edit->Widget(), Qt::Key_unknown, QStringLiteral("\U0001F600"), Qt::NoModifier);
    QTest::keyClicks(edit->Widget(), QStringLiteral("xy"));
    EXPECT_EQ(edit->Text(), QStringLiteral("G1\U0001F600x")); // four characters, five units
}

TEST_F(DataControlsTest, CalculatedFieldBoxTakesNoTyping)
{
    auto* edit = Make<TDBEdit>("DBEdtDtfNmbTurn1", "NOMBRE_CALC");
    EXPECT_EQ(edit->Text(), QStringLiteral("<Primero>"));
    QTest::keyClicks(edit->Widget(), QStringLiteral("xy"));
    EXPECT_EQ(edit->Text(), QStringLiteral("<Primero>"));
    // The keys must not even begin an edit, so the dataset stays in browse state.
    EXPECT_EQ(dataSet->State(), db::dsBrowse);
    EXPECT_TRUE(static_cast<QLineEdit*>(edit->Widget())->isReadOnly());
}

TEST_F(DataControlsTest, CalculatedFieldBoxFollowsAChangeOfAnotherFieldWhileEditing)
{
    auto* name = Make<TDBEdit>("DBEdtNOM_GRUT", "NOM_GRUT");
    auto* calc = Make<TDBEdit>("DBEdtDtfNmbTurn1", "NOMBRE_CALC");
    auto* code = Make<TDBEdit>("DBEdtCOD_GRUT", "COD_GRUT");
    name->SetFocus();
    QTest::keyClick(name->Widget(), Qt::Key_End);
    QTest::keyClicks(name->Widget(), QStringLiteral("X"));
    // Leaving the name box writes "PrimeroX" to its field, and that recalculates NOMBRE_CALC.
    // Nothing is posted, so the calculated box has to follow inside the open edit.
    code->SetFocus();
    EXPECT_EQ(dataSet->State(), db::dsEdit);
    EXPECT_EQ(calc->Text(), QStringLiteral("<PrimeroX>"));
}

TEST_F(DataControlsTest, ARefusedWriteBackIsShownAndTheBoxKeepsTheFocus)
{
    // Runs during the write-back, when Get already returns the new value. Throwing refuses it, and
    // the field is back at "Primero" afterwards.
    dataSet->FieldByName(QStringLiteral("NOM_GRUT")).OnValidate = [this](QObject*) {
        if (Get("NOM_GRUT").contains(QLatin1Char('!')))
            throw rtl::EDatabaseError(QStringLiteral("Nombre no válido"));
    };
    auto* edit = Make<TDBEdit>("DBEdtNOM_GRUT", "NOM_GRUT");
    auto* other = Make<TDBEdit>("DBEdtCOD_GRUT", "COD_GRUT");
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), QStringLiteral("!"));
    other->SetFocus();
    // The exception does not escape from SetFocus; it arrives at the message service, with a full
    // stop that the thrown text lacks.
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Nombre no válido.")});
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(dataSet->State(), db::dsEdit);
    EXPECT_EQ(Get("NOM_GRUT"), QStringLiteral("Primero"));
}

// Text set by code waits in the box like typed text. Neither Return nor a focus change follows, so
// Post itself has to fetch it.
TEST_F(DataControlsTest, TextSetByCodeReachesTheFieldAtPost)
{
    auto* edit = Make<TDBEdit>("DBEdtDIA_ROTT", "NOM_GRUT");
    dataSet->Edit();
    edit->SetText(QStringLiteral("1"));
    EXPECT_EQ(Get("NOM_GRUT"), QStringLiteral("Primero"));
    dataSet->Post();
    EXPECT_EQ(Get("NOM_GRUT"), QStringLiteral("1"));
}

TEST_F(DataControlsTest, CheckBoxClicksOnEveryChangeAndTheUsersClickEditsTheRecord)
{
    auto* box = Make<TDBCheckBox>("DBCheckBox1", "ROT_DESC");
    // The box is bound before it learns which texts mean on and off, so its state has to be right
    // for "S" without any move of the dataset.
    box->SetValueChecked(QStringLiteral("S"));
    box->SetValueUnchecked(QStringLiteral("N"));
    box->SetBounds(0, 0, 150, 20);
    // Attached once the box already shows the first record, so that initial state is not logged.
    // Each entry holds the check state, the dataset state (1 while browsing, 2 while editing) and
    // the field's value at that moment.
    box->OnClick = [&](QObject*) {
        events << QStringLiteral("%1 %2 %3").arg(box->Checked() ? "on" : "off").arg(dataSet->State()).arg(Get("ROT_DESC"));
    };
    EXPECT_TRUE(box->Checked());
    dataSet->Next(); // N
    dataSet->Next(); // S
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 10));
    dataSet->Post();
    EXPECT_EQ(Get("ROT_DESC"), QStringLiteral("N"));
    // The first two entries come from moving the dataset, not from a click. In the third the box
    // is already off while the field still holds S: the click starts the edit, and Post writes the
    // N.
    EXPECT_EQ(events, (QStringList{QStringLiteral("off 1 N"), QStringLiteral("on 1 S"), QStringLiteral("off 2 S")}));
}

TEST_F(DataControlsTest, RadioGroupShowsTheItemOfTheFieldsValue)
{
    auto* group = Make<TDBRadioGroup>("DBRGTIP_ROTT", "TIP_ROTT");
    group->SetBounds(0, 0, 200, 120);
    group->SetItems(
        {QStringLiteral("Diaria"), QStringLiteral("Semanal"), QStringLiteral("Quincenal Fija"), QStringLiteral("Mensual")});
    // Values pair with items by position: the field holds "S" while the group shows "Semanal",
    // index 1. A value missing from this list gives index -1.
    group->SetValues({QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("Q"), QStringLiteral("M")});
    group->OnChange = [&](QObject*) { events << QStringLiteral("%1 %2").arg(group->ItemIndex()).arg(dataSet->State()); };
    EXPECT_EQ(group->ItemIndex(), 0);
    dataSet->Next();
    dataSet->Next(); // "X": no item
    EXPECT_EQ(group->ItemIndex(), -1);
    QTest::mouseClick(group->Button(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(group->Value(), QStringLiteral("Q"));
    dataSet->Post();
    EXPECT_EQ(Get("TIP_ROTT"), QStringLiteral("Q"));
    // From D at index 0, the moves give 1 for S and -1 for X, both in browse state. The click on
    // button 2 then selects Q and puts the dataset into edit state.
    EXPECT_EQ(events, (QStringList{QStringLiteral("1 1"), QStringLiteral("-1 1"), QStringLiteral("2 2")}));
}

// Adds a grid on the same records, low enough that it must scroll. Row numbers in the helpers
// count from the top of the visible window, so row 0 is G1 only until the grid scrolls.
class DataGridTest : public DataControlsTest {
protected:
    void SetUp() override
    {
        DataControlsTest::SetUp();
        grid = Make<TDBGrid>("DBGFrm");
        // Room for two and a half rows under the titles.
        QTableView* view = grid->View();
        // The height adds up titles, both frame edges and two and a half rows. With rows of 30, 75
        // would remain under the titles: two whole rows, and a half row that does not count as
        // visible.
        const int row = view->verticalHeader()->defaultSectionSize();
        grid->SetBounds(0, 0, 1000,
                        view->horizontalHeader()->sizeHint().height() + 2 * view->frameWidth() + 2 * row + row / 2);
    }
    QAbstractItemModel* Model() const { return grid->View()->model(); }
    QString Cell(int row, int column) const { return Model()->index(row, column).data().toString(); }
    // The rectangle is in viewport coordinates, so simulated clicks must go to the viewport and
    // not to the view itself.
    QRect CellRect(int row, int column) const { return grid->View()->visualRect(Model()->index(row, column)); }

    TDBGrid* grid = nullptr;
};

TEST_F(DataGridTest, ColumnsBindByFieldNameAndTakeTheirTitlesFromDisplayLabels)
{
    // With no columns defined, the grid shows one for each of the five fields. The first Add
    // replaces those defaults, which is why three columns remain and not eight.
    EXPECT_TRUE(grid->Columns().DefaultColumns());
    EXPECT_EQ(grid->Columns().Count(), 5);
    for (const char* name : {"COD_GRUT", "ROT_DESC", "NOM_GRUT"})
        grid->Columns().Add().SetFieldName(QString::fromLatin1(name));
    grid->Columns(2).SetTitle(QStringLiteral("Nombre del grupo"));
    EXPECT_FALSE(grid->Columns().DefaultColumns());
    EXPECT_EQ(Model()->columnCount(), 3);
    // This column has no title of its own and takes the field's display label; column 2 was given
    // one, which wins over "Nombre".
    EXPECT_EQ(Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nombre del grupo"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("G2"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("Segundo"));
}

TEST_F(DataGridTest, ColumnsConfiguredInABatchLayTheGridOutOnceAndANewDisplayLabelRetitlesThem)
{
    // A model reset stands for one layout of the grid. Clear and three Adds inside the batch must
    // cause none, and EndUpdate exactly one.
    QSignalSpy resets(Model(), &QAbstractItemModel::modelReset);
    grid->Columns().BeginUpdate();
    grid->Columns().Clear();
    for (const char* name : {"COD_GRUT", "ROT_DESC", "NOM_GRUT"})
        grid->Columns().Add().SetFieldName(QString::fromLatin1(name));
    EXPECT_EQ(resets.count(), 0);
    grid->Columns().EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(Model()->columnCount(), 3);

    const QString title = QStringLiteral("Un título mucho más largo que su campo");
    // The columns exist by now and have no title of their own, so a later change of the label must
    // reach both the header text and the column width.
    dataSet->FieldByName(QStringLiteral("NOM_GRUT")).SetDisplayLabel(title);
    EXPECT_EQ(Model()->headerData(2, Qt::Horizontal).toString(), title);
    EXPECT_GT(grid->View()->horizontalHeader()->sectionSize(2), grid->View()->fontMetrics().horizontalAdvance(title));
}

TEST_F(DataGridTest, TheDatasetKeepsAsManyBuffersAsTheGridShowsRows)
{
    EXPECT_EQ(grid->VisibleRowCount(), 2);
    // The dataset buffers just the records the grid can show, so the model has two rows although
    // there are four records.
    EXPECT_EQ(dataSet->BufferCount(), 2);
    EXPECT_EQ(Model()->rowCount(), 2);
    grid->SetHeight(400);
    EXPECT_EQ(Model()->rowCount(), 4); // every record fits
    // The taller grid has room for more rows than there are records. The row count stops at four,
    // but the buffer count may be higher.
    EXPECT_GE(dataSet->BufferCount(), 4);
}

TEST_F(DataGridTest, TheRowsShownLeaveRoomForTheTitlesAsTheHeaderMeasuresThem)
{
    // Titles of two lines, or in characters that the font may lack, stand higher.
    QTableView* view = grid->View();
    const int row = view->verticalHeader()->defaultSectionSize();
    for (const QString& title : {QStringLiteral("Código"), QStringLiteral("Dos\nlíneas"), QStringLiteral("名前"),
                                 QStringLiteral("Ωμέγα"), QStringLiteral("Guion\u00adsuave")}) {
        SCOPED_TRACE(title.toStdString());
        // The title is set before measuring, because the header's size hint depends on it.
        grid->Columns(2).SetTitle(title);
        // Exactly enough for three rows, so one pixel less must drop the count to two. A header
        // height guessed from the font alone would miss this boundary for some of these titles.
        const int room = view->horizontalHeader()->sizeHint().height() + 2 * view->frameWidth() + 3 * row;
        grid->SetHeight(room);
        EXPECT_EQ(grid->VisibleRowCount(), 3);
        grid->SetHeight(room - 1);
        EXPECT_EQ(grid->VisibleRowCount(), 2);
    }
}

TEST_F(DataGridTest, AGridFirstShownOnClosedDataSizesItsColumnsForTheTitlesItShows)
{
    // Hidden and closed before the columns are defined, so the widths have to be settled when the
    // grid is shown, without help from an open dataset.
    grid->SetVisible(false);
    dataSet->Close();
    grid->Columns().BeginUpdate();
    grid->Columns().Clear();
    for (const char* name : {"COD_GRUT", "NOM_GRUT"})
        grid->Columns().Add().SetFieldName(QString::fromLatin1(name));
    grid->Columns().EndUpdate();
    grid->Columns(1).SetWidth(150);
    grid->SetVisible(true);
    const QHeaderView* header = grid->View()->horizontalHeader();
    ASSERT_EQ(header->count(), 2);
    // Column 0 has no width set and gets the default for its title, while column 1 keeps the 150
    // it was given.
    EXPECT_EQ(header->sectionSize(0), grid->DefaultColumnWidth(grid->Columns(0)));
    EXPECT_EQ(header->sectionSize(1), 150);
}

TEST_F(DataGridTest, TitlesAndIndicatorShowAsTheOptionsSay)
{
    const QTableView* view = grid->View();
    // The defaults come last, so both headers are also seen to return after being hidden.
    for (const TDBGridOptions options : {dgDefaultOptions - dgTitles, dgDefaultOptions - dgIndicator,
                                         dgDefaultOptions - dgTitles - dgIndicator, dgDefaultOptions}) {
        grid->SetOptions(options);
        EXPECT_EQ(view->horizontalHeader()->isVisible(), options.Contains(dgTitles));
        EXPECT_EQ(view->verticalHeader()->isVisible(), options.Contains(dgIndicator));
    }
}

TEST_F(DataGridTest, MovingInTheGridMovesTheDatasetAndTheWindowFollows)
{
    QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, {}, CellRect(1, 0).center());
    EXPECT_EQ(Get("COD_GRUT"), QStringLiteral("G2"));
    grid->View()->setFocus();
    QTest::keyClick(grid->View(), Qt::Key_Down);
    QTest::keyClick(grid->View(), Qt::Key_Down);
    EXPECT_EQ(Get("COD_GRUT"), QStringLiteral("G4"));
    // The window holds two rows. From G2 in row 1, two steps down reach G4 and scroll the window
    // to G3 and G4, with the current row still 1.
    EXPECT_EQ((QStringList{Cell(0, 0), Cell(1, 0)}), (QStringList{QStringLiteral("G3"), QStringLiteral("G4")}));
    EXPECT_EQ(grid->View()->currentIndex().row(), 1);
    // The scroll bar follows the current record counted from zero, so G4 gives 3; the top row of
    // the window would give 2.
    EXPECT_EQ(grid->ScrollBar()->value(), 3);

    // Past the last record the grid appends one; Esc drops it.
    QTest::keyClick(grid->View(), Qt::Key_Down);
    EXPECT_EQ(dataSet->State(), db::dsInsert);
    EXPECT_EQ(Cell(1, 0), QString());
    // The row header carries the record's mark, and the star stands for one being inserted.
    EXPECT_EQ(Model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
    QTest::keyClick(grid->View(), Qt::Key_Escape);
    EXPECT_EQ(dataSet->State(), db::dsBrowse);
    EXPECT_EQ(Get("COD_GRUT"), QStringLiteral("G4"));

    // Scrolling moves the dataset itself, not just the view, so the current record becomes G1.
    grid->ScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Get("COD_GRUT"), QStringLiteral("G1"));
    EXPECT_EQ(grid->View()->currentIndex().row(), 0);
}

TEST_F(DataGridTest, ColumnReadOnlyColourAndAlternatingRows)
{
    grid->Columns().Add().SetFieldName(QStringLiteral("COD_GRUT"));
    grid->Columns().Add().SetFieldName(QStringLiteral("NOM_GRUT"));
    grid->Columns().Add().SetFieldName(QStringLiteral("NOMBRE_CALC"));
    const QColor lightGrey(233, 233, 233);
    grid->Columns(0).SetReadOnly(true);
    grid->Columns(0).SetColor(lightGrey);
    // Rows alternate between these two colours, starting with white in row 0. A column's own
    // colour wins: cell (1, 0) stays grey while (1, 1) takes the second row colour.
    grid->SetRowColors(clWhite, clInfoBk);
    EXPECT_FALSE(Model()->flags(Model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(Model()->flags(Model()->index(0, 1)) & Qt::ItemIsEditable);
    // Nobody set this column read-only; being bound to a calculated field is enough.
    EXPECT_FALSE(Model()->flags(Model()->index(0, 2)) & Qt::ItemIsEditable); // calculated
    EXPECT_EQ(Model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), lightGrey);
    EXPECT_EQ(Model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), clWhite);
    EXPECT_EQ(Model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), clInfoBk);
    grid->Columns(0).SetReadOnly(false);
    grid->Columns(0).SetColor(clWindow);
    EXPECT_TRUE(Model()->flags(Model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->Columns(0).Color(), clWindow);
}

TEST_F(DataGridTest, APickListEntryIsWrittenThroughTheField)
{
    grid->Columns().Add().SetFieldName(QStringLiteral("COD_GRUT"));
    TColumn& rotDesc = grid->Columns().Add();
    rotDesc.SetFieldName(QStringLiteral("ROT_DESC"));
    // The entries are longer than the field, which has size 1. Choosing "N - No" therefore leaves
    // just "N" in the record.
    rotDesc.SetPickList({QStringLiteral("S - Sí"), QStringLiteral("N - No")});
    QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, {}, CellRect(0, 1).center());
    grid->View()->edit(Model()->index(0, 1));
    // Qt places an open cell editor inside the viewport, so it is looked up there.
    auto* combo = grid->View()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(dataSet->State(), db::dsBrowse); // an open editor is no change yet
    combo->setFocus();
    // The record holds S, so one step down goes from the first entry to the second. The choice
    // reaches the field at once, without closing the editor.
    QTest::keyClick(combo, Qt::Key_Down); // "N - No"
    EXPECT_EQ(dataSet->State(), db::dsEdit);
    EXPECT_EQ(Get("ROT_DESC"), QStringLiteral("N"));
    dataSet->Post();
    EXPECT_EQ(Cell(0, 1), QStringLiteral("N"));
}

TEST_F(DataGridTest, TypingInACellEditsTheRecordAndPostWritesTheOpenEditor)
{
    grid->Columns().Add().SetFieldName(QStringLiteral("NOM_GRUT"));
    grid->View()->setFocus();
    // The key opens the editor and is also its first character, replacing "Primero" rather than
    // adding to it. The "rs" typed next completes "qrs".
    QTest::keyClick(grid->View(), Qt::Key_Q);
    EXPECT_EQ(dataSet->State(), db::dsEdit);
    auto* editor = grid->View()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("rs"));
    // The editor is still open here, so Post has to take its text before it stores the record.
    dataSet->Post();
    EXPECT_EQ(Get("NOM_GRUT"), QStringLiteral("qrs"));
}

} // namespace

namespace {

// The controls belong to the form but their widgets sit inside the panel, so deleting the panel
// leaves three control objects without widgets, still linked to the source.
TEST_F(UiTest, ControlsThatLoseTheirWidgetFirstStillHearTheirDataSafely)
{
    auto* form = new ui::TForm(&app);
    auto* edit = new ui::TDBEdit(form);
    auto* grid = new ui::TDBGrid(form);
    auto* box = new ui::TDBCheckBox(form);
    auto* dataSet = new db::TDataSet(form);
    auto* field = new db::TStringField(form);
    field->SetFieldName(QStringLiteral("A"));
    field->SetSize(2);
    field->SetDataSet(dataSet);
    auto* source = new db::TDataSource(form);
    source->SetDataSet(dataSet);
    // Made last, so freed first: it takes the controls' widgets along.
    auto* panel = new ui::TPanel(form);
    panel->SetParent(form);
    for (ui::TControl* control : std::initializer_list<ui::TControl*>{edit, grid, box})
        control->SetParent(panel);
    edit->SetDataSource(source);
    edit->SetDataField(QStringLiteral("A"));
    grid->SetDataSource(source);
    box->SetDataSource(source);
    box->SetDataField(QStringLiteral("A"));
    dataSet->Open();
    // One posted record, with its field left empty, gives the controls something to show before
    // their widgets go.
    dataSet->Append();
    dataSet->Post();
    delete panel;
    // Closing and reopening notifies the controls through the source while they have no widget to
    // update.
    dataSet->Close();
    dataSet->Open();
    // Owned objects are freed last made first, so the source, the field and the dataset go before
    // the three controls linked to them.
    delete form;
    // There is no value to compare: the test passes by getting this far without a crash.
    SUCCEED();
}

} // namespace

namespace {

// Binds its boxes while it is built and opens their data in its creation event.
class TBoxesForm : public ui::TForm {
public:
    // The order matters: AddField uses dataSet and Box uses source, so each must exist before its
    // helper is called. The dataset is still closed while the boxes are bound.
    explicit TBoxesForm(rtl::TComponent* owner) : TForm(owner)
    {
        dataSet = new db::TDataSet(this);
        AddField("A");
        AddField("CALC")->SetFieldKind(db::fkCalculated);
        source = new db::TDataSource(this);
        source->SetDataSet(dataSet);
        plain = Box("A");
        calculated = Box("CALC");
        unbound = Box("A");
        // Bound first and then released, so this box still has its field name but no source to
        // edit through.
        unbound->SetDataSource(nullptr);
        OnCreate = [this](QObject*) { dataSet->Open(); };
    }
    // The cast relies on the box's widget being a QLineEdit.
    static bool LineReadOnly(const ui::TDBEdit* box) { return static_cast<QLineEdit*>(box->Widget())->isReadOnly(); }

    // These objects are owned by the form, so the pointers are good only until the form is
    // deleted.
    db::TDataSet* dataSet;
    db::TDataSource* source;
    ui::TDBEdit* plain;
    ui::TDBEdit* calculated;
    ui::TDBEdit* unbound;

private:
    db::TStringField* AddField(const char* name)
    {
        auto* field = new db::TStringField(this);
        field->SetFieldName(QString::fromLatin1(name));
        field->SetSize(4);
        field->SetDataSet(dataSet);
        return field;
    }
    ui::TDBEdit* Box(const char* field)
    {
        auto* box = new ui::TDBEdit(this);
        box->SetParent(this);
        box->SetDataSource(source);
        box->SetDataField(QString::fromLatin1(field));
        return box;
    }
};

TEST_F(UiTest, BoxesOfACreatedFormAreReadOnlyAsTheirLinksAreLeft)
{
    TBoxesForm* form = nullptr;
    // Creates the form, stores it in the pointer and fires OnCreate, so the dataset is open by the
    // time the boxes are checked.
    app.CreateForm(form);
    EXPECT_FALSE(TBoxesForm::LineReadOnly(form->plain));
    EXPECT_TRUE(TBoxesForm::LineReadOnly(form->calculated));
    EXPECT_TRUE(TBoxesForm::LineReadOnly(form->unbound));
    // Once created, a box follows its link at once.
    form->dataSet->Close();
    // With the dataset closed there is nothing to edit, so even the plain box turns read-only, and
    // reopening frees it again.
    EXPECT_TRUE(TBoxesForm::LineReadOnly(form->plain));
    form->dataSet->Open();
    EXPECT_FALSE(TBoxesForm::LineReadOnly(form->plain));
    delete form;
}

} // namespace
