// The report script's sandbox: what it cannot reach and how long it may run.
#include "platform/report/LuaScript.h"
#include "platform/report/ReportError.h"

#include <QStringList>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

using report::EReportError;
using report::TLuaScript;

// Runs small Lua scripts in the report's sandbox against a stub host and checks what they can
// reach, how they fail and when they are stopped. The host gives fixed answers and records the
// texts a script sets, which shows whether script code really ran. Tests load a source, perhaps
// call one of its procedures, then read globals or the error message. Limits on instructions, time
// and memory are passed when the script object is made, so a test lowers them first.
class NoReport : public report::IScriptHost {
public:
    QStringList texts;
    rtl::Variant FieldValue(const QString&, const QString&) override { return rtl::Variant(rtl::Variant::Null); }
    // The added mark proves that the value came from the host and that the name arrived intact.
    rtl::Variant VariableValue(const QString& name) override { return rtl::Variant(name + QStringLiteral("!")); }
    void SetVariable(const QString&, const rtl::Variant&) override {}
    // Stands for a host failure; a later test catches it inside the script with pcall.
    QString ElementText(const QString&) override { throw EReportError(QStringLiteral("El elemento no existe")); }
    void SetElementText(const QString& element, const QString& text) override { texts << element + QLatin1Char('=') + text; }
    int BandCount(const QString&) override { return 0; }
    int PageNumber() override { return 1; }
};

// Returns the error text of a failed load, or a fixed text when the load succeeds, so callers can
// search the result either way.
QString Message(TLuaScript& script, const QString& source)
{
    try {
        script.Load(source);
    } catch (const EReportError& e) {
        return e.Message();
    }
    return QStringLiteral("(sin error)");
}

TEST(LuaSandbox, LibrariesThatReachOutsideAreAbsent)
{
    NoReport host;
    TLuaScript script(host);
    script.Load(QStringLiteral(
        "r = tostring(io) .. tostring(os) .. tostring(package) .. tostring(debug) .. tostring(dofile) .. "
        "tostring(loadfile) .. tostring(require) .. tostring(print) .. tostring(collectgarbage) .. tostring(string.dump)"));
    rtl::Variant value;
    ASSERT_TRUE(script.Global(QStringLiteral("r"), value));
    // Ten names are joined, and each absent one gives "nil".
    EXPECT_EQ(value.AsString(), QString(QStringLiteral("nil")).repeated(10));
    // Indexing the missing library fails with an error that names it.
    EXPECT_TRUE(Message(script, QStringLiteral("os.execute('true')")).contains(QStringLiteral("os")));
    EXPECT_TRUE(Message(script, QStringLiteral("io.open('/etc/passwd')")).contains(QStringLiteral("io")));
}

TEST(LuaSandbox, LoadTakesTextChunksOnly)
{
    NoReport host;
    TLuaScript script(host);
    // The doubled backslashes leave the escapes to Lua, where \27 is the escape character that
    // begins a precompiled chunk. The script's own load must return nil and a reason instead of
    // raising.
    script.Load(QStringLiteral("ok = load('return 1 + 1')()\n"
                               "f, why = load('\\27Lua\\84\\0')\n"
                               "refused = (f == nil) and string.find(why, 'binary') ~= nil"));
    rtl::Variant ok, refused;
    ASSERT_TRUE(script.Global(QStringLiteral("ok"), ok));
    EXPECT_EQ(ok.AsInteger(), 2);
    ASSERT_TRUE(script.Global(QStringLiteral("refused"), refused));
    EXPECT_TRUE(refused.AsBoolean());
    // The same signature is refused when it comes from the C++ side.
    EXPECT_THROW(script.Load(QStringLiteral("\x1bLua")), EReportError);
}

