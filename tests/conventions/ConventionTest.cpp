// The 32-bit plug-in, loaded with dlopen as the host loads it, its exports called in
// the host's conventions by the callers of Callers.S.

#include "Callers.h"

#include "host/ExportArguments.h"
#include "platform/rtl/OleString.h"
#include "platform/ui/Form.h"
#include "tests/host/HostFixture.h"
#include "tests/host/PluginLibrary.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

namespace {

using Caller = void (*)(ZvCall*);

// A text with every character it holds (QString::fromUtf16 would read a byte-order mark).
QString Wide(const char16_t* text) { return QString(reinterpret_cast<const QChar*>(text)); }

// In a 32-bit process a pointer fits in one word, so the narrowing loses nothing.
std::uint32_t Word(const void* pointer) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer)); }

// Arguments of a load: nine texts kept alive for the call, as OLE strings or as
// zero-terminated texts, and the words that carry them.
class LoadArguments {
public:
    // The loop runs over the member copy, not the parameter: the words point into the buffers of
    // these strings, which must live until the call has returned.
    LoadArguments(const std::array<QString, 9>& texts, bool ole) : texts_(texts)
    {
        for (const QString& text : texts_) {
            if (ole) {
                // The holder in oles_ owns the string; the word carries only its address, so
                // overwriting a word does not affect what is freed.
                oles_.emplace_back(rtl::SysAllocString(text));
                words_.push_back(Word(oles_.back().get()));
            } else {
                words_.push_back(Word(text.utf16()));
            }
        }
    }
    // Handed out by mutable reference so that a test can replace a single word before the call.
    std::vector<std::uint32_t>& Words() { return words_; }

private:
    std::array<QString, 9> texts_;
    std::vector<rtl::OleStrHolder> oles_;
    std::vector<std::uint32_t> words_;
};

// Ties a load export to the caller for its convention and to the kind of text it takes. The three
// must agree: a wrong caller puts the words where the export does not look for them.
struct LoadForm {
    const char* name;
    const char* symbol;
    Caller caller;
    bool ole;
};

void PrintTo(const LoadForm& form, std::ostream* os) { *os << form.symbol; }

const LoadForm kRegisterLoad{"Register", "ZOpLoadDll", zv_call_register, true};
const LoadForm kStdcallLoad{"Stdcall", "ZOpLoadDllW", zv_call_stdcall, false};

class Convention : public HostTest {
protected:
    // The module is unloaded while the application server is still registered and the application
    // object still exists. This also runs after a test that has unloaded the module itself, so the
    // export has to accept a second call.
    void TearDown() override
    {
        Call(zv_call_register, "ZOpUnLoadDll", {});
        HostTest::TearDown();
    }

    // Calls the export through the caller and checks what the convention promises:
    // the callee removed exactly its arguments and kept EBX, ESI, EDI and EBP.
    std::uint32_t Call(Caller caller, const char* symbol, const std::vector<std::uint32_t>& args)
    {
        SCOPED_TRACE(symbol);
        ZvCall call;
        void* address = PluginLibrary() ? dlsym(PluginLibrary(), symbol) : nullptr;
        EXPECT_NE(address, nullptr);
        // A missing export is reported above as a failure; returning here keeps the caller from
        // jumping to address zero.
        if (!address)
            return 0;
        call.target = Word(address);
        // What a register that carries no argument happens to hold.
        std::fill(std::begin(call.args), std::end(call.args), 0xA5A5A5A5u);
        call.count = static_cast<std::uint32_t>(args.size());
        // ZvCall has room for nine words, so a longer list would overrun it. A shorter one leaves
        // the filler in place: with one argument, EDX and ECX carry 0xA5A5A5A5, which exposes an
        // export that reads a register it was not given.
        std::copy(args.begin(), args.end(), call.args);
        caller(&call);
        // Pushed words that the callee left behind would show as a negative number. The register
        // load pushes six of its nine words, so forgetting them would give -24; the stdcall load
        // pushes all nine, which would give -36.
        EXPECT_EQ(call.moved, 0) << "ESP moved by " << call.moved << " bytes";
        // EBX held the target during the call, so the target is the value it must still have; the
        // other three are compared with the values loaded from keep.
        EXPECT_EQ(call.saved[0], call.target) << "EBX";
        EXPECT_EQ(call.saved[1], call.keep[0]) << "ESI";
        EXPECT_EQ(call.saved[2], call.keep[1]) << "EDI";
        EXPECT_EQ(call.saved[3], call.keep[2]) << "EBP";
        return call.result;
    }
    std::uint32_t Call(Caller caller, const char* symbol, std::initializer_list<std::uint32_t> args)
    {
        // Naming the vector type selects the overload above; passing the list on as it is would
        // call this function again without end.
        return Call(caller, symbol, std::vector<std::uint32_t>(args));
    }

