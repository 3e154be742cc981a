/*
 * Runs a report's script in a Lua state of its own and gives it functions that reach the report
 * through IScriptHost. The constructor builds the state and the sandbox; Load runs the main block,
 * and Call and Global then work on the globals it left behind. Load and Call go through Run, which
 * restarts the budgets and turns a Lua error into EReportError. Run, the allocator and the count
 * hook share one Limits block. Load, Call, HasProcedure and Global leave the Lua stack empty.
 */
#include "platform/report/LuaScript.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "platform/rtl/SysUtils.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace report {

// Lua unwinds with longjmp, so no C++ object with a destructor may be alive where a
// Lua error can be raised: the functions the script calls do their C++ work inside a
// block that catches everything and only then raise the error from plain storage.

struct TLuaScript::Limits {
    IScriptHost* host = nullptr;
    std::size_t used = 0;
    std::size_t memoryLimit = 0;
    std::int64_t instructions = 0;
    std::int64_t instructionLimit = 0;
    int timeLimitMs = 0;
    QElapsedTimer timer;
};

namespace {

constexpr int kHookStep = 1000;
constexpr const char* kTooLong = "El script del informe excedió el tiempo permitido";

TLuaScript::Limits& LimitsOf(lua_State* L) { return **static_cast<TLuaScript::Limits**>(lua_getextraspace(L)); }

// Lua allocates, resizes and frees through this one function, and `used` changes only on success.
// With 1000 bytes in use, growing a block from 100 to 300 needs 1000 - 100 + 300 = 1200 within the
// limit. A null result tells Lua that memory ran out; the old block stays valid.
void* Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto* limits = static_cast<TLuaScript::Limits*>(ud);
    // For a new block Lua passes a type code in osize, not a size, so it must not be subtracted.
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        limits->used -= old;
        return nullptr;
    }
    if (limits->used - old + nsize > limits->memoryLimit)
        return nullptr;
    void* block = std::realloc(ptr, nsize);
    if (block)
        limits->used = limits->used - old + nsize;
    return block;
}

void CountHook(lua_State* L, lua_Debug*)
{
    TLuaScript::Limits& limits = LimitsOf(L);
    // The hook fires once per kHookStep instructions, so with a limit of 20,000,000 that count
    // still passes and 20,001,000 raises the error. The count stays past the limit, so a script
    // that catches the error with pcall meets it again at the next hook.
    limits.instructions += kHookStep;
    if (limits.instructions > limits.instructionLimit || limits.timer.elapsed() > limits.timeLimitMs)
        luaL_error(L, "%s", kTooLong);
}

// ---- values between the report and Lua

void Push(lua_State* L, const rtl::Variant& value)
{
    switch (value.Type()) {
    case rtl::VarType::Empty:
    case rtl::VarType::Null:
        lua_pushnil(L);
        return;
    case rtl::VarType::Integer:
        lua_pushinteger(L, static_cast<lua_Integer>(value.AsInt64()));
        return;
    case rtl::VarType::Float:
        lua_pushnumber(L, value.AsFloat());
        return;
    case rtl::VarType::Boolean:
        lua_pushboolean(L, value.AsBoolean() ? 1 : 0);
        return;
    default: {
        const QByteArray text = TExpression::ValueText(value).toUtf8();
        lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    }
    }
}

rtl::Variant ToVariant(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return rtl::Variant(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        // Lua keeps integers and floats apart: 3 becomes an integer variant, 3.0 a floating-point
        // one.
        if (lua_isinteger(L, index))
            return rtl::Variant(static_cast<std::int64_t>(lua_tointeger(L, index)));
        return rtl::Variant(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return rtl::Variant(QString::fromUtf8(text, static_cast<qsizetype>(length)));
    }
    default:
        return rtl::Variant(rtl::Variant::Null);
    }
}

// Reads a string or a number; any other value gives an empty QString, so a script that raises a
// table as its error is reported without a message text.
QString Arg(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? QString::fromUtf8(text, static_cast<qsizetype>(length)) : QString();
}

// ---- the report's functions

using Body = int (*)(lua_State*, IScriptHost&);

// Turns a body into a plain lua_CFunction. The first stringArgs arguments are checked before the
// try block, where luaL_checkstring can raise with no C++ object alive; a number passes and
// becomes a string in place. The exception's text is copied to `message` because the exception is
// gone once its handler ends.
template <Body body, int stringArgs>
int Guarded(lua_State* L)
{
    for (int i = 1; i <= stringArgs; ++i)
        luaL_checkstring(L, i);
    char message[512];
    message[0] = '\0';
    try {
        return body(L, *LimitsOf(L).host);
    } catch (const std::exception& e) {
        std::strncpy(message, e.what(), sizeof message - 1);
        message[sizeof message - 1] = '\0';
    } catch (...) {
        std::strncpy(message, "error desconocido", sizeof message - 1);
    }
    return luaL_error(L, "%s", message);
}

