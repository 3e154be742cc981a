// The lookup dialog and the shift lookups, through the real dialog over the real
// server. The modal run of the dialog is the test's script: it types into the search
// boxes, double-clicks the grid and presses the buttons as a person does, and the
// dialog's own modal result ends the run.

#include "tests/workgroups/MainFormFixture.h"

#include "host/Instances.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "suite/appserver/Registration.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/components/ZNavegador.h"
#include "suite/components/ZPField.h"
#include "suite/components/ZSDBQbe.h"
#include "suite/components/ZorvelDBgrid.h"
#include "suite/components/ZsCmbCodigo.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

namespace mftest {

namespace {

using nmvolpa::TCaptura;
using Kind = ui::TRecordingMessageService::Kind;

// The first line of the shift query. The expected command texts are built from it, the company
// condition and the clause that makes the first opening empty.
const QString kShiftQuery = QStringLiteral("select cod_turn, nom_turn from nm_turno");
const QString kNoSuchShift = QStringLiteral("Turno no existe en la base de datos");

// Replaces only the modal loop of the dialog. Each test puts its steps in script, starts a lookup
// through a button or through Show(), and checks what the lookup wrote, returned and reported.
class LookupDialogTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        // The short date format belongs to the process and a lookup may change it, so it is kept
        // here and put back in TearDown().
        savedDateFormat_ = rtl::ShortDateFormat();
        // Company 2 gets one shift more than company 1, so the two lists differ.
        appserver::PrepareStorage(Settings());
        // Company 1 has 12 shifts and company 2 now has 13. The row is added before the base
        // fixture is set up.
        Exec(QStringLiteral("INSERT INTO NM_TURNO (COD_EMPR, COD_TURN, NOM_TURN) VALUES (2, 13, 'Turno extra')"));
        MainFormFixture::SetUp();
        CreateMainForm();
        // The dialog is taken from the module's global after the main form has been created. Tests
        // that use it directly rely on the ASSERT below.
        dialog = nmvolpa::Captura;
        ASSERT_NE(dialog, nullptr);
        // Every modal form of the test comes through this hook, the query by example included;
        // Run() tells them apart.
        messages.OnExecModal = [this](ui::TForm& shown) { return Run(shown); };
    }

    void TearDown() override
    {
        // Both the date format and the last good search text outlive the dialog, so they would
        // leak into the next test if they were not reset.
        rtl::SetShortDateFormat(savedDateFormat_);
        nmvolpa::gStUltimaBusqueda.clear();
        MainFormFixture::TearDown();
    }

    // The dialog's modal run: what the empty opening left, then the showing, the
    // script, and the result the dialog set (none: closed as by Esc).
    ui::TModalResult Run(ui::TForm& shown)
    {
        // A form other than the dialog is answered by qbeScript, or cancelled when a test has set
        // none.
        if (&shown != dialog)
            return qbeScript ? qbeScript(shown) : ui::mrCancel;
        // Has to be read before Show(), because showing the dialog runs the real listing and
        // replaces the command text and the rows of the empty opening.
        before = {dialog->CdsTmp->CommandText(), dialog->CdsTmp->RecordCount(), dialog->BitBtnAceptar->Enabled(),
                  dialog->ZSDBQbe1->Tag()};
        shown.Show();
        // Lets the events of the showing finish, so the script meets the dialog as a person would
        // see it.
        app->ProcessMessages();
        if (script)
            script(*dialog);
        // The result is read before the form is hidden. A script that presses nothing leaves
        // mrNone, which becomes mrCancel; tests use this to open the dialog just to look at it.
        const ui::TModalResult result = shown.ModalResult();
        shown.Hide();
        return result == ui::mrNone ? ui::mrCancel : result;
    }

