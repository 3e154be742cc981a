// Hostile templates and scripts in the module's report: each ends within the script's
// budget with an error that names the cause, no preview opens and nothing prints, and
// the shipped template prints afterwards as before.

#include "tests/workgroups/ReportFixture.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "workgroups/UNmVolpa.h"

#include <QFile>
#include <QRegularExpression>

namespace rptest {

namespace {

// The limit texts are fragments, searched for with contains, so the full message may say more
// around them. They match what the report reports to the user, so a change of wording there has to
// be repeated here.
constexpr const char* kInstructions = "excedió el número de instrucciones permitido";
constexpr const char* kTime = "excedió el tiempo permitido";
constexpr const char* kMemory = "excedió la memoria permitida";
constexpr const char* kNesting = "demasiados niveles de anidamiento";
// This text has "del" where the design file test below looks for "de", so the two messages are not
// interchangeable.
constexpr const char* kRange = "fuera del rango";

// One case attacks through the script, through the caption's expression, or both. Use() reads the
// first character of script and groupText to see whether they are empty, so neither may be null.
struct Hostile {
    const char* what;
    const char* script;    // added to the shipped script; empty: none
    const char* groupText; // the group caption's text instead of its own; empty: its own
    const char* expected;  // in the error's message
};

// Procedures defined here take the place of the shipped band procedure.
const Hostile kScripts[] = {
    {"pcall atrapa el límite",
     "function mdtNmVolpaOnBeforePrint(s) while true do pcall(function() while true do end end) end end", "", kInstructions},
    {"xpcall con manejador que gira",
     "function mdtNmVolpaOnBeforePrint(s) while true do xpcall(function() while true do end end, "
     "function() while true do end end) end end",
     "", kInstructions},
    {"pcall anidados",
     "local function f() pcall(f) pcall(f) end function mdtNmVolpaOnBeforePrint(s) while true do pcall(f) end end", "",
     kInstructions},
    {"finalizador", "setmetatable({}, {__gc = function() while true do end end})", "", "no admite finalizadores"},
    {"finalizadores anidados",
     "pcall(setmetatable, {}, {__gc = true}) local t = setmetatable({}, {__index = function() return setmetatable({}, {__gc "
     "= "
     "function() end}) end}) local x = t.a",
     "", "no admite finalizadores"},
    {"sin corrutinas", "coroutine.wrap(function() end)()", "", "coroutine"},
    {"__close que gira", "do local x <close> = setmetatable({}, {__close = function() while true do end end}) end", "",
     kInstructions},
    {"find con patrón explosivo", "string.find(string.rep('a', 5000), string.rep('a*', 20) .. 'b')", "", kInstructions},
    {"match con patrón explosivo", "string.match(string.rep('a', 5000), string.rep('a-', 20) .. 'b')", "", kInstructions},
    {"gmatch con patrón explosivo", "for x in string.gmatch(string.rep('a', 5000), string.rep('a?', 30) .. 'b') do end", "",
     kInstructions},
    {"gsub con patrón explosivo", "string.gsub(string.rep('a', 5000), string.rep('.-', 12) .. 'b', '')", "", kInstructions},
    {"rep de textos vacíos", "local s = string.rep('', 1e15)", "", kInstructions},
    {"concat de un rango enorme", "table.concat(setmetatable({}, {__index = function() return '' end}), '', 1, 1e12)", "",
     kInstructions},
    {"move de un rango enorme", "table.move({}, 1, 1e15, 2)", "", kInstructions},
    {"recursión sin fin", "local function f(n) return f(n + 1) + 1 end f(1)", "", kMemory},
    {"__index de las globales", "setmetatable(_G, {__index = function() while true do end end})", "", kInstructions},
    {"__newindex de las globales",
     "setmetatable(_G, {__newindex = function() while true do end end}) function mdtNmVolpaOnBeforePrint(s) nueva = 1 end",
     "", kInstructions},
    {"__tostring que gira", "tostring(setmetatable({}, {__tostring = function() while true do end end}))", "",
     kInstructions},
    {"__eq que gira",
     "local m = {__eq = function() while true do end end} local x = setmetatable({}, m) == setmetatable({}, m)", "",
     kInstructions},
    {"comparar textos enormes",
     "local a = string.rep('a', 1048576) local b, c = a .. 'b', a .. 'c' while true do local x = b < c end", "", kTime},
    {"SetText de 100 MB", "local s = 'x' for i = 1, 27 do s = s .. s end SetText('Memo185', s)", "", kMemory},
    {"SetText que cada página copia",
     "local s = 'x' for i = 1, 22 do s = s .. s end function mdtNmVolpaOnBeforePrint(b) SetText('Memo185', s .. Page()) end",
     "", kMemory},
    {"UpperCase al límite",
     "local s = 'x' for i = 1, 23 do s = s .. s end function mdtNmVolpaOnBeforePrint(b) for i = 1, 10 do UpperCase(s) end "
     "end",
     "", kMemory},
    {"not anidados en SetText",
     "function mdtNmVolpaOnBeforePrint(b) SetText('Memo185', '[' .. string.rep('not ', 300000) .. '1]') end", "", kNesting},
    {"paréntesis anidados en el diseño", "", "PARENS", kNesting},
    {"IntToStr fuera de rango", "", "[IntToStr(99999999999999999999.0)]", kRange},
    {"Copy fuera de rango", "", "[Copy('abc', 2, 99999999999999999999.0)]", kRange},
};

// Every case starts from the untouched template kept in shipped, and the fixture counts the
// previews that open while the cases run.
class HostileTemplateTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the groups are seeded and the form is created. The two
        // groups give the two pages that the closing check of the first test expects.
        ReportFixture::SetUp();
        SeedGroups({{.code = 1}, {.code = 2}});
        CreateMainForm();
        // This copy is taken before any case alters the template; both Use() and the final print
        // depend on it being unchanged.
        shipped = Report().Template();
        // Error boxes can be dialogs too, so the cast counts preview windows and leaves other
        // dialogs out.
        messages.OnDialog = [this](QDialog& dialog) {
            if (qobject_cast<report::TPreviewWindow*>(&dialog))
                ++previews;
        };
        // Small limits keep the test short; the defaults are those documented.
        Report().ScriptLimits.instructions = 500'000;
        // This limit covers work that costs few instructions. In the case of the enormous texts, b
        // and c share their first 1,048,576 characters and differ in the last one, so each
        // comparison walks the whole text for a handful of script instructions.
        Report().ScriptLimits.timeMs = 1'500;
        // The limit is 16 MiB, or 2^24 bytes. Doubling 'x' 27 times aims at 2^27 characters and
        // passes the limit on the way, while 22 and 23 doublings give 4 MiB and 8 MiB, which fit
        // until the copies made per band are added. The endless recursion ends here as well: f(n +
        // 1) + 1 is not a tail call, so each level keeps its frame.
        Report().ScriptLimits.memory = 16u * 1024u * 1024u;
    }

