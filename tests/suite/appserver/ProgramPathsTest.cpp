// The server method BuscarPathProgramaArreglo, called late-bound with its five arguments.
#include "ServerFixture.h"

#include "platform/remote/LateBoundCall.h"
#include "platform/rtl/Exceptions.h"

namespace apptest {
namespace {

using ProgramPathsTest = ServerFixture;

// Calls the server method that turns a list of program names into a list of paths, and checks the
// answer's text character by character. Call owns the variants and strings that travel by
// reference, Run sends them through LateBoundCall, and Answer and Text read what came back. The
// last test skips Call and passes raw arguments to Invoke, since it needs arguments that Call
// cannot produce. Expected paths come from the seeded data or from rows a test inserts into
// GN_PROGR first.
const char* const kShifts = "Nómina/Tablas/Turnos de trabajo";

// The program-name text as the work-group form sends it: 32 quoted names after a
// comma and a blank each.
QString StepProgramNames()
{
    QStringList items;
    for (int i = 0; i < 32; ++i)
        items << QStringLiteral("\"ZNmTurno\"");
    return items.join(QStringLiteral(", "));
}

// The names go in as a one-element array with bounds 0 to 0, its element holding the whole list as
// text. The members are passed by reference, so the object must live through the call.
class Call {
public:
    explicit Call(const QString& names) : names_(rtl::Variant::CreateArray(0, 0)) { names_[0] = rtl::Variant(names); }
    rtl::Variant& Answer() { return answer_; }
    // Needs a completed Run; before that the answer is not an array.
    QString Text() const { return answer_[0].AsString(); }
    // The method takes its arguments by position: names, a text by value, user type, user code,
    // answer. Changing the order of this chain changes the call.
    void Run(remote::IAppServer& server)
    {
        remote::LateBoundCall(QStringLiteral("BuscarPathProgramaArreglo"))
            .Ref(names_)
            .Value(rtl::Variant(QStringLiteral("ADMIN secreto 1A")))
            .RefText(userType)
            .RefText(userCode)
            .Ref(answer_)
            .Invoke(server);
    }
    // Public because they travel by reference and the tests check that they come back unchanged.
    QString userType = QStringLiteral("A");
    QString userCode = QStringLiteral("ADMIN");

private:
    rtl::Variant names_;
    rtl::Variant answer_;
};

TEST_F(ProgramPathsTest, AnswersOnePathPerNameInOrderQuotedAsCommaText)
{
    // The server comes first so that GN_PROGR exists for the inserts.
    Server();
    Exec(QStringLiteral("INSERT INTO GN_PROGR VALUES ('ZRaro', 'Ruta \"A\",B')"));
    Exec(QStringLiteral("INSERT INTO GN_PROGR VALUES ('ZSimple', 'Simple')"));
    const QString shifts = QStringLiteral("\"%1\"").arg(QString::fromUtf8(kShifts));
    struct Case {
        QString names;
        QString answer;
    };
    // Names are separated by a comma or a blank and match without regard to case. A path with
    // blanks or quotes is quoted, with inner quotes doubled: Ruta "A",B becomes "Ruta ""A"",B". An
    // unknown name leaves an empty entry, so positions still correspond. A single unknown name
    // gives a pair of quotes, which tells it apart from an empty list, whose answer is empty text.
    const Case cases[] = {
        {QStringLiteral("\"ZNmTurno\", \"ZNmTurno\""), shifts + QLatin1Char(',') + shifts},
        {QStringLiteral("ZSimple,Desconocido,ZGnEmpre"), QStringLiteral("Simple,,General/Empresas")},
        {QStringLiteral("ZGnEmpre ZSimple"), QStringLiteral("General/Empresas,Simple")},
        {QStringLiteral("zsimple"), QStringLiteral("Simple")},
        {QStringLiteral("ZRaro"), QStringLiteral("\"Ruta \"\"A\"\",B\"")},
        {QStringLiteral("Desconocido"), QStringLiteral("\"\"")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        Call call(c.names);
        call.Run(Server());
        EXPECT_EQ(call.Answer().ArrayLowBound(), 0);
        EXPECT_EQ(call.Answer().ArrayHighBound(), 0);
        EXPECT_EQ(call.Text(), c.answer) << c.names.toStdString();
        EXPECT_EQ(call.userType, QStringLiteral("A"));
        EXPECT_EQ(call.userCode, QStringLiteral("ADMIN"));
    }
}

TEST_F(ProgramPathsTest, TheStepsTextGetsThirtyTwoEntries)
{
    const QString names = StepProgramNames();
    // 32 names of 10 characters with their quotes make 320, and 31 separators of 2 characters add
    // 62.
    ASSERT_EQ(names.size(), 382);
    Call call(names);
    call.Run(Server());
    QStringList expected;
    for (int i = 0; i < 32; ++i)
        expected << QStringLiteral("\"%1\"").arg(QString::fromUtf8(kShifts));
    // The answer is joined with a bare comma, although the names were sent with a comma and a
    // blank.
    EXPECT_EQ(call.Text(), expected.join(QLatin1Char(',')));
}

TEST_F(ProgramPathsTest, MalformedCallsAreErrors)
{
    std::vector<remote::CallArg> none;
    EXPECT_THROW(Server().Invoke(QStringLiteral("BuscarPathProgramaArreglo"), none), rtl::Exception);

    // A plain text where the array of names belongs gives a variant error, not the general one.
    rtl::Variant notAnArray(QStringLiteral("ZNmTurno"));
    rtl::Variant text, code, answer;
    std::vector<remote::CallArg> args{remote::CallArg::ByRef(notAnArray), remote::CallArg::ByValue(QStringLiteral("x")),
                                      remote::CallArg::ByRef(text), remote::CallArg::ByRef(code),
                                      remote::CallArg::ByRef(answer)};
    EXPECT_THROW(Server().Invoke(QStringLiteral("BuscarPathProgramaArreglo"), args), rtl::EVariantError);

    rtl::Variant names = rtl::Variant::CreateArray(0, 0);
    names[0] = rtl::Variant(QStringLiteral("ZNmTurno"));
    // The names are valid from here on, so the answer passed by value, which leaves the method
    // nowhere to write, is what fails.
    args[0] = remote::CallArg::ByRef(names);
    args[4] = remote::CallArg::ByValue({});
    EXPECT_THROW(Server().Invoke(QStringLiteral("BuscarPathProgramaArreglo"), args), rtl::Exception);

    try {
        // The arguments still carry the bad answer, yet the message speaks of the method: an
        // unknown name is reported ahead of them.
        Server().Invoke(QStringLiteral("OtroMetodo"), args);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Método desconocido del servidor de aplicaciones: OtroMetodo"));
    }
}

} // namespace
} // namespace apptest