    // The arguments object stays in scope until the export has returned, which keeps its texts
    // valid throughout the call.
    std::uint32_t Load(const LoadForm& form, const std::array<QString, 9>& texts)
    {
        LoadArguments arguments(texts, form.ole);
        return Call(form.caller, form.symbol, arguments.Words());
    }

    // The form whose window a load handed back.
    ui::TForm* FormOf(std::uint32_t handle) const
    {
        // The lookup gives null for a handle that is no widget of this process, and the loop then
        // matches nothing, so a bad handle ends as a null form.
        QWidget* window = QWidget::find(static_cast<WId>(handle));
        for (QObject* child : app.children())
            if (auto* form = qobject_cast<ui::TForm*>(child); form && window && form->Widget() == window)
                return form;
        return nullptr;
    }
};

class ConventionLoad : public Convention, public ::testing::WithParamInterface<LoadForm> {};

TEST_P(ConventionLoad, NineTextsArriveInTheirPlaces)
{
    // The texts differ from one another, so two swapped arguments cannot pass unnoticed. The
    // eighth is split into the list item ocho and the quoted part AND p8, the ninth at its
    // semicolon into version and date.
    const std::array<QString, 9> texts{"uno",  "sqlite", Alias(),           "srv4",       "usu5",
                                       "pas6", "emp7",   "ocho \"AND p8\"", "ver9;fecha9"};
    const std::uint32_t handle = Load(GetParam(), texts);
    const std::vector<std::pair<const QString*, QString>> expected{
        {&forms::gStProtocolo, "sqlite"}, {&forms::gStAliasCnx, Alias()},      {&forms::gStParSrv, "srv4"},
        {&forms::gStParUsu, "usu5"},      {&forms::gStParPas, "pas6"},         {&forms::gStParEmp, "emp7"},
        {&forms::gStParHpv, "AND p8"},    {&forms::gStVersionCliente, "ver9"}, {&forms::gStFechaCliente, "fecha9"},
    };
    for (const auto& [global, value] : expected)
        EXPECT_EQ(*global, value);
    EXPECT_EQ(forms::gSlParams->Items(), QStringList{"ocho"});
    ui::TForm* form = FormOf(handle);
    ASSERT_NE(form, nullptr);
    EXPECT_STREQ(form->metaObject()->className(), "nmvolpa::TFrmNmVolpa");
}

TEST_P(ConventionLoad, ArgumentOneIsNeverReadAndTextsKeepALeadingByteOrderMark)
{
    // A conversion that honours byte-order marks would drop the leading U+FEFF and take U+FFFE as
    // a sign to swap the bytes of what follows; both must arrive as ordinary characters.
    LoadArguments arguments({"", "sqlite", Alias(), "srv", Wide(u"\uFEFFusu"), Wide(u"\uFFFEclave"), "1", "", ""},
                            GetParam().ole);
    // Reading through this address would fault, so a load that returns a form has not followed
    // argument one.
    arguments.Words()[0] = 0x10; // not an address of anything
    EXPECT_NE(FormOf(Call(GetParam().caller, GetParam().symbol, arguments.Words())), nullptr);
    EXPECT_EQ(forms::gStParUsu, Wide(u"\uFEFFusu"));
    EXPECT_EQ(forms::gStParPas, Wide(u"\uFFFEclave"));
}

INSTANTIATE_TEST_SUITE_P(Forms, ConventionLoad, ::testing::Values(kRegisterLoad, kStdcallLoad),
                         [](const auto& info) { return std::string(info.param.name); });

struct Identification {
    const char* ole;
    const char* wide;
    QString text;
};

void PrintTo(const Identification& values, std::ostream* os) { *os << values.ole; }

class ConventionIdentification : public Convention, public ::testing::WithParamInterface<Identification> {};