    // Works on a fresh copy of the shipped template, so nothing of one case remains in the next.
    // The added script goes last because in Lua a later definition of a function replaces the
    // earlier one; the line break before it keeps it apart from the last shipped line.
    void Use(const Hostile& c)
    {
        report::TReportTemplate t = shipped;
        if (*c.script)
            t.script += QLatin1Char('\n') + QString::fromUtf8(c.script);
        // PARENS is a mark, not a text to print: it becomes one bracketed expression with 20,000
        // opening parentheses, a 1 and 20,000 closing ones, 40,005 characters in all.
        if (*c.groupText)
            GroupCaption(t).text =
                QString::fromUtf8(c.groupText) == QLatin1String("PARENS")
                    ? QStringLiteral("[%1 1 %2]").arg(QString(20000, QLatin1Char('(')), QString(20000, QLatin1Char(')')))
                    : QString::fromUtf8(c.groupText);
        Report().SetTemplate(t);
    }

    // Returns a reference into the given template, so it is good only while that template and its
    // lists stay as they are. A missing element throws, which stops the test instead of letting a
    // case run without its hostile caption.
    static report::TTemplateElement& GroupCaption(report::TReportTemplate& t)
    {
        for (auto& page : t.pages)
            for (auto& band : page.bands)
                for (auto& element : band.elements)
                    if (element.name == QLatin1String("MemoGrupo"))
                        return element;
        throw std::logic_error("MemoGrupo");
    }

