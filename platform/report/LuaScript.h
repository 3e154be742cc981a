#pragma once
// The report script: Lua 5.4 in a sandbox. The standard libraries that reach outside
// (io, os, package, debug) are not opened; dofile, loadfile, require, print,
// collectgarbage and string.dump are removed and load accepts text chunks only. Every
// call runs under an instruction budget and a time limit, and the state under a
// memory limit: a script that exceeds one fails with EReportError.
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

#include "platform/rtl/Variant.h"

#include <QString>
#include <cstdint>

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
    static constexpr std::int64_t kDefaultInstructionLimit = 20'000'000;
    static constexpr int kDefaultTimeLimitMs = 5'000;
    static constexpr std::size_t kDefaultMemoryLimit = 64u * 1024u * 1024u;

    explicit TLuaScript(IScriptHost& host);
    ~TLuaScript();
    TLuaScript(const TLuaScript&) = delete;
    TLuaScript& operator=(const TLuaScript&) = delete;

    // Per call of Load or Call.
    void SetInstructionLimit(std::int64_t instructions) { instructionLimit_ = instructions; }
    void SetTimeLimitMs(int ms) { timeLimitMs_ = ms; }
    void SetMemoryLimit(std::size_t bytes) { memoryLimit_ = bytes; }

    // Compiles the source and runs its main block. Raises EReportError.
    void Load(const QString& source);
    bool HasProcedure(const QString& name) const;
    // Runs a global function with the sender's name as its argument.
    void Call(const QString& procedure, const QString& sender);
    // A global of the script holding a text, a number or a boolean (a script
    // variable); false otherwise.
    bool Global(const QString& name, rtl::Variant& value) const;

    // Used by the state's hooks and allocator.
    struct Limits;

private:
    void Run(int arguments, const QString& what);
    void OpenSandbox();

    IScriptHost& host_;
    lua_State* state_ = nullptr;
    std::int64_t instructionLimit_ = kDefaultInstructionLimit;
    int timeLimitMs_ = kDefaultTimeLimitMs;
    std::size_t memoryLimit_ = kDefaultMemoryLimit;
    Limits* limits_ = nullptr;
};

} // namespace report
