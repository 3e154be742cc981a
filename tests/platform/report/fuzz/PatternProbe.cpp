/*
 * Builds a Lua chunk and runs it in two interpreters so that their answers can be compared as
 * text. PatternProbe puts the globals s and p in front of a fixed script, and SandboxResult and
 * StockResult each run a chunk in a new interpreter and read r back. The stock side has no budget,
 * so a caller with arbitrary input must run the sandbox first and stop when that raises.
 */
#include "tests/platform/report/fuzz/PatternProbe.h"

#include "platform/report/LuaScript.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace reportfuzz {

namespace {

// try turns a Lua error into text, so one refused call does not hide the others. The n of
// table.pack keeps nil results in the list. up returns nil for a lone position capture, which
// makes gsub keep the match.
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
    // Three digits each, since Lua would take a following digit into a shorter escape: byte 1 and
    // then '2' give \001\050.
    QString quoted = QStringLiteral("'");
    for (const char c : text)
        quoted += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 10, QLatin1Char('0'));
    return quoted + QLatin1Char('\'');
}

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

QString Bytes(const char* data, std::size_t size) { return QString::fromUtf8(data, static_cast<qsizetype>(size)); }

} // namespace

QString PatternProbe(const QByteArray& subject, const QByteArray& pattern)
{
    // The script is appended after arg has run, as arg would replace the %1 and %2 in its gsub
    // texts.
    return QStringLiteral("s = %1\np = %2\n").arg(Quoted(subject), Quoted(pattern)) + QString::fromLatin1(kProbe);
}

QString SandboxResult(const QString& chunk, std::int64_t instructions)
{
    NoReport host;
    report::TScriptLimits limits;
    limits.instructions = instructions;
    report::TLuaScript script(host, limits);
    script.Load(chunk);
    rtl::Variant value;
    return script.Global(QStringLiteral("r"), value) ? value.AsString() : QStringLiteral("(sin r)");
}

QString StockResult(const QString& chunk)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const QByteArray bytes = chunk.toUtf8();
    std::size_t length = 0;
    const char* text = nullptr;
    QString result;
    if (luaL_loadbufferx(L, bytes.constData(), static_cast<std::size_t>(bytes.size()), "=script", "t") == LUA_OK
        && lua_pcall(L, 0, 0, 0) == LUA_OK) {
        lua_getglobal(L, "r");
        text = lua_tolstring(L, -1, &length);
        // The text belongs to the Lua state, so it is copied before lua_close.
        result = Bytes(text, length);
    } else {
        text = lua_tolstring(L, -1, &length);
        result = QStringLiteral("la biblioteca falló: ") + Bytes(text, length);
    }
    lua_close(L);
    return result;
}

} // namespace reportfuzz