    // ---- what a person does in the dialog
    void Type(const QString& keys) const { QTest::keyClicks(dialog->edtBusqueda->Widget(), keys); }
    void TypeValue(const QString& keys) const { QTest::keyClicks(dialog->edtValor->Widget(), keys); }
    void Click(ui::TControl* control) const { QTest::mouseClick(control->Widget(), Qt::LeftButton); }
    void Key(int key) const { QTest::keyClick(dialog->edtBusqueda->Widget(), static_cast<Qt::Key>(key)); }
    // Setting the index from code does not make a combo box send activated, which Qt keeps for a
    // choice by the user. The signal is therefore sent by hand, so that the dialog reacts as to a
    // real choice.
    void ChooseSearchField(int index) const
    {
        auto* combo = qobject_cast<QComboBox*>(dialog->CmbCampos->Widget());
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // Double-clicks the grid on the row that shows the code, or on its empty area.
    void DoubleClickRow(int code = -1) const
    {
        // Compares the code with column 0 and aims at the cell of column 1 in the same row. If no
        // row matches, the point stays at the centre of the grid, which is empty area when the
        // grid has no rows.
        QTableView* view = dialog->DBGrid1->View();
        QPoint at = view->viewport()->rect().center();
        for (int row = 0; row < view->model()->rowCount(); ++row)
            if (view->model()->index(row, 0).data().toInt() == code)
                at = view->visualRect(view->model()->index(row, 1)).center();
        // A double click begins as a click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Finds the code through the incremental search and accepts it with Aceptar.
    std::function<void(TCaptura&)> Accept(int code)
    {
        // The code is captured by value, so the script can run long after Accept() has returned.
        // It checks that the search reached the row before it presses Aceptar, which separates a
        // failed search from a failed acceptance.
        return [this, code](TCaptura& d) {
            Type(QString::number(code));
            EXPECT_EQ(Current(d, "cod_turn"), QString::number(code));
            Click(d.BitBtnAceptar);
        };
    }
    // Gives the value in the dialog's current row as text, so codes are compared as strings such
    // as "12".
    static QString Current(const TCaptura& d, const char* field)
    {
        return d.CdsTmp->FieldByName(QString::fromLatin1(field)).AsString();
    }

    // ---- the work groups and the file
    db::TField& Field(const char* name) const { return dm->QryVolpa->FieldByName(QString::fromLatin1(name)); }
    // A lookup writes into the group only while it is being edited, so tests that expect a write
    // call this first.
    void EditGroup(int group)
    {
        GoTo(group);
        dm->QryVolpa->Edit();
    }
    components::TZPField* Button(int step) const { return form->Step(step).lookupButton; }

    // A lookup loaded directly: the shift query of company 1 by default, with the
    // given lists and destination.
    struct Lookup {
        // Each member is one of the lists that MostrarCaptura takes: the query by lines, the
        // columns to read, the fields to write, the values returned and the titles. With destino
        // empty and dataSet null nothing is written, and the chosen values come back in valores.
        rtl::TStringList consulta{kShiftQuery, QStringLiteral("where cod_empr = 1")};
        rtl::TStringList variables{QStringLiteral("cod_turn")};
        rtl::TStringList destino;
        rtl::TStringList valores;
        rtl::TStringList titulos{QStringLiteral("Código"), QStringLiteral("Nombre")};
        db::TDataSet* dataSet = nullptr;
    };
    // True means that the choice was accepted. The lists are passed from l itself, so a test reads
    // the returned values there.
    bool Show(Lookup& l)
    {
        return nmvolpa::MostrarCaptura(form->DCOMCnction, l.dataSet, l.consulta, l.variables, l.destino, l.valores,
                                       l.titulos, QStringLiteral("Prueba"));
    }

    // The starting values are ones that no checked opening leaves behind. A test that expects 0
    // rows and a disabled Aceptar therefore fails if the dialog was not run at all.
    struct Before {
        QString commandText;
        int rows = -1;
        bool aceptarEnabled = true;
        int qbeTag = -1;
    } before;

    TCaptura* dialog = nullptr;
    // Many scripts capture locals of the test by reference, so a script must not run after those
    // locals are gone. Null means open and close without accepting.
    std::function<void(TCaptura&)> script;
    std::function<ui::TModalResult(ui::TForm&)> qbeScript;

private:
    QString savedDateFormat_;
};

// ---------------------------------------------------------------- the shift lookups

TEST_F(LookupDialogTest, EachStepButtonListsTheCompanysShiftsAndWritesTheChosenCodeIntoItsOwnStep)
{
    // Steps 10, 11 and 13 are used because their column names do not follow the pattern of the
    // first nine.
    EditGroup(1);
    const struct {
        int step;
        int code;
        const char* name;
    } cases[] = {{10, 7, "Medio tiempo tarde"}, {11, 8, "Fin de semana"}, {13, 10, "Vigilancia noche"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        messages.Clear();
        script = [&](TCaptura& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral(" Lista de Turnos"));
            EXPECT_EQ(d.CdsTmp->RecordCount(), 12) << "tag 0: every shift listed at once";
            EXPECT_EQ(d.CmbCampos->Items(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
            EXPECT_EQ(d.DBGrid1->View()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
            // The expected version is built from today's year: in 2031 it would read "Versión 31.0
            // 2031". Fixed text would fail with the new year.
            const QString year = QString::number(QDate::currentDate().year());
            EXPECT_EQ(d.LblVersion->Caption(), QStringLiteral("Versión %1.0 %2").arg(year.right(2), year));
            Type(QString::number(c.code));
            Key(Qt::Key_Return); // Enter presses Aceptar
        };
        Button(c.step)->Click();
        // These four values come from the empty opening: the condition 1=0 matches no row, so the
        // dialog learns the columns without a list, and Aceptar has nothing to accept.
        EXPECT_EQ(before.commandText, kShiftQuery + QStringLiteral("\r\nwhere cod_empr = 1\r\n AND 1=0"));
        EXPECT_EQ(before.rows, 0);
        EXPECT_FALSE(before.aceptarEnabled);
        EXPECT_EQ(before.qbeTag, 1);
        EXPECT_EQ(dialog->ModalResult(), ui::mrOk);
        // kSteps counts from 0 and the steps from 1, so step 10 is entry 9.
        const nmvolpa::StepNames& names = nmvolpa::kSteps[c.step - 1];
        EXPECT_EQ(Field(names.shiftField).AsInteger(), c.code);
        // The lookup writes only the code; the name is a calculated field that follows from it.
        EXPECT_EQ(Field(names.nameField).AsString(), QString::fromUtf8(c.name));
        EXPECT_EQ(Button(c.step)->Valores().Items(), QStringList{QString::number(c.code)});
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
        // The dialog's dataset is closed again once the lookup has ended normally.
        EXPECT_FALSE(dialog->CdsTmp->Active());
    }
    EXPECT_EQ(Field("TUR_ROT1").AsInteger(), 1) << "the other steps keep their codes";
    EXPECT_TRUE(Field("TUR_RO12").IsNull());
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit) << "the lookup does not post";
}

// Walks the real focus with the Tab key. The test at the end of the file compares the order of the
// chain itself, without key presses.
TEST_F(LookupDialogTest, TheDialogOpensOnItsFirstTabStopAndTabsThroughTheNavigatorToTheGrid)
{
    EditGroup(1);
    std::vector<QWidget*> visited;
    script = [&](TCaptura& d) {
        d.Widget()->activateWindow();
        // Focus can only be read in an active window. A failed ASSERT here leaves just the script,
        // so the test goes on below, where the empty list of visited widgets stops it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.Widget()));
        visited.push_back(QApplication::focusWidget());
        // Twelve presses are more than the seven needed between the eight expected stops, which
        // leaves room for widgets in between. The loop also ends when nothing has the focus.
        for (int i = 0; i < 12 && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
    };
    Button(1)->Click();
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), dialog->BitBtnAceptar->Widget());
    // Gives the place of the first visit, or the size of the list for a widget that was not
    // reached. The comparison with the size below turns such a miss into a failure.
    const auto position = [&](QWidget* widget) {
        return std::find(visited.begin(), visited.end(), widget) - visited.begin();
    };
    const std::vector<QWidget*> order{dialog->BitBtnAceptar->Widget(), dialog->BitBtn2->Widget(),
                                      dialog->BitBtn3->Widget(),       dialog->CmbCampos->Widget(),
                                      dialog->edtBusqueda->Widget(),   dialog->edtValor->Widget(),
                                      dialog->ZNavegador1->Widget(),   dialog->DBGrid1->View()};
    // Only the relative order is required, so further stops between two expected ones are
    // accepted.
    for (std::size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(position(order[i - 1]), position(order[i]));
        EXPECT_LT(position(order[i]), static_cast<std::ptrdiff_t>(visited.size()));
    }
}

// Runs the same button three times, with one acceptance and two cancellations, to see that
// cancelling changes nothing and that repeated presses leave its lists at their size.
TEST_F(LookupDialogTest, CancelKeepsTheEarlierValuesAndPressesNeverGrowTheButtonsLists)
{
    EditGroup(1);
    components::TZPField* button = Button(2);
    // The accepted 5 is the earlier value that both cancellations have to leave in place.
    script = Accept(5);
    button->Click();
    ASSERT_EQ(button->Valores().Items(), QStringList{QStringLiteral("5")});

    // Cancelar, then Esc: nothing accepted, the step and the values stay.
    script = [&](TCaptura& d) {
        // Moves the grid to another shift before cancelling, so a dialog that took the current row
        // regardless of the result would be caught.
        Type(QStringLiteral("9"));
        Click(d.BitBtn2);
    };
    button->Click();
    EXPECT_EQ(dialog->ModalResult(), ui::mrCancel);
    script = [&](TCaptura&) {
        Type(QStringLiteral("3"));
        QTest::keyClick(dialog->Widget(), Qt::Key_Escape);
    };
    // The lookup is called directly this time because the button's click returns no result to
    // check.
    EXPECT_FALSE(nmvolpa::AbrirLupa(button));
    EXPECT_EQ(button->Valores().Items(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(Field("TUR_ROT2").AsInteger(), 5);

    // Two query lines, two titles, one variable and one destination are what a single press sets
    // up. Lists filled without being emptied first would have grown with the second press.
    EXPECT_EQ(button->Consulta().Count(), 2);
    EXPECT_EQ(button->Titulos().Count(), 2);
    EXPECT_EQ(button->Variables().Count(), 1);
    EXPECT_EQ(button->Destino().Count(), 1);
}

// Acceptance by double click travels in the flag gBoDobleClic and not in the modal result, which
// is mrCancel. Code that looks at the result alone would take this choice for a cancellation.
TEST_F(LookupDialogTest, DoubleClickAcceptsTheRowThoughTheDialogClosesWithCancel)
{
    EditGroup(3);
    components::TZPField* button = Button(2);
    script = nullptr;
    button->Click(); // sets the button up
    script = [&](TCaptura&) { DoubleClickRow(11); };
    // True although the dialog closed with mrCancel, because the flag is taken into account.
    EXPECT_TRUE(nmvolpa::AbrirLupa(button));
    EXPECT_EQ(dialog->ModalResult(), ui::mrCancel);
    EXPECT_TRUE(nmvolpa::gBoDobleClic);
    EXPECT_EQ(Field("TUR_ROT2").AsInteger(), 11);
    EXPECT_EQ(Field("DtfNmbTurn2").AsString(), QStringLiteral("Mantenimiento"));
    EXPECT_EQ(button->Valores().Items(), QStringList{QStringLiteral("11")});

    // The mark belongs to one lookup: the next one starts without it.
    script = nullptr;
    EXPECT_FALSE(nmvolpa::AbrirLupa(button));
    EXPECT_FALSE(nmvolpa::gBoDobleClic);
}

TEST_F(LookupDialogTest, WithoutRowsAceptarIsDisabledAndEnterAndDoubleClickDoNothing)
{
    EditGroup(1);
    // The application's tag is the company that the button puts in the query. It has to change
    // before the click, which builds the query.
    app->SetTag(99); // a company without shifts
    components::TZPField* button = Button(1);
    script = nullptr;
    button->Click();
    script = [&](TCaptura& d) {
        EXPECT_EQ(d.CdsTmp->RecordCount(), 0);
        EXPECT_FALSE(d.BitBtnAceptar->Enabled());
        // Enter presses the default button, which is disabled here, and the double click lands on
        // a grid without rows. Neither may close the dialog or set the flag.
        Key(Qt::Key_Return);
        DoubleClickRow();
        EXPECT_EQ(d.ModalResult(), ui::mrNone) << "still open";
        EXPECT_FALSE(nmvolpa::gBoDobleClic);
    };
    EXPECT_FALSE(nmvolpa::AbrirLupa(button));
    EXPECT_EQ(Field("TUR_ROT1").AsInteger(), 1);
    // No value was accepted at any time, so the button's list has stayed empty.
    EXPECT_TRUE(button->Valores().Items().isEmpty());
}

TEST_F(LookupDialogTest, NextPressAfterACompanyChangeListsTheNewCompanysShifts)
{
    EditGroup(1);
    // Starts at -1, a count no dataset gives, so a script that did not run cannot pass for an
    // empty list.
    int rows = -1;
    script = [&](TCaptura& d) { rows = d.CdsTmp->RecordCount(); };
    Button(1)->Click();
    EXPECT_EQ(rows, 12);
    // Nothing but the tag changes between the presses. The second press has to build its query
    // anew, or it would list the 12 shifts of company 1 again.
    app->SetTag(2);
    Button(1)->Click();
    EXPECT_EQ(rows, 13);
    EXPECT_EQ(before.commandText, kShiftQuery + QStringLiteral("\r\nwhere cod_empr = 2\r\n AND 1=0"));
}

TEST_F(LookupDialogTest, CodeWrittenByTheDialogPassesTheShiftCheckLikeATypedOne)
{
    EditGroup(1);
    // The shift goes away on the server while the dialog lists it.
    script = [&](TCaptura& d) {
        // The dialog has its rows already, so the deleted shift can still be found and accepted.
        // The check made when the code is written then asks the server, finds no shift 4, empties
        // the step and reports it.
        Exec(QStringLiteral("DELETE FROM NM_TURNO WHERE COD_EMPR = 1 AND COD_TURN = 4"));
        Accept(4)(d);
    };
    Button(4)->Click();
    EXPECT_TRUE(Field("TUR_ROT4").IsNull());
    EXPECT_EQ(messages.Texts(Kind::Message), QStringList{kNoSuchShift});
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
}

// Goes through three settings of the field in turn: a valid one, an unknown one and an empty one,
// each followed by an accepted lookup.
TEST_F(LookupDialogTest, LookUpFieldIsTakenFromTheRowOrReportedAndTheWriteGoesOn)
{
    EditGroup(1);
    messages.Clear();
    components::TZPField* button = Button(4);
    // The blanks around the name and its lower case do not matter, since the value is still found
    // in the row.
    button->SetLookUpField(QStringLiteral(" nom_turn "));
    script = Accept(2);
    button->Click();
    EXPECT_EQ(button->ValorLookUp(), QStringLiteral("Tarde 14:00 a 22:00"));

    button->SetLookUpField(QStringLiteral("xyz "));
    script = Accept(3);
    button->Click();
    // An unknown field leaves the value of the earlier lookup in place, and the code is written
    // all the same.
    EXPECT_EQ(button->ValorLookUp(), QStringLiteral("Tarde 14:00 a 22:00"));
    EXPECT_EQ(Field("TUR_ROT4").AsInteger(), 3);
    // Modal runs are recorded together with the boxes, so the error box of the second lookup is
    // the third entry.
    ASSERT_EQ(messages.Entries().size(), 3u); // two modal runs and the box
    const auto& box = messages.Entries()[2];
    EXPECT_EQ(box.kind, Kind::Dialog);
    // The message quotes the field as it was set, with its trailing blank, and names the button to
    // look at.
    EXPECT_EQ(box.text, QStringLiteral(" Error de parametrización de componente [ZPFldTUR_ROT4] campo LookUpField [xyz ] "
                                       "no encontrado en query de consulta "));
    EXPECT_EQ(box.type, ui::TMsgDlgType::mtError);
    EXPECT_EQ(box.buttons, ui::mbOK);

    button->SetLookUpField(QString());
    script = Accept(5);
    button->Click();
    // With no field configured, the value left from the earlier lookup is emptied.
    EXPECT_EQ(button->ValorLookUp(), QString());
}

// ---------------------------------------------------------------- loading a lookup

TEST_F(LookupDialogTest, WhereInAnyLineAndAnyCaseJoinsTheEmptyOpeningWithAnd)
{
    // A query without a where gets its own, and one that has it in any line or case gets an AND
    // instead; a second WHERE would be refused as bad SQL. The dialog keeps which of the two
    // applied as the tag of the query by example: 0 for WHERE, 1 for AND.
    const struct {
        QStringList lines;
        const char* condition;
        int tag;
    } cases[] = {
        {{kShiftQuery}, " WHERE 1=0", 0},
        {{kShiftQuery, QStringLiteral("where cod_empr = 1")}, " AND 1=0", 1},
        {{QStringLiteral("select cod_turn, nom_turn from nm_turno WhErE cod_empr = 2")}, " AND 1=0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        Lookup l;
        l.consulta.Clear();
        for (const QString& line : c.lines)
            l.consulta.Add(line);
        int rows = -1;
        script = [&](TCaptura& d) { rows = d.CdsTmp->RecordCount(); };
        EXPECT_FALSE(Show(l));
        // Text() ends with a line break, so the added condition stands on a line of its own.
        EXPECT_EQ(before.commandText, l.consulta.Text() + QLatin1String(c.condition));
        EXPECT_EQ(before.rows, 0);
        EXPECT_EQ(before.qbeTag, c.tag);
        // A lower bound, because the first query lists the shifts of all companies and the third
        // those of company 2; company 1 alone has 12.
        EXPECT_GE(rows, 12);
    }
}

TEST_F(LookupDialogTest, BlankShortDateFormatBecomesTheDefaultForTheProcess)
{
    // A format of blanks counts as empty and gets the default, while a format that is set stays as
    // it is. The change is made in the process-wide setting, and the dialog's query component
    // receives the same text.
    const struct {
        const char* format;
        const char* after;
    } cases[] = {{"   ", "dd/MM/yyyy"}, {"", "dd/MM/yyyy"}, {"yyyy-mm-dd", "yyyy-mm-dd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        rtl::SetShortDateFormat(QString::fromLatin1(c.format));
        Lookup l;
        // There is no script, so the lookup opens and closes at once; the format is settled by the
        // opening.
        Show(l);
        EXPECT_EQ(rtl::ShortDateFormat(), QString::fromLatin1(c.after));
        EXPECT_EQ(dialog->ZSDBQbe1->FormatoFecha(), QString::fromLatin1(c.after));
        EXPECT_TRUE(dialog->ZSDBQbe1->UsarFormatoFecha());
    }
}

TEST_F(LookupDialogTest, ButtonWithATagOtherThanZeroStartsWithTheQueryByExample)
{
    EditGroup(1);
    components::TZPField* button = Button(1);
    // Any tag but zero makes the dialog ask for criteria before it lists anything; with tag 0 it
    // lists every shift at once.
    button->SetTag(1);
    qbeScript = [](ui::TForm& qbe) {
        EXPECT_EQ(qbe.Name(), QStringLiteral("FrmZSDBQbe"));
        rtl::ComponentAs<ui::TComboBox>(qbe, QStringLiteral("CmbNOM_TURN"))->SetItemIndex(6); // Comienza con
        // The criterion is in lower case and the names start with a capital, so the comparison has
        // to ignore case to find both.
        rtl::ComponentAs<ui::TEdit>(qbe, QStringLiteral("EdtNOM_TURN"))->SetText(QStringLiteral("vig"));
        // Presses the real button widget, so that the form sets its own modal result, which is
        // then returned to the dialog.
        static_cast<QAbstractButton*>(rtl::ComponentAs<ui::TControl>(qbe, QStringLiteral("BtnAceptar"))->Widget())->click();
        return qbe.ModalResult();
    };
    QStringList names;
    script = [&](TCaptura& d) {
        for (d.CdsTmp->First(); !d.CdsTmp->Eof(); d.CdsTmp->Next())
            names << Current(d, "nom_turn");
        EXPECT_EQ(d.CmbCampos->Items(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
    };
    button->Click();
    // The criteria join the query's own condition.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Vigilancia día"), QStringLiteral("Vigilancia noche")}));
    // The query by example runs inside the dialog's own modal run, hence the dialog is recorded
    // first.
    EXPECT_EQ(messages.Texts(Kind::Modal), (QStringList{QStringLiteral("Captura"), QStringLiteral("FrmZSDBQbe")}));
}

TEST_F(LookupDialogTest, QueryThatTheServerRefusesReachesTheCallerBeforeTheDialogIsShown)
{
    Lookup l;
    // The server refuses a statement that does not select, and it does so already at the empty
    // opening. The error therefore leaves the lookup before any modal run, with the returned
    // values untouched.
    l.consulta = rtl::TStringList{QStringLiteral("delete from nm_turno")};
    l.valores = rtl::TStringList{QStringLiteral("antes")};
    EXPECT_THROW(Show(l), rtl::Exception);
    EXPECT_TRUE(messages.Texts(Kind::Modal).isEmpty());
    EXPECT_EQ(l.valores.Items(), QStringList{QStringLiteral("antes")});

    // The next lookup runs as usual.
    Lookup good;
    // A lookup that follows the refused one has to work without any cleaning up by the caller.
    script = Accept(6);
    EXPECT_TRUE(Show(good));
    EXPECT_EQ(good.valores.Items(), QStringList{QStringLiteral("6")});
}

TEST_F(LookupDialogTest, ServerErrorWhileTheDialogIsShownReachesTheCallerAndTheNextLookupListsAgain)
{
    int lookups = 0;
    // A lookup fetches twice from this provider: first the empty opening, then the listing when
    // the dialog is shown. The second fetch fails, so the error arises inside the modal run; the
    // third and later ones pass.
    server->onFetch = [&](const QString& provider) {
        if (provider == QLatin1String("DtsPTemporal") && ++lookups == 2)
            throw rtl::EDatabaseError(QStringLiteral("Servidor no disponible"));
    };
    Lookup l;
    EXPECT_THROW(Show(l), rtl::EDatabaseError); // the listing of the showing fails
    EXPECT_TRUE(dialog->CdsTmp->Active()) << "left open, as the error found it";

    int rows = -1;
    // The dataset was left open by the error, so this lookup also shows that an open dataset does
    // not hinder the next opening.
    script = [&](TCaptura& d) { rows = d.CdsTmp->RecordCount(); };
    Show(l);
    EXPECT_EQ(rows, 12);
}

// ---------------------------------------------------------------- titles

TEST_F(LookupDialogTest, TitlesThatDoNotMatchTheFieldsAreReportedAtEveryOpeningAndLeaveTheFieldNames)
{
    // Runs first with matching titles, so that labels kept from an earlier lookup would show up in
    // the headers checked below.
    Lookup titled;
    Show(titled);
    EXPECT_EQ(dialog->CdsTmp->FieldByName(QStringLiteral("cod_turn")).DisplayLabel(), QStringLiteral("Código"));

    Lookup l;
    // Three titles now stand against two fields. The headers then fall back to the field names,
    // while the combo box still takes one title for each field and leaves the third out.
    l.titulos.Add(QStringLiteral("Sobra"));
    QStringList headers;
    script = [&](TCaptura& d) {
        for (int column = 0; column < 2; ++column)
            headers << d.DBGrid1->View()->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(d.CmbCampos->Items(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
        EXPECT_EQ(d.CmbCampos->Codigos().Count(), 2);
    };
    Show(l);
    const QString message = QStringLiteral("[Error en TITULOS][Falta definicion de titulos]");
    EXPECT_EQ(messages.Texts(Kind::Message), (QStringList{message, message})) << "the empty opening and the listing";
    // The names are compared in upper case, so the test does not depend on the case in which the
    // columns are returned.
    EXPECT_EQ(headers.join(QLatin1Char(',')).toUpper(), QStringLiteral("COD_TURN,NOM_TURN"));

    // Without titles the combo shows the field names.
    Lookup bare;
    bare.titulos.Clear();
    QStringList shown;
    script = [&](TCaptura& d) { shown = d.CmbCampos->Items(); };
    Show(bare);
    EXPECT_EQ(shown.join(QLatin1Char(',')).toUpper(), QStringLiteral("COD_TURN,NOM_TURN"));
}

// ---------------------------------------------------------------- acceptance

TEST_F(LookupDialogTest, AcceptanceNormalisesTheLinesAndStopsAtTheFirstFaultyOne)
{
    EditGroup(1);
    const struct {
        QStringList variables;
        QStringList destino;
        QString message;
        QStringList variablesAfter;
        QStringList destinoAfter;
        QStringList valores;
        std::array<int, 3> steps; // TUR_ROT4..6 afterwards, -1 for none
    } cases[] = {
        {{" cod_turn "}, {" tur_rot4 "}, {}, {"COD_TURN"}, {"TUR_ROT4"}, {"7"}, {7, -1, -1}},
        {{"cod_turn", "  ", "nom_turn"},
         {"tur_rot4", "TUR_ROT5", "TUR_ROT6"},
         "[Error en VARIABLES][Linea (2) vacia ]",
         {"COD_TURN", "  ", "nom_turn"},
         {"TUR_ROT4", "TUR_ROT5", "TUR_ROT6"},
         {"7"},
         {7, -1, -1}},
        {{"cod_turn", " codigo"},
         {"TUR_ROT4", "TUR_ROT5"},
         "[Error en VARIABLES][no existe variable <CODIGO> en Query ]",
         {"COD_TURN", "CODIGO"},
         {"TUR_ROT4", "TUR_ROT5"},
         {"7"},
         {7, -1, -1}},
        {{"cod_turn"}, {" "}, "[Error en DESTINO][Linea (1) vacia ]", {"COD_TURN"}, {""}, {"7"}, {-1, -1, -1}},
        {{"cod_turn", "cod_turn"},
         {"TUR_ROT4"},
         "[Error en DESTINO][Linea (2) vacia ]",
         {"COD_TURN", "COD_TURN"},
         {"TUR_ROT4"},
         {"7", "7"},
         {7, -1, -1}},
        {{""}, {"TUR_ROT4"}, "[Error en VARIABLES][Linea (1) vacia ]", {""}, {"TUR_ROT4"}, {"antes"}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variables.join(QLatin1Char('|')).toStdString());
        // Cancel drops what the case before wrote, so each case starts with steps 4 to 6 empty.
        dm->QryVolpa->Cancel();
        dm->QryVolpa->Edit();
        messages.Clear();
        Lookup l;
        l.dataSet = dm->QryVolpa;
        l.variables.Clear();
        for (const QString& v : c.variables)
            l.variables.Add(v);
        for (const QString& d : c.destino)
            l.destino.Add(d);
        // An earlier value that an acceptance replaces; it survives only when the work stops
        // before the first value is read.
        l.valores.Add(QStringLiteral("antes"));
        script = Accept(7);
        EXPECT_TRUE(Show(l)) << "Aceptar closes with OK, also after a stop";
        EXPECT_EQ(messages.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(dialog->Variables().Items(), c.variablesAfter);
        EXPECT_EQ(dialog->Destino().Items(), c.destinoAfter);
        EXPECT_EQ(l.valores.Items(), c.valores);
        EXPECT_EQ(l.variables.Items(), c.variables) << "the dialog works on copies";
        for (int i = 0; i < 3; ++i) {
            // Entry 3 of kSteps is step 4, so i from 0 to 2 covers TUR_ROT4 to TUR_ROT6.
            db::TField& step = Field(nmvolpa::kSteps[3 + i].shiftField);
            if (c.steps[i] < 0)
                EXPECT_TRUE(step.IsNull()) << (4 + i);
            else
                EXPECT_EQ(step.AsInteger(), c.steps[i]) << (4 + i);
        }
        // Neither a complete acceptance nor a stopped one posts or cancels the edit.
        EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
    }
}

TEST_F(LookupDialogTest, BrowsingOrAbsentDestinationGetsTheValuesBackAndNoFieldChanges)
{
    // The group is located but not put in edit, and the recorded server calls are cleared so that
    // the count of updates below starts at zero.
    GoTo(1);
    server->calls.clear();
    Lookup browse;
    browse.dataSet = dm->QryVolpa;
    browse.destino.Add(QStringLiteral("TUR_ROT4"));
    script = Accept(7);
    EXPECT_TRUE(Show(browse));
    // The chosen value is returned although the destination is not being edited, so a caller that
    // only browses can still use it.
    EXPECT_EQ(browse.valores.Items(), QStringList{QStringLiteral("7")});
    EXPECT_EQ(dm->QryVolpa->State(), db::dsBrowse);
    EXPECT_TRUE(Field("TUR_ROT4").IsNull());
    EXPECT_EQ(server->Count(QStringLiteral("Apply")), 0);

    // Without a destination every variable is collected, in line order.
    Lookup none;
    // The order is the reverse of the query's columns, to show that the values follow the lines of
    // the list.
    none.variables = rtl::TStringList{QStringLiteral("nom_turn"), QStringLiteral("COD_TURN")};
    script = Accept(9);
    EXPECT_TRUE(Show(none));
    EXPECT_EQ(none.valores.Items(), (QStringList{QStringLiteral("Vigilancia día"), QStringLiteral("9")}));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The raised tag lets a field's handler tell a write by the dialog from typing. The test reads it
// from inside the validation, the one moment at which it can be seen.
TEST_F(LookupDialogTest, DestinationTagIsRaisedBy1000DuringTheWriteAndRestoredAlsoWhenItFails)
{
    EditGroup(1);
    db::TField& step = Field("TUR_ROT4");
    step.SetTag(5);
    QList<int> seen;
    bool refuse = false;
    step.OnValidate = [&](QObject*) {
        seen << step.Tag();
        if (refuse)
            throw rtl::Exception(QStringLiteral("Código rechazado"));
    };
    Lookup l;
    l.dataSet = dm->QryVolpa;
    l.destino.Add(QStringLiteral("TUR_ROT4"));
    script = Accept(7);
    EXPECT_TRUE(Show(l));
    // The tag was 5 before, so the handler sees 5 + 1000 = 1005, and 5 is back when the lookup
    // ends.
    EXPECT_EQ(seen, QList<int>{1005});
    EXPECT_EQ(step.Tag(), 5);
    EXPECT_EQ(step.AsInteger(), 7);

    // From here the handler throws in the middle of the write, so the tag has to be restored on
    // the way out of an error too. If it were not, the next write would start from 1005.
    refuse = true;
    script = Accept(8);
    EXPECT_TRUE(Show(l)) << "an error under Aceptar still closes with OK";
    EXPECT_EQ(seen, (QList<int>{1005, 1005}));
    EXPECT_EQ(step.Tag(), 5);
    // The refused 8 leaves the 7 of the earlier lookup in the field.
    EXPECT_EQ(step.AsInteger(), 7);
    // The error is thrown without a full stop and reported with one.
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Código rechazado.")});

    // Refused under the double-click, the dialog stays open and is not marked.
    script = [&](TCaptura& d) {
        DoubleClickRow(9);
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
        EXPECT_FALSE(nmvolpa::gBoDobleClic);
    };
    // With the dialog still open after the refused double click, the run ends like a cancellation.
    EXPECT_FALSE(Show(l));
    EXPECT_EQ(step.Tag(), 5);
}

// ---------------------------------------------------------------- searching

TEST_F(LookupDialogTest, IncrementalSearchAndSearchByValueFollowTheSearchFieldsType)
{
    Lookup l;
    script = [&](TCaptura& d) {
        // Puts something in the value box, so that its being empty further down means something.
        TypeValue(QStringLiteral("9"));
        Type(QStringLiteral("12"));
        EXPECT_EQ(Current(d, "cod_turn"), QStringLiteral("12"));
        // The last good text is one key behind the box: it is stored when the next key arrives.
        // After "1" and "2" it holds "1"; the rejected "a" below brings it up to "12", the text
        // that is put back.
        EXPECT_EQ(nmvolpa::gStUltimaBusqueda, QStringLiteral("1"));

        // A letter does not fit an integer: back to 12, silently.
        Type(QStringLiteral("a"));
        EXPECT_EQ(d.edtBusqueda->Text(), QStringLiteral("12"));
        EXPECT_EQ(d.edtValor->Text(), QString());
        EXPECT_EQ(Current(d, "cod_turn"), QStringLiteral("12"));
        EXPECT_EQ(nmvolpa::gStUltimaBusqueda, QStringLiteral("12"));

        // Search by value: a fitting value locates its row.
        TypeValue(QStringLiteral("5"));
        // The button copies the value into the search box, and it is the change of that box that
        // moves the row. The last good text stays at "12".
        Click(d.SpeedButton1);
        EXPECT_EQ(d.edtBusqueda->Text(), QStringLiteral("5"));
        EXPECT_EQ(Current(d, "cod_turn"), QStringLiteral("5"));
        EXPECT_EQ(nmvolpa::gStUltimaBusqueda, QStringLiteral("12"));

        // The same text as the search box: only the last good text changes.
        d.CdsTmp->First();
        Click(d.SpeedButton1);
        EXPECT_EQ(Current(d, "cod_turn"), QStringLiteral("1"));
        EXPECT_EQ(nmvolpa::gStUltimaBusqueda, QStringLiteral("5"));

        // A value that does not fit brings the earlier search text back.
        d.edtValor->SetText(QStringLiteral("x"));
        Click(d.SpeedButton1);
        EXPECT_EQ(d.edtBusqueda->Text(), QStringLiteral("5"));
        EXPECT_EQ(d.edtValor->Text(), QString());
        // The row was 1 before the press, so putting "5" back in the box has also searched for it
        // again.
        EXPECT_EQ(Current(d, "cod_turn"), QStringLiteral("5"));

        // Another search field empties both boxes and keeps the last good text.
        TypeValue(QStringLiteral("z"));
        ChooseSearchField(1);
        EXPECT_EQ(d.edtBusqueda->Text(), QString());
        EXPECT_EQ(d.edtValor->Text(), QString());
        EXPECT_EQ(nmvolpa::gStUltimaBusqueda, QStringLiteral("5"));
        // The combo box shows the titles, but its code is the name of the column to search in.
        EXPECT_EQ(d.CmbCampos->Codigo().toUpper(), QStringLiteral("NOM_TURN"));

        // A text field: the first name that begins with the text, in any case.
        Type(QStringLiteral("VIG"));
        EXPECT_EQ(Current(d, "nom_turn"), QStringLiteral("Vigilancia día"));
        // Continues the text already typed: "VIG" stops at the first of the two names that begin
        // so, and the added letters tell them apart at the "n".
        Type(QStringLiteral("ilancia n"));
        EXPECT_EQ(Current(d, "nom_turn"), QStringLiteral("Vigilancia noche"));
    };
    Show(l);
    // Texts that did not fit were put right without any message to the user.
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();

    // The next showing starts with empty boxes on the first field; the last good
    // text lives on.
    script = [&](TCaptura& d) {
        EXPECT_EQ(d.edtBusqueda->Text(), QString());
        EXPECT_EQ(d.CmbCampos->ItemIndex(), 0);
        // The box ended at "VIGilancia n", and the last good text is one key behind it, so it ends
        // with the blank.
        EXPECT_EQ(nmvolpa::gStUltimaBusqueda, QStringLiteral("VIGilancia "));
    };
    Show(l);
}

// ---------------------------------------------------------------- the form

TEST_F(LookupDialogTest, DialogIsAFixedBoxWithItsButtonsFirstInTheKeyboardOrder)
{
    EXPECT_EQ(dialog->ClientWidth(), 721);
    EXPECT_EQ(dialog->ClientHeight(), 409);
    EXPECT_TRUE(dialog->BorderIcons().Empty());
    // These two make Enter press Aceptar and Esc press Cancelar, which the scripts above rely on.
    EXPECT_EQ(dialog->DefaultButton(), dialog->BitBtnAceptar);
    EXPECT_EQ(dialog->CancelButton(), dialog->BitBtn2);
    // The blanks at the end belong to the caption and are compared with it.
    EXPECT_EQ(dialog->ZSDBQbe1->Caption(), QStringLiteral("Query     "));

    // The chain is read without showing the dialog, so this holds whatever window has the focus.
    const std::vector<QWidget*> chain = dialog->TabChain();
    const auto at = [&](const ui::TControl* control) {
        return std::find(chain.begin(), chain.end(), control->Widget()) - chain.begin();
    };
    const std::vector<const ui::TControl*> order{dialog->BitBtnAceptar, dialog->BitBtn2,     dialog->BitBtn3,
                                                 dialog->CmbCampos,     dialog->edtBusqueda, dialog->edtValor};
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i]->Name().toStdString();
    // The grid takes part in the chain through its inner table view, so it is looked up by that
    // widget and kept out of the list above.
    EXPECT_LT(at(order.back()),
              static_cast<std::ptrdiff_t>(std::find(chain.begin(), chain.end(), dialog->DBGrid1->View()) - chain.begin()));
}

} // namespace

} // namespace mftest
