#pragma once
// The report script: Lua 5.4 in a sandbox. The standard libraries that reach outside
// (io, os, package, debug) are not opened; dofile, loadfile, require, print,
// collectgarbage and string.dump are removed, load accepts text chunks only and
// setmetatable refuses finalizers (__gc). The script lives for one report run and the
// whole run shares one budget (LuaScriptBudget.h): once it is spent every later call
// fails with EReportError naming the cause, and pcall and xpcall pass that error on
// instead of catching it.
//
// What the script sees of the report (docs/REPORTS.md):
//   Field(dataSet, field)     the current row's value (nil for null)
//   Var(name)                 a report variable's value, answered as the report does
//   SetVar(name, value)       sets a report variable for the rest of the run
//   GetText(element)          an element's text as it stands
//   SetText(element, text)    sets an element's text (its expressions still expand)
//   Count(band), Page()       prints of a band so far, the page being filled
//   Trim(s), UpperCase(s)     the class library's trimming and upper-casing
// Global variables the script declares are the script variables that element texts
// print by name.

#include "platform/report/LuaScriptBudget.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

struct lua_State;

namespace report {

class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    virtual rtl::Variant FieldValue(const QString& dataSet, const QString& field) = 0;
    virtual rtl::Variant VariableValue(const QString& name) = 0;
    virtual void SetVariable(const QString& name, const rtl::Variant& value) = 0;
    virtual QString ElementText(const QString& element) = 0;
    virtual void SetElementText(const QString& element, const QString& text) = 0;
    virtual int BandCount(const QString& band) = 0;
    virtual int PageNumber() = 0;
};

class TLuaScript {
public:
    explicit TLuaScript(IScriptHost& host, const TScriptLimits& limits = TScriptLimits());
    ~TLuaScript();
    TLuaScript(const TLuaScript&) = delete;
    TLuaScript& operator=(const TLuaScript&) = delete;

    // Compiles the source and runs its main block. Raises EReportError.
    void Load(const QString& source);
    bool HasProcedure(const QString& name) const;
    // Runs a global function with the sender's name as its argument.
    void Call(const QString& procedure, const QString& sender);
    // A global of the script holding a text, a number or a boolean (a script
    // variable); false otherwise. A failing metamethod of the globals raises.
    bool Global(const QString& name, rtl::Variant& value) const;
    // Charges a text of the script's that the report keeps or prints to the memory
    // budget; raises once it is spent.
    void HandText(const QString& text) const;

private:
    // Calls what stands on the stack (function and arguments) protected and under the
    // budget; raises EReportError naming `what` when it fails.
    void Protected(int arguments, int results, const QString& what) const;
    [[noreturn]] void ThrowSpent(const QString& what) const;
    // Leaves the global's value on the stack and answers its type.
    int GlobalType(const QString& name, const QString& what) const;

    std::unique_ptr<TScriptBudget> budget_;
    lua_State* state_ = nullptr;
};

} // namespace report
