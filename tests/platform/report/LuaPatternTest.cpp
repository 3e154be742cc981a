// The sandbox's pattern functions answer as the stock Lua library does, errors
// included, while a pattern that backtracks without end stops with the budget.
#include "platform/report/LuaScriptBudget.h"
#include "platform/report/ReportError.h"

#include "tests/platform/report/fuzz/PatternProbe.h"

#include <gtest/gtest.h>

namespace {

using report::EReportError;
using report::TScriptLimits;

// Runs Lua chunks built from a subject and a pattern in both the report sandbox and the stock Lua
// library, and requires the same result text from the two. Malformed patterns are compared like
// the others, so the error wording has to agree as well. A second test feeds the sandbox searches
// that would take far too long and expects the instruction budget to end them.
TEST(LuaPatterns, AnswerAsTheStockLibrary)
{
    struct Case {
        QByteArray subject;
        QByteArray pattern;
    };
    // Subjects with a zero byte are built with an explicit length, because a plain literal would
    // end at that byte.
    const Case cases[] = {
        {"hello world from Lua", "o"},
        {"hello world from Lua", "(o)(r)"},
        {"  trim me  ", "^%s*(.-)%s*$"},
        {"key = value", "(%w+)%s*=%s*(%w+)"},
        {"a,b,,c", "([^,]*)"},
        {"abc", ""},
        {"abc", "^"},
        {"abc", "$"},
        {"aaa", "a-"},
        {"aaab", "a-b"},
        {"aaab", "a*"},
        {"aaab", "a+b"},
        {"ab", "a?b?c?"},
        {"f(a(b)c)d", "%b()"},
        {"f(a(b)c", "%b()"},
        {"THE (quick) fox", "%f[%a]%a+"},
        {"x = 1; y = 22", "()%d+()"},
        {"hello hello", "(h%a+) %1"},
        {"[x]", "[%[%]]"},
        {"a-b_c", "[a-c_%-]+"},
        {"Ab1 \t\n!", "%A%D%S%W%P%C%X%G%L%U"},
        {"abc", "[^b]"},
        {"abc", "[]"},
        {"abc", "[a"},
        {"abc", "%"},
        {"abc", "(()"},
        {"abc", "%1"},
        {"abc", "a)"},
        {"abc", "%f"},
        {"abc", "%b"},
        {"a.b.c", "."},
        {"a.b.c", "%."},
        {QByteArray("a\0b", 3), "%z"},
        {QByteArray("a\0b", 3), QByteArray("\0", 1)},
        {"end$", "d$"},
        {"end$", "$$"},
        {"^start", "^^"},
        {"aaa", "((((((((((((((((((((((((((((((((a))))))))))))))))))))))))))))))))"},
        {"mississippi", "(ss)(i)"},
        {"ñandú", "[\xc3][\x80-\xbf]"},
        {"x", "[%a-z]"},
    };
    for (const Case& c : cases) {
        const QString chunk = reportfuzz::PatternProbe(c.subject, c.pattern);
        // The default instruction budget has to be enough for all these cases. On failure the
        // printed subject and pattern stop at their first zero byte.
        EXPECT_EQ(reportfuzz::SandboxResult(chunk, TScriptLimits().instructions).toStdString(),
                  reportfuzz::StockResult(chunk).toStdString())
            << "s=" << c.subject.constData() << " p=" << c.pattern.constData();
    }
}

TEST(LuaPatterns, BacktrackingWithoutEndStopsWithTheBudget)
{
    // In the first four the subject has no 'b', so the matcher tries one split of the 5000 letters
    // after another. The last is a plain search with no pattern: compared letter by letter it
    // could match 60,000 characters at each of some 940,000 starts, so that work has to count too.
    const char* const bombs[] = {
        "string.find(string.rep('a', 5000), string.rep('a*', 20) .. 'b')",
        "string.match(string.rep('a', 5000), string.rep('a-', 20) .. 'b')",
        "for x in string.gmatch(string.rep('a', 5000), string.rep('a?', 30) .. 'b') do end",
        "string.gsub(string.rep('a', 5000), string.rep('.*', 10) .. 'b', '')",
        "string.find(string.rep('a', 1000000), string.rep('a', 60000) .. 'b', 1, true)",
    };
    for (const char* bomb : bombs) {
        try {
            // The pcall is part of the test: if it could swallow the budget error, the chunk would
            // return normally and the failure below would be reported.
            reportfuzz::SandboxResult(QStringLiteral("ok, e = pcall(function() %1 end)").arg(QLatin1String(bomb)),
                                      2'000'000);
            ADD_FAILURE() << bomb << " ran to its end";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("excedió el número de instrucciones permitido"))) << e.what();
        }
    }
}

} // namespace
