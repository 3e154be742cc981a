// The company change of the main form against a scripted answer of the server method,
// and the shift lookup buttons that follow the company.

#include "tests/workgroups/MainFormFixture.h"

#include "host/Instances.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Label.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/ZInfoAyuda.h"
#include "suite/components/ZNotas.h"
#include "suite/components/ZPField.h"
#include "suite/components/ZsCmbCodigo.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

#include <QComboBox>

namespace mftest {

namespace {

using nmvolpa::kSteps;

// Answers with an array whose element 0 is `text`.
std::function<void(std::vector<remote::CallArg>&)> Answer(const QString& text)
{
    // The text is captured by value, so the closure can be kept in `server->answer` after this
    // function returns. The array goes out through the fifth argument, which is passed by
    // reference.
    return [text](std::vector<remote::CallArg>& args) {
        // Bounds 0 to 0 make an array of exactly one element; a lower bound of 1 would leave the
        // company change without the element 0 it reads.
        rtl::Variant answer = rtl::Variant::CreateArray(0, 0);
        answer[0] = text;
        *args.at(4).ref = answer;
    };
}

// Every test here starts with the form created, the first step label holding the entry "antes" and
// an empty call log, so counted calls come from the test's own actions.
class MainFormCompanyTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        forms::gStParPas = QStringLiteral("clave");
        forms::gStTipoUsuario = QStringLiteral("S");
        // Creating the form already asks the server for the entries, so the answer and the login
        // globals have to be in place before CreateMainForm.
        server->answer = Answer(QStringLiteral("antes"));
        CreateMainForm();
        // Drops the calls made while the form was being created, so that a later count of 1 means
        // one company change.
        server->calls.clear();
    }

    // The user picks the company in the selector.
    void ChooseCompany(int code)
    {
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is emitted by hand after the index is set.
        auto* combo = qobject_cast<QComboBox*>(form->cmbEmpresa->Widget());
        const int index = form->cmbEmpresa->Codigos().IndexOf(QString::number(code));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    ui::TLabel* Label(int step) const
    {
        // Steps count from 1 and the table from 0, so step 13 takes its label name from
        // kSteps[12].
        return rtl::ComponentAs<ui::TLabel>(*form, QString::fromLatin1(kSteps[step - 1].label));
    }

    // The entries the 32 labels hold, up to the first label without one.
    QStringList Entries() const
    {
        QStringList entries;
        // The step count is tested before the label is looked up, so no label past the last step
        // is asked for. A gap ends the list: with entries on labels 1 and 3 only the first would
        // be returned.
        for (int step = 1; step <= nmvolpa::kStepCount && form->ZInfoAyuda1->TieneEntrada(Label(step)); ++step)
            entries << form->ZInfoAyuda1->Entrada(Label(step));
        return entries;
    }

    void ExpectAllKeys() const
    {
        // Goes through all steps, not just those with an entry, because key and field must be
        // linked even when the answer was empty or short.
        for (const nmvolpa::StepNames& step : kSteps) {
            ui::TLabel* label = Label(step.number);
            EXPECT_EQ(form->ZInfoAyuda1->Llave(label), QStringLiteral("cod_turn")) << step.number;
            EXPECT_EQ(form->ZInfoAyuda1->Campo(label), QString::fromLatin1(step.shiftField)) << step.number;
        }
    }
};

TEST_F(MainFormCompanyTest, CallCarriesTheProgramNamesAndTheLoginText)
{
    ChooseCompany(2);
    ASSERT_EQ(server->arguments.size(), 5u);
    const rtl::Variant& programs = server->arguments[0];
    ASSERT_TRUE(programs.IsArray());
    EXPECT_EQ(programs.ArrayLowBound(), 0);
    EXPECT_EQ(programs.ArrayHighBound(), 0);
    const QString names = programs[0].AsString();
    // Each name is 8 characters plus 2 quotes, and a comma and a blank separate neighbours: 32 *
    // 10 + 31 * 2 = 382.
    EXPECT_EQ(names.size(), 382);
    rtl::TStringList list;
    list.SetCommaText(names);
    EXPECT_EQ(list.Items(), QStringList(32, QStringLiteral("ZNmTurno")));
    EXPECT_TRUE(names.startsWith(QStringLiteral("\"ZNmTurno\", \"ZNmTurno\"")));
    // The login's company, not the one just chosen; no blank before the user type.
    EXPECT_EQ(server->arguments[1].AsString(), QStringLiteral("ADMIN clave 1S"));
    EXPECT_EQ(server->arguments[2].AsString(), QStringLiteral("S"));
    EXPECT_EQ(server->arguments[3].AsString(), QStringLiteral("ADMIN"));
    // This argument goes out empty because the server fills it with the answer.
    EXPECT_TRUE(server->arguments[4].IsEmpty());
}

TEST_F(MainFormCompanyTest, MasterSwitchesFirstThenTheCompanyIsRequeriedAndTheServerCalled)
{
    ChooseCompany(2);
    EXPECT_EQ(app->Tag(), 2);
    // The shift names of the groups shown come between; they are the data module's.
    QStringList calls = server->calls;
    calls.removeIf([](const QString& call) { return call.startsWith(QStringLiteral("Fetch DtsPTurno")); });
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Fetch DtsPVolpa 2"), QStringLiteral("Fetch DtsGnEmpre 2"),
                                  QStringLiteral("Invoke BuscarPathProgramaArreglo")}));
    EXPECT_EQ(dm->QryGnEmpre->FieldByName(QStringLiteral("COD_EMPR")).AsInteger(), 2);

    ChooseCompany(1);
    EXPECT_EQ(server->Count(QStringLiteral("Fetch DtsGnEmpre")), 2);
    EXPECT_EQ(server->Count(QStringLiteral("Invoke BuscarPathProgramaArreglo")), 2);
    EXPECT_TRUE(messages.Errors().isEmpty());
}

