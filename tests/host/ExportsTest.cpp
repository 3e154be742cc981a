// The identification and resize exports of the module's own code.

#include "HostFixture.h"

#include "host/ExportArguments.h"
#include "host/Exports.h"
#include "host/Instances.h"
#include "host/UCrearPrograma.h"
#include "platform/rtl/Exceptions.h"
#include "workgroups/UNmVolpa.h"

#include <QApplication>
#include <QSize>
#include <QWidget>

#include <climits>
#include <functional>

namespace {

using namespace nmvolpa;

struct Identification {
    const char* name;
    rtl::OleStr (*ole)();
    ZvText (*wide)(ZvText*);
    QString text;
};

class IdentificationExport : public ::testing::TestWithParam<Identification> {};

TEST_P(IdentificationExport, WideFormHandsOutOneConstantAddress)
{
    ZvText first = nullptr;
    ZvText second = nullptr;
    // The macro takes its arguments by reference and compares them after the call, so first
    // already holds the address that the export stored.
    EXPECT_EQ(GetParam().wide(&first), first);
    GetParam().wide(&second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(QString::fromUtf16(first), GetParam().text);
}

TEST_P(IdentificationExport, OleFormReturnsAFreshCopyEachTime)
{
    // Both holders are alive together, so different addresses prove separate copies; each holder
    // then frees its own.
    rtl::OleStrHolder one(GetParam().ole());
    rtl::OleStrHolder two(GetParam().ole());
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(rtl::SysStringLen(one.get()), static_cast<unsigned>(GetParam().text.size()));
    EXPECT_EQ(rtl::FromOleStr(one.get()), GetParam().text);
    EXPECT_EQ(rtl::FromOleStr(two.get()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IdentificationExport,
    ::testing::Values(Identification{"Guid", getServerGuidNet, getServerGuidNetW, "{EFFF9084-1587-4CED-B062-A36B8510D536}"},
                      Identification{"Name", getServerNameNet, getServerNameNetW, "ZNmVolpaBD.ZNmVolpa"},
                      Identification{"Token", getServerPublicT, getServerPublicTW, ZV_PUBLIC_KEY_TOKEN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdentificationBeforeLoad, ServerNameIsNineteenCharacters)
{
    ASSERT_EQ(gFrmPrincipal, nullptr);
    rtl::OleStrHolder name(getServerNameNet());
    // ZNmVolpaBD has 10 characters, the dot 1 and ZNmVolpa 8, which makes 19. The name is
    // available although no main form exists yet.
    EXPECT_EQ(rtl::SysStringLen(name.get()), 19u);
}

struct BadSize {
    ZvText width;
    ZvText height;
    QString rejected; // the text the error names
};

void PrintTo(const BadSize& c, std::ostream* os) { *os << c.rejected.toStdString(); }

class ResizeWithoutModule : public ::testing::TestWithParam<BadSize> {};

// There is no form to resize, yet the error is still raised, so the texts are converted whether or
// not a module is loaded. When both are bad, as in ancho and alto, the error names the width.
TEST_P(ResizeWithoutModule, ABadTextRaisesAndTheFirstIsConvertedFirst)
{
    ASSERT_EQ(gFrmPrincipal, nullptr);
    try {
        CambiarTamanoW(GetParam().width, GetParam().height);
        FAIL() << "no conversion error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' no es un valor entero válido").arg(GetParam().rejected));
    }
}

// A null text is reported like an empty one. With 800 and 6x the width converts and the height is
// named; 2147483648 is one more than a 32-bit int holds; hexadecimal is refused, and a leading
// byte-order mark stays in the text that the message quotes.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeWithoutModule,
                         ::testing::Values(BadSize{u"", u"600", ""}, BadSize{nullptr, u"600", ""},
                                           BadSize{u"ancho", u"alto", "ancho"}, BadSize{u"800", u"6x", "6x"},
                                           BadSize{u"2147483648", u"1", "2147483648"}, BadSize{u"0x20", u"1", "0x20"},
                                           BadSize{u"\uFEFF800", u"600", QChar(0xFEFF) + QStringLiteral("800")}));

TEST(ResizeWithoutModule, ValidNumbersDoNothing)
{
    ASSERT_EQ(gFrmPrincipal, nullptr);
    EXPECT_NO_THROW(CambiarTamano(800, 600));
    EXPECT_NO_THROW(CambiarAltura(500));
    EXPECT_NO_THROW(CambiarTamanoW(u"800", u"600"));
}

class Resize : public HostTest {
protected:
    void SetUp() override
    {
        // The base class registers the application server first, because the load that follows is
        // given the protocol and alias by which it is found.
        HostTest::SetUp();
        CargarModulo(Texts());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, with the module unloaded before its server is withdrawn. After
        // a test that unloads by itself this is a second unload.
        DescargarModulo();
        HostTest::TearDown();
    }
    QSize Size() const { return {gFrmPrincipal->Width(), gFrmPrincipal->Height()}; }
};

TEST_F(Resize, TheTextFormResizesExactlyLikeTheNumberForm)
{
    // The text form accepts a plus sign, a negative zero and leading blanks.
    const std::vector<std::pair<std::pair<ZvText, ZvText>, std::pair<int, int>>> cases{
        {{u"800", u"600"}, {800, 600}},
        {{u"+640", u"-0"}, {640, 0}},
        {{u"  1024", u"768"}, {1024, 768}},
    };
    for (const auto& [texts, numbers] : cases) {
        CambiarTamano(300, 200);
        CambiarTamano(numbers.first, numbers.second);
        const QSize byNumbers = Size();
        // Going back to 300 by 200 stops the size left by the number form from passing for the
        // work of the text form.
        CambiarTamano(300, 200);
        CambiarTamanoW(texts.first, texts.second);
        EXPECT_EQ(Size(), byNumbers) << numbers.first;
    }
    // The loop only compares the two forms with each other, so this checks one result against a
    // fixed size.
    CambiarTamano(800, 600);
    EXPECT_EQ(Size(), QSize(800, 600));
}

TEST_F(Resize, HeightAloneKeepsTheWidth)
{
    CambiarTamano(700, 400);
    CambiarAltura(550);
    EXPECT_EQ(Size(), QSize(700, 550));
}

TEST_F(Resize, ABadSecondTextResizesNothing)
{
    CambiarTamano(700, 400);
    // The width 800 is valid by itself; the size stays at 700 by 400 because both texts must
    // convert before anything is resized.
    EXPECT_THROW(CambiarTamanoW(u"800", u""), rtl::EConvertError);
    EXPECT_EQ(Size(), QSize(700, 400));
}

TEST_F(Resize, AShownFormIsHeldToWhatCanBeDrawn)
{
    gFrmPrincipal->Widget()->show();
    // The order matters, since each case starts from the size the previous one left: CambiarAltura
    // expects width 0 because the case before it brought the width to 0.
    const std::vector<std::pair<std::function<void()>, QSize>> cases{
        {[] { CambiarTamano(INT_MAX, INT_MAX); }, {kLargestSide, kLargestSide}},
        {[] { CambiarTamano(-1, INT_MIN); }, {0, 0}},
        {[] { CambiarAltura(INT_MAX); }, {0, kLargestSide}},
        {[] { CambiarTamanoW(u"2147483647", u"-600"); }, {kLargestSide, 0}},
        {[] { CambiarTamano(kLargestSide, 300); }, {kLargestSide, 300}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].first();
        gFrmPrincipal->Widget()->repaint();
        // Pending events are handled before measuring, so a later layout or resize event that
        // changed the size would be caught.
        QApplication::processEvents();
        EXPECT_EQ(Size(), cases[i].second) << "case " << i;
    }
}

TEST_F(Resize, AfterUnloadTheExportsDoNothing)
{
    // TearDown unloads once more after this, so unloading twice must also be harmless.
    DescargarModulo();
    EXPECT_NO_THROW(CambiarTamano(800, 600));
    EXPECT_NO_THROW(CambiarAltura(500));
    EXPECT_NO_THROW(CambiarTamanoW(u"800", u"600"));
}

} // namespace