int FieldBody(lua_State* L, IScriptHost& host)
{
    Push(L, host.FieldValue(Arg(L, 1), Arg(L, 2)));
    return 1;
}

int VarBody(lua_State* L, IScriptHost& host)
{
    Push(L, host.VariableValue(Arg(L, 1)));
    return 1;
}

int SetVarBody(lua_State* L, IScriptHost& host)
{
    host.SetVariable(Arg(L, 1), ToVariant(L, 2));
    return 0;
}

int GetTextBody(lua_State* L, IScriptHost& host)
{
    Push(L, rtl::Variant(host.ElementText(Arg(L, 1))));
    return 1;
}

int SetTextBody(lua_State* L, IScriptHost& host)
{
    // Only the element's name is checked as a string, so a number given as the text keeps its type
    // and is formatted by ValueText, not by Lua.
    host.SetElementText(Arg(L, 1), TExpression::ValueText(ToVariant(L, 2)));
    return 0;
}

int CountBody(lua_State* L, IScriptHost& host)
{
    lua_pushinteger(L, host.BandCount(Arg(L, 1)));
    return 1;
}

int PageBody(lua_State* L, IScriptHost& host)
{
    lua_pushinteger(L, host.PageNumber());
    return 1;
}

int TrimBody(lua_State* L, IScriptHost&)
{
    Push(L, rtl::Variant(rtl::Trim(Arg(L, 1))));
    return 1;
}

int UpperCaseBody(lua_State* L, IScriptHost&)
{
    Push(L, rtl::Variant(rtl::UpperCase(Arg(L, 1))));
    return 1;
}

struct Api {
    const char* name;
    lua_CFunction function;
};

const Api kApi[] = {
    {"Field", Guarded<FieldBody, 2>},     {"Var", Guarded<VarBody, 1>},       {"SetVar", Guarded<SetVarBody, 1>},
    {"GetText", Guarded<GetTextBody, 1>}, {"SetText", Guarded<SetTextBody, 1>}, {"Count", Guarded<CountBody, 1>},
    {"Page", Guarded<PageBody, 0>},       {"Trim", Guarded<TrimBody, 1>},     {"UpperCase", Guarded<UpperCaseBody, 1>},
};

const luaL_Reg kLibraries[] = {
    {LUA_GNAME, luaopen_base},         {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math},   {LUA_UTF8LIBNAME, luaopen_utf8},
};

const char* const kRemoved[] = {"dofile", "loadfile", "require", "print", "collectgarbage"};

// load, for text chunks only: (chunk [, name [, mode [, env]]]) with the mode forced.
int TextLoad(lua_State* L)
{
    // Upvalue 1 is the library's own load. The arguments are copied above the originals, so after
    // the call whatever lies above `given` is the result: load("return 1") has given = 1, ends
    // with a top of 2 and returns one function; a syntax error returns two values, nil and a
    // message.
    const int given = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (given >= 2)
        lua_pushvalue(L, 2);
    else
        lua_pushnil(L);
    lua_pushliteral(L, "t");
    int arguments = 3;
    // load tells an absent environment from an explicit nil, which would leave the chunk without
    // globals, so one is passed only if the script gave it.
    if (given >= 4) {
        lua_pushvalue(L, 4);
        ++arguments;
    }
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L) - given;
}

// Runs inside a protected call: (name, sender) -> calls the global function.
int Invoke(lua_State* L)
{
    // The lookup belongs inside the protected call too: a script may give the globals table a
    // metatable whose __index runs code or fails.
    lua_getglobal(L, lua_tostring(L, 1));
    lua_pushvalue(L, 2);
    lua_call(L, 1, 0);
    return 0;
}

// Runs inside a protected call: (name) -> the global's value.
int ReadGlobal(lua_State* L)
{
    lua_getglobal(L, lua_tostring(L, 1));
    return 1;
}

} // namespace

TLuaScript::TLuaScript(IScriptHost& host) : host_(host), limits_(new Limits)
{
    limits_->host = &host_;
    // lua_newstate already allocates through Allocate, so the limit must be set first; at its
    // initial 0 no state could be created.
    limits_->memoryLimit = memoryLimit_;
    state_ = lua_newstate(Allocate, limits_);
    if (!state_) {
        delete limits_;
        throw EReportError(QStringLiteral("No se pudo iniciar el script del informe"));
    }
    *static_cast<Limits**>(lua_getextraspace(state_)) = limits_;
    lua_sethook(state_, CountHook, LUA_MASKCOUNT, kHookStep);
    OpenSandbox();
}