TEST_F(MainFormCompanyTest, AnswerEntriesGoToTheStepLabelsByTheCommaTextRule)
{
    QStringList forty;
    // Eight entries more than there are labels; only e1 to e32 are expected to arrive.
    for (int i = 1; i <= 40; ++i)
        forty << QStringLiteral("e%1").arg(i);
    struct Case {
        const char* name;
        QString answer;
        QStringList entries;
    };
    // A blank outside quotes separates entries just as a comma does, while quotes keep "x y"
    // whole. The escape takes four hex digits, so the last answer is a Greek omega followed by the
    // digit 1, and the omega arrives as a question mark.
    const std::vector<Case> cases{
        {"two", QStringLiteral("a,b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty", QString(), {}},
        {"forty", forty.join(QLatin1Char(',')), forty.mid(0, 32)},
        {"comma and blank", QStringLiteral("a, b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"blank alone", QStringLiteral("a b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"quoted", QStringLiteral("\"x y\",z"), {QStringLiteral("x y"), QStringLiteral("z")}},
        {"outside the code page", QStringLiteral("\u03A91,b"), {QStringLiteral("?1"), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer = Answer(c.answer);
        // Switches between companies 1 and 2, so each case picks a company other than the current
        // one.
        ChooseCompany(app->Tag() == 1 ? 2 : 1);
        EXPECT_TRUE(messages.Errors().isEmpty());
        // The cases share one form, so this also shows that old entries are removed: after "forty"
        // has filled 32 labels, the next case expects just two.
        EXPECT_EQ(Entries(), c.entries);
        ExpectAllKeys();
    }
}

TEST_F(MainFormCompanyTest, ServerValuesOfUserTypeAndUserCodeStayInTheGlobals)
{
    // Wraps the plain answer and then overwrites the two by-reference login arguments, as a server
    // that changes them would.
    server->answer = [](std::vector<remote::CallArg>& args) {
        Answer(QStringLiteral("a"))(args);
        *args.at(2).ref = rtl::Variant(QStringLiteral("T"));
        *args.at(3).ref = rtl::Variant(QStringLiteral("NUEVO"));
    };
    ChooseCompany(2);
    EXPECT_EQ(forms::gStTipoUsuario, QStringLiteral("T"));
    EXPECT_EQ(forms::gStCodiUsua, QStringLiteral("NUEVO"));
    EXPECT_EQ(form->CodiUsua(), QStringLiteral("NUEVO"));
}

TEST_F(MainFormCompanyTest, AnswerWithoutElementZeroFailsAfterTheRequeryAndKeepsTheLinks)
{
    ASSERT_EQ(Entries(), QStringList{QStringLiteral("antes")});
    // The array's only index is 1, so reading element 0 fails. The user code is changed as well,
    // to show that it is taken over before the answer is read.
    server->answer = [](std::vector<remote::CallArg>& args) {
        *args.at(3).ref = rtl::Variant(QStringLiteral("OTRO"));
        *args.at(4).ref = rtl::Variant::CreateArray(1, 1);
    };
    ChooseCompany(2);
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(server->Count(QStringLiteral("Fetch DtsGnEmpre 2")), 1);
    EXPECT_EQ(dm->QryGnEmpre->FieldByName(QStringLiteral("COD_EMPR")).AsInteger(), 2);
    EXPECT_EQ(forms::gStCodiUsua, QStringLiteral("OTRO"));
    // The failure comes before the links are rebuilt, so the label keeps its earlier entry.
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("antes")});

    server->answer = [](std::vector<remote::CallArg>&) {}; // the answer stays empty: no array
    // Called directly, the handler lets its exception through to the test; through the selector it
    // ended up as a message.
    EXPECT_THROW(form->cmbEmpresaChange(form->cmbEmpresa), rtl::EVariantError);
}

TEST_F(MainFormCompanyTest, RealServerAnswersOnePathPerStep)
{
    // Without a scripted answer the call is answered by the real server method. The 32 paths are
    // equal because all steps ask for the same program.
    server->answer = nullptr;
    ChooseCompany(2);
    EXPECT_TRUE(messages.Errors().isEmpty());
    EXPECT_EQ(Entries(), QStringList(32, QStringLiteral("Nómina/Tablas/Turnos de trabajo")));
}

// ---------------------------------------------------------------- lookup buttons

TEST_F(MainFormCompanyTest, LookupButtonIsSetUpForTheShiftsOfTheCurrentCompany)
{
    components::TZPField* button = form->Step(13).lookupButton;
    for (int company : {7, -3}) {
        SCOPED_TRACE(company);
        app->SetTag(company);
        for (int press = 0; press < 3; ++press)
            button->Click();
        EXPECT_EQ(button->Consulta().Items(), (QStringList{QStringLiteral("select cod_turn, nom_turn from nm_turno"),
                                                           QStringLiteral("where cod_empr = %1").arg(company)}));
        EXPECT_EQ(button->Titulos().Items(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
        EXPECT_EQ(button->Variables().Items(), QStringList{QStringLiteral("cod_turn")});
        EXPECT_EQ(button->Destino().Items(), QStringList{QStringLiteral("TUR_RO13")});
        EXPECT_EQ(button->DataSet(), dm->QryVolpa);
    }
    ChooseCompany(2);
    button->Click();
    EXPECT_EQ(button->Consulta()[1], QStringLiteral("where cod_empr = 2"));
}

TEST_F(MainFormCompanyTest, EachLookupButtonWritesIntoItsOwnStep)
{
    for (int step : {10, 11, 13}) {
        components::TZPField* button = form->Step(step).lookupButton;
        // Emptied first, so the field name found afterwards must have been written by this click.
        button->Destino().Clear();
        button->Click();
        EXPECT_EQ(button->Destino().Items(), QStringList{QString::fromLatin1(kSteps[step - 1].shiftField)});
    }
}

TEST_F(MainFormCompanyTest, LookupHandlersAreFoundByTheirNamesAndTakeOnlyLookupButtons)
{
    const rtl::TNotifyEvent handler = rtl::BindNotify(form, "ZPFTUR_RO13Click");
    components::TZPField* other = form->Step(1).lookupButton;
    handler(other);
    EXPECT_EQ(other->Destino().Items(), QStringList{QStringLiteral("TUR_RO13")});
    EXPECT_THROW(handler(form->ZNotas1), rtl::EInvalidCast);
    EXPECT_THROW(rtl::BindNotify(form, "ZPFTUR_RO33Click"), rtl::EInvalidCast);
}

} // namespace

} // namespace mftest
