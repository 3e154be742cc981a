#pragma once
// The library functions of the report script whose work a single call can make
// long: pattern matching (find, match, gmatch, gsub), repetition, formatting and the
// table functions that walk a range. Their work is charged to the run's budget in
// instructions as it is done, so a spent budget stops them mid-way.
//
// The pattern functions are this layer's own matcher, with Lua's pattern language
// and results: the library's matcher backtracks without any way to stop it.

struct lua_State;

namespace report {

// Replaces the functions in the opened string and table libraries.
void InstallMeteredLibraries(lua_State* L);

} // namespace report