TEST(LuaSandbox, AScriptErrorLeavesTheScriptUsableButASpentBudgetStaysSpent)
{
    NoReport host;
    report::TScriptLimits limits;
    limits.instructions = 200'000;
    TLuaScript script(host, limits);
    script.Load(QStringLiteral("function Falla(s) error('mal') end\nfunction Gira(s) while true do end end\n"
                               "function Bien(s) SetText('Memo1', s) end"));
    // An ordinary error is thrown to the caller and the script goes on working, as the next call
    // shows.
    EXPECT_THROW(script.Call(QStringLiteral("Falla"), QStringLiteral("Banda")), EReportError);
    script.Call(QStringLiteral("Bien"), QStringLiteral("Banda"));
    EXPECT_EQ(host.texts, QStringList{"Memo1=Banda"});

    // The order matters: Gira uses up the budget in its endless loop, and then Bien, which worked
    // a moment ago, gets the same error.
    for (const char* procedure : {"Gira", "Bien"}) {
        try {
            script.Call(QString::fromLatin1(procedure), QStringLiteral("Banda"));
            FAIL() << procedure << " ran";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("excedió el número de instrucciones permitido"))) << e.what();
        }
    }
    rtl::Variant value;
    // Even reading a global is refused once the budget is spent.
    EXPECT_THROW(script.Global(QStringLiteral("x"), value), EReportError);
    // Still the one text from before, so the refused call to Bien never reached the host.
    EXPECT_EQ(host.texts.size(), 1);
}

// A call that does not come back before the deadline stands for one long instruction
// (a comparison of huge texts): no hook comes while it lasts.
class StuckReport : public NoReport {
public:
    int sets = 0;
    rtl::Variant FieldValue(const QString&, const QString&) override
    {
        // Three times the 100 ms limit set in the test, so the deadline passes inside this call.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return rtl::Variant(rtl::Variant::Null);
    }
    void SetVariable(const QString&, const rtl::Variant&) override { ++sets; }
};

TEST(LuaSandbox, TheWatchdogEndsTheScriptAtTheFirstInstructionAfterALongOne)
{
    StuckReport host;
    report::TScriptLimits limits;
    limits.timeMs = 100;
    TLuaScript script(host, limits);
    // Field outlasts the deadline and the loop comes after it. One SetVar may slip through before
    // the stop, hence the bound of 1 rather than 0.
    EXPECT_TRUE(Message(script, QStringLiteral("Field('Q', 'F') for i = 1, 1e9 do SetVar('n', i) end"))
                    .contains(QStringLiteral("excedió el tiempo permitido")));
    // Left to the hook's usual pace the loop would have set the variable many times.
    EXPECT_LE(host.sets, 1);
}

TEST(LuaSandbox, AGreedyScriptRunsOutOfItsMemory)
{
    NoReport host;
    report::TScriptLimits limits;
    limits.memory = 2u * 1024u * 1024u;
    // A table that keeps growing, a single string of some 16 million bytes against a limit of 2
    // MiB, and a loop that catches its own errors. The last would run forever if pcall could hold
    // back the memory error.
    for (const char* source :
         {"local t = {} for i = 1, 10000000 do t[i] = i end", "s = string.rep('xxxxxxxxxxxxxxxx', 1000000)",
          "while true do pcall(function() local t = {} for i = 1, 1e9 do t[i] = i end end) end"}) {
        // A new script for each source, so that one exhausted state does not decide the next
        // result.
        TLuaScript script(host, limits);
        EXPECT_TRUE(Message(script, QString::fromLatin1(source)).contains(QStringLiteral("excedió la memoria permitida")))
            << source;
    }
}

TEST(LuaSandbox, TheReportsFunctionsAnswerAndTheirErrorsBecomeScriptErrors)
{
    NoReport host;
    TLuaScript script(host);
    // Null from the host reads as nil in Lua. UpperCase changes the plain letters a to z and
    // leaves ñ and ú as they are.
    script.Load(QStringLiteral("v = Var('gStNomProg') .. '|' .. tostring(Field('Q', 'F')) .. '|' .. Trim('  a  ') .. "
                               "'|' .. UpperCase('ñandú x')\n"
                               "ok, why = pcall(GetText, 'Nada')"));
    rtl::Variant value, why;
    ASSERT_TRUE(script.Global(QStringLiteral("v"), value));
    EXPECT_EQ(value.AsString(), QStringLiteral("gStNomProg!|nil|a|ñANDú X"));
    // The host's C++ exception arrives in the script as an error that pcall can catch, with its
    // text kept.
    ASSERT_TRUE(script.Global(QStringLiteral("why"), why));
    EXPECT_TRUE(why.AsString().contains(QStringLiteral("El elemento no existe")));
    EXPECT_THROW(script.Load(QStringLiteral("Var()")), EReportError);
    EXPECT_THROW(script.Call(QStringLiteral("NoExiste"), QString()), EReportError);
}

} // namespace