// The export's only argument is the address of the variable, which the register caller places in
// EAX.
TEST_P(ConventionIdentification, OleFormFillsTheCallersVariableInEax)
{
    rtl::OleStr variable = nullptr;
    Call(zv_call_register, GetParam().ole, {Word(&variable)});
    EXPECT_EQ(rtl::FromOleStr(variable), GetParam().text);
    const rtl::OleStr first = variable;
    // A variable that already holds a string gets a new one; the export releases the old.
    Call(zv_call_register, GetParam().ole, {Word(&variable)});
    // The two addresses are sure to differ only if the new string is allocated before the old one
    // is released; in the other order the allocator could hand back the same block.
    EXPECT_NE(variable, first);
    EXPECT_EQ(rtl::SysStringLen(variable), static_cast<unsigned>(GetParam().text.size()));
    EXPECT_EQ(rtl::FromOleStr(variable), GetParam().text);
    // The variable owns the last string it received, so the test frees it.
    rtl::SysFreeString(variable);
}

TEST_P(ConventionIdentification, WideFormStoresAndReturnsOneConstantAddress)
{
    ZvText first = nullptr;
    ZvText second = nullptr;
    const std::uint32_t returned = Call(zv_call_stdcall, GetParam().wide, {Word(&first)});
    // The same address comes back in two ways, in EAX and through the pointer argument.
    EXPECT_EQ(returned, Word(first));
    Call(zv_call_stdcall, GetParam().wide, {Word(&second)});
    EXPECT_EQ(first, second);
    EXPECT_EQ(Wide(first), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, ConventionIdentification,
                         ::testing::Values(Identification{"getServerGuidNet", "getServerGuidNetW",
                                                          "{EFFF9084-1587-4CED-B062-A36B8510D536}"},
                                           Identification{"getServerNameNet", "getServerNameNetW", "ZNmVolpaBD.ZNmVolpa"},
                                           Identification{"getServerPublicT", "getServerPublicTW", ZV_PUBLIC_KEY_TOKEN}),
                         [](const auto& info) { return std::string(info.param.ole); });

class ConventionResize : public Convention {
protected:
    void SetUp() override
    {
        Convention::SetUp();
        // Loads through the stdcall form and keeps the resulting form for the tests. The QPointer
        // turns null when the form is destroyed, which is how a test can see that an unload really
        // deleted it.
        form_ = FormOf(Load(kStdcallLoad, {"", "sqlite", Alias(), "srv", "ADMIN", "clave", "1", "", ""}));
        ASSERT_NE(form_, nullptr);
    }
    QSize Size() const { return {form_->Width(), form_->Height()}; }
    void Resize(std::int32_t width, std::int32_t height)
    {
        // The casts keep the bit pattern, so a negative size reaches the export unchanged: -1
        // travels as 0xFFFFFFFF.
        Call(zv_call_register, "CambiarTamano", {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)});
    }

    QPointer<ui::TForm> form_;
};

TEST_F(ConventionResize, IntegersInEaxAndEdxAndTextsOnTheStack)
{
    Resize(640, 480);
    EXPECT_EQ(Size(), QSize(640, 480));
    // One argument only: the height becomes 500 while the width stays at the 640 set before.
    Call(zv_call_register, "CambiarAltura", {500});
    EXPECT_EQ(Size(), QSize(640, 500));
    Call(zv_call_stdcall, "CambiarTamanoW", {Word(u"700"), Word(u"550")});
    EXPECT_EQ(Size(), QSize(700, 550));
    Call(zv_call_register, "ZOpUnLoadDll", {});
    EXPECT_TRUE(form_.isNull());
    // With the form gone there is no size to compare; what is checked is that the export still
    // returns with the stack and registers intact.
    Resize(10, 10);
}

TEST_F(ConventionResize, AShownFormTakesAnySizeThatCanBeDrawn)
{
    form_->Widget()->show();
    // Sizes are held between zero and kLargestSide on each side: INT_MAX comes down to the limit,
    // -1 and INT_MIN come up to 0, and the limit itself passes unchanged.
    const std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, QSize>> cases{
        {{INT_MAX, INT_MAX}, {nmvolpa::kLargestSide, nmvolpa::kLargestSide}},
        {{-1, INT_MIN}, {0, 0}},
        {{nmvolpa::kLargestSide, 300}, {nmvolpa::kLargestSide, 300}},
    };
    for (const auto& [asked, drawn] : cases) {
        Resize(asked.first, asked.second);
        // Painting at once and then handling pending events makes the form really be drawn at the
        // new size before it is measured.
        form_->Widget()->repaint();
        QApplication::processEvents();
        EXPECT_EQ(Size(), drawn) << asked.first << " x " << asked.second;
    }
}

} // namespace
