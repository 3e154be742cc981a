// The sandbox's pattern functions answer as the stock Lua library does, errors
// included, while a pattern that backtracks without end stops with the budget.
#include "platform/report/LuaScript.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

using report::EReportError;
using report::TLuaScript;

class NoReport : public report::IScriptHost {
public:
    rtl::Variant FieldValue(const QString&, const QString&) override { return {}; }
    rtl::Variant VariableValue(const QString&) override { return {}; }
    void SetVariable(const QString&, const rtl::Variant&) override {}
    QString ElementText(const QString&) override { return {}; }
    void SetElementText(const QString&, const QString&) override {}
    int BandCount(const QString&) override { return 0; }
    int PageNumber() override { return 1; }
};

// Every result of the four functions on (s, p), as one text; an error as its message.
const char* const kProbe = R"(
local function all(...) local t = table.pack(...) for i = 1, t.n do t[i] = tostring(t[i]) end return table.concat(t, ',') end
local function try(f, ...) local r = table.pack(pcall(f, ...)) if not r[1] then return 'E:' .. tostring(r[2]) end return all(table.unpack(r, 2, r.n)) end
local function each(s, p, i) local o = {} for a, b in string.gmatch(s, p, i) do o[#o + 1] = tostring(a) .. ':' .. tostring(b) end return table.concat(o, ';') end
local up = function(x, y) return y and (x .. '/' .. y) or (type(x) == 'string' and x:upper() or nil) end
r = table.concat({
  try(string.find, s, p), try(string.find, s, p, 3), try(string.find, s, p, -2), try(string.find, s, p, 1, true),
  try(string.match, s, p), try(string.match, s, p, 2), try(each, s, p), try(each, s, p, 4),
  try(string.gsub, s, p, '<%0|%1>'), try(string.gsub, s, p, '%%'), try(string.gsub, s, p, up), try(string.gsub, s, p, {a = 'A', [1] = 'x'}),
  try(string.gsub, s, p, 'z', 1), try(string.gsub, s, p, '%2')}, '\n')
)";

// Every byte escaped, so that any text reads back as itself.
QString Quoted(const QByteArray& text)
{
    QString quoted = QStringLiteral("'");
    for (const char c : text)
        quoted += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 10, QLatin1Char('0'));
    return quoted + QLatin1Char('\'');
}

QString Prelude(const QByteArray& subject, const QByteArray& pattern)
{
    return QStringLiteral("s = %1\np = %2\n").arg(Quoted(subject), Quoted(pattern));
}

QString Stock(const QString& chunk)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const QByteArray bytes = chunk.toUtf8();
    QString result;
    if (luaL_loadbufferx(L, bytes.constData(), static_cast<std::size_t>(bytes.size()), "=script", "t") == LUA_OK
        && lua_pcall(L, 0, 0, 0) == LUA_OK) {
        lua_getglobal(L, "r");
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        result = QString::fromUtf8(text, static_cast<qsizetype>(length));
    } else {
        result = QStringLiteral("stock failed: ") + QString::fromUtf8(lua_tostring(L, -1));
    }
    lua_close(L);
    return result;
}

QString Sandboxed(const QString& chunk)
{
    NoReport host;
    TLuaScript script(host);
    script.Load(chunk);
    rtl::Variant value;
    return script.Global(QStringLiteral("r"), value) ? value.AsString() : QStringLiteral("(sin r)");
}

TEST(LuaPatterns, AnswerAsTheStockLibrary)
{
    struct Case {
        QByteArray subject;
        QByteArray pattern;
    };
    const Case cases[] = {
        {"hello world from Lua", "o"},         {"hello world from Lua", "(o)(r)"},     {"  trim me  ", "^%s*(.-)%s*$"},
        {"key = value", "(%w+)%s*=%s*(%w+)"},  {"a,b,,c", "([^,]*)"},                   {"abc", ""},
        {"abc", "^"},                          {"abc", "$"},                            {"aaa", "a-"},
        {"aaab", "a-b"},                       {"aaab", "a*"},                          {"aaab", "a+b"},
        {"ab", "a?b?c?"},                      {"f(a(b)c)d", "%b()"},                   {"f(a(b)c", "%b()"},
        {"THE (quick) fox", "%f[%a]%a+"},      {"x = 1; y = 22", "()%d+()"},            {"hello hello", "(h%a+) %1"},
        {"[x]", "[%[%]]"},                     {"a-b_c", "[a-c_%-]+"},                  {"Ab1 \t\n!", "%A%D%S%W%P%C%X%G%L%U"},
        {"abc", "[^b]"},                       {"abc", "[]"},                           {"abc", "[a"},
        {"abc", "%"},                          {"abc", "(()"},                          {"abc", "%1"},
        {"abc", "a)"},                         {"abc", "%f"},                           {"abc", "%b"},
        {"a.b.c", "."},                        {"a.b.c", "%."},                         {QByteArray("a\0b", 3), "%z"}, {QByteArray("a\0b", 3), QByteArray("\0", 1)},
        {"end$", "d$"},                        {"end$", "$$"},                          {"^start", "^^"},
        {"aaa", "((((((((((((((((((((((((((((((((a))))))))))))))))))))))))))))))))"},
        {"mississippi", "(ss)(i)"},            {"ñandú", "[\xc3][\x80-\xbf]"},          {"x", "[%a-z]"},
    };
    for (const Case& c : cases) {
        const QString chunk = Prelude(c.subject, c.pattern) + QString::fromLatin1(kProbe);
        EXPECT_EQ(Sandboxed(chunk).toStdString(), Stock(chunk).toStdString()) << "s=" << c.subject.constData() << " p=" << c.pattern.constData();
    }
}

TEST(LuaPatterns, BacktrackingWithoutEndStopsWithTheBudget)
{
    const char* const bombs[] = {
        "string.find(string.rep('a', 5000), string.rep('a*', 20) .. 'b')",
        "string.match(string.rep('a', 5000), string.rep('a-', 20) .. 'b')",
        "for x in string.gmatch(string.rep('a', 5000), string.rep('a?', 30) .. 'b') do end",
        "string.gsub(string.rep('a', 5000), string.rep('.*', 10) .. 'b', '')",
        "string.find(string.rep('a', 1000000), string.rep('a', 60000) .. 'b', 1, true)",
    };
    for (const char* bomb : bombs) {
        NoReport host;
        report::TScriptLimits limits;
        limits.instructions = 2'000'000;
        TLuaScript script(host, limits);
        try {
            script.Load(QStringLiteral("ok, e = pcall(function() %1 end)").arg(QLatin1String(bomb)));
            ADD_FAILURE() << bomb << " ran to its end";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("excedió el número de instrucciones permitido"))) << e.what();
        }
    }
}

} // namespace