    // The error a user sees when the command runs as the toolkit runs a click.
    QString ErrorOfClick(ui::TSpeedButton* button)
    {
        // Clearing first keeps an error of the earlier click from passing for one of this click.
        messages.Clear();
        // Guarded gives false when the click ended in an error. If no error was recorded, the text
        // returned is "(sin error)", which holds none of the expected fragments, so the caller's
        // check fails with a readable reason.
        EXPECT_FALSE(ui::Guarded([&] { button->Click(); }));
        const QStringList errors = messages.Errors();
        return errors.isEmpty() ? QStringLiteral("(sin error)") : errors.join(QLatin1Char('|'));
    }

    report::TReportTemplate shipped;
    // Adds up over all the cases of a test and is compared once, after the loop.
    int previews = 0;
};

// Each case goes through three ways into the report: preparing it directly, the preview button and
// the print button. All three have to stop with the same cause, so a limit that held in one of
// them alone would show up here.
TEST_F(HostileTemplateTest, EachEndsWithinTheBudgetWithItsCauseAndTheShippedTemplatePrintsAfter)
{
    for (const Hostile& c : kScripts) {
        SCOPED_TRACE(c.what);
        Use(c);
        // Only EReportError counts as the right ending. Returning normally reaches ADD_FAILURE,
        // and an exception of another type leaves the loop and fails the test.
        try {
            Report().PrepareReport(true);
            ADD_FAILURE() << "prepared";
        } catch (const report::EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.expected))) << e.what();
        }
        EXPECT_TRUE(ErrorOfClick(form->spbPreview).contains(QString::fromUtf8(c.expected)));
        EXPECT_TRUE(ErrorOfClick(form->spbReporte).contains(QString::fromUtf8(c.expected)));
    }
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(printer.jobs.empty());

    // The small limits are still in force, so this print shows two things: the failed runs left
    // nothing behind that stops a good one, and the shipped script fits in the reduced budget.
    Report().SetTemplate(shipped);
    form->spbReporte->Click();
    // ASSERT rather than EXPECT, because the next line reads the first job.
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].report.PageCount(), 2);
}

TEST_F(HostileTemplateTest, ADesignFileWithNumbersOutOfRangeDoesNotLoad)
{
    // The same path is named in the environment variable and rewritten in each round, so every
    // click meets the attribute changed in that round.
    const QString path = dir.filePath(QStringLiteral("RptNmVolpa.fr3"));
    qputenv("ZV_NMVOLPA_DESIGN_TEMPLATE", path.toUtf8());
    auto* design = new ui::TMenuItem(form);
    design->SetChecked(true);
    form->SetDesignFRX1(design);
    const QString xml = shipped.ToXml();
    struct Attribute {
        const char* from;
        const char* to;
    };
    // The first two cases replace the value of an attribute the template already has; the third
    // keeps kind and adds a rowcount beside it. 1e10 is past the largest 32-bit integer,
    // 2,147,483,647, nan is no number at all, and -1e300 is far below any integer range.
    for (const Attribute& a : {Attribute{"printonsheet=\"[^\"]*\"", "printonsheet=\"1e10\""},
                               Attribute{"papercode=\"[^\"]*\"", "papercode=\"nan\""},
                               Attribute{"kind=\"masterdata\"", "kind=\"masterdata\" rowcount=\"-1e300\""}}) {
        SCOPED_TRACE(a.to);
        QString hostile = xml;
        const QRegularExpression from(QString::fromLatin1(a.from));
        // Without a match the replacement would change nothing, and the round would load a valid
        // design.
        ASSERT_TRUE(hostile.contains(from));
        hostile.replace(from, QString::fromLatin1(a.to));
        QFile file(path);
        // Truncate removes the tail of a longer text from the round before, and the close below
        // puts the whole text on disk before the click reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(hostile.toUtf8());
        file.close();
        const QString error = ErrorOfClick(form->spbPreview);
        // Either wording is accepted, because the cases mix values that are too large or too small
        // with one that is not a number.
        EXPECT_TRUE(error.contains(QStringLiteral("fuera de rango")) || error.contains(QStringLiteral("no es un número")))
            << error.toStdString();
    }
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that run later.
    qunsetenv("ZV_NMVOLPA_DESIGN_TEMPLATE");
}

} // namespace

} // namespace rptest
