#include "platform/report/LuaScript.h"

#include "platform/report/Expression.h"
#include "platform/report/LuaScriptStrings.h"
#include "platform/report/ReportError.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace report {

// Lua unwinds with longjmp, so no C++ object with a destructor may be alive where a
// Lua error can be raised. The functions the script calls do their C++ work in a
// function of its own whose objects have all ended when it returns; what they push
// onto the Lua stack goes through a protected call, so that a memory error comes back
// as a status. Only then, from plain storage, is an error raised.

namespace {

// Lua makes this text when a message handler fails; kept alive from the start, it
// needs no memory once the budget refuses any.
constexpr const char* kErrorInErrorHandling = "error in error handling";

// ---- the stack, as the C++ side leaves it

class StackScope {
public:
    explicit StackScope(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackScope() { lua_settop(L_, top_); }
    StackScope(const StackScope&) = delete;
    StackScope& operator=(const StackScope&) = delete;

private:
    lua_State* L_;
    int top_;
};

struct Bytes {
    const char* data;
    std::size_t size;
};

// The text at `index` (a string already: nothing is converted, nothing allocated).
QString Arg(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TSTRING)
        return {};
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

QString ErrorText(lua_State* L)
{
    if (lua_type(L, -1) == LUA_TSTRING)
        return Arg(L, -1);
    return QStringLiteral("un error de tipo %1").arg(QLatin1String(luaL_typename(L, -1)));
}

rtl::Variant ToVariant(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return rtl::Variant(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        if (lua_isinteger(L, index))
            return rtl::Variant(static_cast<std::int64_t>(lua_tointeger(L, index)));
        return rtl::Variant(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: return rtl::Variant(Arg(L, index));
    default: return rtl::Variant(rtl::Variant::Null);
    }
}

// The memory a text of the script takes once the report holds it (UTF-16).
std::size_t HeldSize(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING ? 2 * lua_rawlen(L, index) : 0; }

// ---- values from the report to Lua

int PushBytes(lua_State* L)
{
    const auto* bytes = static_cast<const Bytes*>(lua_touserdata(L, 1));
    lua_pushlstring(L, bytes->data, bytes->size);
    return 1;
}

// Pushes one value; raises a C++ exception when Lua cannot take it.
void Push(lua_State* L, const rtl::Variant& value)
{
    switch (value.Type()) {
    case rtl::VarType::Empty:
    case rtl::VarType::Null: lua_pushnil(L); return;
    case rtl::VarType::Integer: lua_pushinteger(L, static_cast<lua_Integer>(value.AsInt64())); return;
    case rtl::VarType::Float: lua_pushnumber(L, value.AsFloat()); return;
    case rtl::VarType::Boolean: lua_pushboolean(L, value.AsBoolean() ? 1 : 0); return;
    default: break;
    }
    const QByteArray text = TExpression::ValueText(value).toUtf8();
    Bytes bytes{text.constData(), static_cast<std::size_t>(text.size())};
    lua_pushcfunction(L, PushBytes);
    lua_pushlightuserdata(L, &bytes);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        throw EReportError(QStringLiteral("No hay memoria para el valor en el script del informe"));
    }
}

// ---- the report's functions

// What a report function leaves for its Lua side: plain storage only.
struct Outcome {
    int results = 0;
    bool failed = false;
    char message[512] = {};
};

using Body = int (*)(lua_State*, IScriptHost&);

void Fail(Outcome& outcome, const char* message)
{
    outcome.failed = true;
    std::strncpy(outcome.message, message, sizeof outcome.message - 1);
    outcome.message[sizeof outcome.message - 1] = '\0';
}

// The C++ part of a call: every object it makes ends before it returns.
void Perform(lua_State* L, Body body, Outcome& outcome) noexcept
{
    try {
        outcome.results = body(L, *static_cast<IScriptHost*>(lua_touserdata(L, lua_upvalueindex(1))));
    } catch (const rtl::Exception& e) {
        Fail(outcome, e.Message().toUtf8().constData());
    } catch (const std::exception& e) {
        Fail(outcome, e.what());
    } catch (...) {
        Fail(outcome, "error desconocido");
    }
}

template <Body body, int stringArgs>
int Guarded(lua_State* L)
{
    for (int i = 1; i <= stringArgs; ++i)
        luaL_checkstring(L, i);
    Outcome outcome;
    Perform(L, body, outcome);
    if (TScriptBudget::Of(L).Spent())
        return TScriptBudget::Raise(L);
    if (outcome.failed)
        return luaL_error(L, "%s", outcome.message);
    return outcome.results;
}

// A text handed to the report counts against the memory budget before it is copied.
void Hand(lua_State* L, int index)
{
    if (!TScriptBudget::Of(L).Hand(HeldSize(L, index)))
        throw EReportError(TScriptBudget::Of(L).Message());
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
    Hand(L, 2);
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
    Hand(L, 2);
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

const luaL_Reg kApi[] = {
    {"Field", Guarded<FieldBody, 2>},     {"Var", Guarded<VarBody, 1>},         {"SetVar", Guarded<SetVarBody, 1>},
    {"GetText", Guarded<GetTextBody, 1>}, {"SetText", Guarded<SetTextBody, 1>}, {"Count", Guarded<CountBody, 1>},
    {"Page", Guarded<PageBody, 0>},       {"Trim", Guarded<TrimBody, 1>},       {"UpperCase", Guarded<UpperCaseBody, 1>},
};

// ---- the sandbox

const luaL_Reg kLibraries[] = {
    {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},
};

const char* const kRemoved[] = {"dofile", "loadfile", "require", "print", "collectgarbage"};

// Calls upvalue 1 with this call's arguments and answers its results.
int CallWrapped(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// load, for text chunks only: (chunk [, name [, mode [, env]]]) with the mode forced;
// compiling is work like any other.
int TextLoad(lua_State* L)
{
    if (!TScriptBudget::Of(L).Spend(1
                                    + static_cast<std::int64_t>(lua_type(L, 1) == LUA_TSTRING ? lua_rawlen(L, 1) / 64 : 0)))
        return TScriptBudget::Raise(L);
    lua_settop(L, std::max(lua_gettop(L), 3));
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    return CallWrapped(L);
}

// pcall and xpcall catch script errors, never the end of the budget.
int PassBudgetErrors(lua_State* L)
{
    const int results = CallWrapped(L);
    if (TScriptBudget::Of(L).Spent())
        return TScriptBudget::Raise(L);
    return results;
}

// A finalizer would run whenever the collector likes, the run's end included.
int SetMetatableWithoutFinalizer(lua_State* L)
{
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
        lua_pop(L, 1);
        if (finalizer)
            return luaL_error(L, "el script del informe no admite finalizadores (__gc)");
    }
    return CallWrapped(L);
}

const luaL_Reg kWrapped[] = {
    {"load", TextLoad},
    {"pcall", PassBudgetErrors},
    {"xpcall", PassBudgetErrors},
    {"setmetatable", SetMetatableWithoutFinalizer},
};

// Runs protected: (host) -> the sandbox opened.
int OpenSandbox(lua_State* L)
{
    void* host = lua_touserdata(L, 1);
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    for (const char* name : kRemoved) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    for (const luaL_Reg& wrapper : kWrapped) {
        lua_getglobal(L, wrapper.name);
        lua_pushcclosure(L, wrapper.func, 1);
        lua_setglobal(L, wrapper.name);
    }
    InstallMeteredLibraries(L);
    for (const luaL_Reg& api : kApi) {
        lua_pushlightuserdata(L, host);
        lua_pushcclosure(L, api.func, 1);
        lua_setglobal(L, api.name);
    }
    lua_pushstring(L, kErrorInErrorHandling);
    luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

// Runs protected: (name) -> the global's value, through the globals' metamethods.
int ReadGlobal(lua_State* L)
{
    const auto* name = static_cast<const Bytes*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name->data, name->size);
    lua_gettable(L, -2);
    return 1;
}

struct Invocation {
    Bytes procedure;
    Bytes sender;
};

// Runs protected: (invocation) -> calls the global function.
int Invoke(lua_State* L)
{
    const auto* call = static_cast<const Invocation*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, call->procedure.data, call->procedure.size);
    lua_gettable(L, -2);
    lua_pushlstring(L, call->sender.data, call->sender.size);
    lua_call(L, 1, 0);
    return 0;
}

Bytes BytesOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

} // namespace

TLuaScript::TLuaScript(IScriptHost& host, const TScriptLimits& limits) : budget_(std::make_unique<TScriptBudget>(limits))
{
    state_ = lua_newstate(TScriptBudget::Allocate, budget_.get());
    if (!state_)
        throw EReportError(QStringLiteral("No se pudo iniciar el script del informe"));
    budget_->Attach(state_);
    lua_pushcfunction(state_, OpenSandbox);
    lua_pushlightuserdata(state_, &host);
    if (lua_pcall(state_, 1, 0, 0) != LUA_OK) {
        lua_close(state_);
        throw EReportError(QStringLiteral("No se pudo iniciar el script del informe"));
    }
}

TLuaScript::~TLuaScript() { lua_close(state_); }

void TLuaScript::Protected(int arguments, int results, const QString& what) const
{
    if (budget_->Spent())
        ThrowSpent(what);
    budget_->Enter();
    const int status = lua_pcall(state_, arguments, results, 0);
    budget_->Leave();
    if (budget_->Spent())
        ThrowSpent(what);
    if (status != LUA_OK)
        throw EReportError(QStringLiteral("Error en el script del informe (%1): %2").arg(what, ErrorText(state_)));
}

void TLuaScript::ThrowSpent(const QString& what) const
{
    throw EReportError(QStringLiteral("%1 (%2)").arg(budget_->Message(), what));
}

void TLuaScript::Load(const QString& source)
{
    const QByteArray bytes = source.toUtf8();
    const StackScope scope(state_);
    if (budget_->Spent())
        ThrowSpent(QStringLiteral("bloque principal"));
    if (luaL_loadbufferx(state_, bytes.constData(), static_cast<std::size_t>(bytes.size()), "=script", "t") != LUA_OK) {
        if (budget_->Spent())
            ThrowSpent(QStringLiteral("bloque principal"));
        throw EReportError(QStringLiteral("Error en el script del informe: %1").arg(ErrorText(state_)));
    }
    Protected(0, 0, QStringLiteral("bloque principal"));
}

int TLuaScript::GlobalType(const QString& name, const QString& what) const
{
    const QByteArray key = name.toUtf8();
    Bytes bytes = BytesOf(key);
    lua_pushcfunction(state_, ReadGlobal);
    lua_pushlightuserdata(state_, &bytes);
    Protected(1, 1, what);
    return lua_type(state_, -1);
}

bool TLuaScript::HasProcedure(const QString& name) const
{
    const StackScope scope(state_);
    return GlobalType(name, name) == LUA_TFUNCTION;
}

void TLuaScript::Call(const QString& procedure, const QString& sender)
{
    if (!HasProcedure(procedure))
        throw EReportError(QStringLiteral("No existe el procedimiento '%1' en el script del informe").arg(procedure));
    const QByteArray name = procedure.toUtf8();
    const QByteArray who = sender.toUtf8();
    Invocation invocation{BytesOf(name), BytesOf(who)};
    const StackScope scope(state_);
    lua_pushcfunction(state_, Invoke);
    lua_pushlightuserdata(state_, &invocation);
    Protected(1, 0, procedure);
}

bool TLuaScript::Global(const QString& name, rtl::Variant& value) const
{
    const StackScope scope(state_);
    // Only plain values are script variables: the script's functions and the
    // libraries' tables do not hide report variables of the same name.
    const int type = GlobalType(name, QStringLiteral("variable %1").arg(name));
    if (type != LUA_TSTRING && type != LUA_TNUMBER && type != LUA_TBOOLEAN)
        return false;
    if (!budget_->Hand(HeldSize(state_, -1)))
        ThrowSpent(QStringLiteral("variable %1").arg(name));
    value = ToVariant(state_, -1);
    return true;
}

void TLuaScript::HandText(const QString& text) const
{
    if (!budget_->Hand(2 * static_cast<std::size_t>(text.size())))
        ThrowSpent(QStringLiteral("texto del informe"));
}

} // namespace report