TLuaScript::~TLuaScript()
{
    // Closing the state frees its blocks through Allocate, which updates the limits, so they are
    // deleted last.
    lua_close(state_);
    delete limits_;
}

void TLuaScript::OpenSandbox()
{
    limits_->instructions = 0;
    limits_->instructionLimit = instructionLimit_;
    limits_->timeLimitMs = timeLimitMs_;
    limits_->timer.start();
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(state_, library.name, library.func, 1);
        lua_pop(state_, 1);
    }
    for (const char* name : kRemoved) {
        lua_pushnil(state_);
        lua_setglobal(state_, name);
    }
    lua_getglobal(state_, LUA_STRLIBNAME);
    lua_pushnil(state_);
    lua_setfield(state_, -2, "dump");
    lua_pop(state_, 1);
    // Needs the base library opened above: the original load is taken from the globals and kept as
    // TextLoad's upvalue.
    lua_getglobal(state_, "load");
    lua_pushcclosure(state_, TextLoad, 1);
    lua_setglobal(state_, "load");
    for (const Api& api : kApi) {
        lua_pushcfunction(state_, api.function);
        lua_setglobal(state_, api.name);
    }
}

// Expects the function and its `arguments` values on top of the stack; on success the results stay
// there for the caller to clear. The limits are copied from the members each time, so a setter's
// new value applies from the next run.
void TLuaScript::Run(int arguments, const QString& what)
{
    limits_->memoryLimit = memoryLimit_;
    limits_->instructions = 0;
    limits_->instructionLimit = instructionLimit_;
    limits_->timeLimitMs = timeLimitMs_;
    limits_->timer.start();
    if (lua_pcall(state_, arguments, LUA_MULTRET, 0) == LUA_OK)
        return;
    const QString message = Arg(state_, -1);
    lua_settop(state_, 0);
    throw EReportError(QStringLiteral("Error en el script del informe (%1): %2").arg(what, message));
}

void TLuaScript::Load(const QString& source)
{
    const QByteArray bytes = source.toUtf8();
    lua_settop(state_, 0);
    // Mode "t" refuses precompiled chunks, and the "=" makes Lua's messages begin like script:3:.
    // A second Load uses the same state, so globals of the first remain unless overwritten.
    if (luaL_loadbufferx(state_, bytes.constData(), static_cast<std::size_t>(bytes.size()), "=script", "t") != LUA_OK) {
        const QString message = Arg(state_, -1);
        lua_settop(state_, 0);
        throw EReportError(QStringLiteral("Error en el script del informe: %1").arg(message));
    }
    Run(0, QStringLiteral("bloque principal"));
    lua_settop(state_, 0);
}

bool TLuaScript::HasProcedure(const QString& name) const
{
    lua_settop(state_, 0);
    lua_pushcfunction(state_, ReadGlobal);
    const QByteArray bytes = name.toUtf8();
    lua_pushlstring(state_, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool found = lua_pcall(state_, 1, 1, 0) == LUA_OK && lua_type(state_, -1) == LUA_TFUNCTION;
    lua_settop(state_, 0);
    return found;
}

void TLuaScript::Call(const QString& procedure, const QString& sender)
{
    if (!HasProcedure(procedure))
        throw EReportError(QStringLiteral("No existe el procedimiento '%1' en el script del informe").arg(procedure));
    lua_settop(state_, 0);
    lua_pushcfunction(state_, Invoke);
    const QByteArray name = procedure.toUtf8();
    const QByteArray who = sender.toUtf8();
    lua_pushlstring(state_, name.constData(), static_cast<std::size_t>(name.size()));
    lua_pushlstring(state_, who.constData(), static_cast<std::size_t>(who.size()));
    Run(2, procedure);
    lua_settop(state_, 0);
}

bool TLuaScript::Global(const QString& name, rtl::Variant& value) const
{
    lua_settop(state_, 0);
    lua_pushcfunction(state_, ReadGlobal);
    const QByteArray bytes = name.toUtf8();
    lua_pushlstring(state_, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // An __index function of the script may run during the lookup, so the budget starts afresh
    // instead of continuing from the last run.
    limits_->instructions = 0;
    limits_->timer.start();
    // Only plain values are script variables: the script's functions and the
    // libraries' tables do not hide report variables of the same name.
    const bool ok = lua_pcall(state_, 1, 1, 0) == LUA_OK
                    && (lua_type(state_, -1) == LUA_TSTRING || lua_type(state_, -1) == LUA_TNUMBER
                        || lua_type(state_, -1) == LUA_TBOOLEAN);
    if (ok)
        value = ToVariant(state_, -1);
    lua_settop(state_, 0);
    return ok;
}

} // namespace report
