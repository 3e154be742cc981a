/*
 * Gives the script's string, table and utf8 functions a price in budget instructions, because one
 * call into C can do a great deal of work that counts as hardly any Lua instructions.
 * InstallMeteredLibraries swaps the library entries: those listed in kMetered get a wrapper that
 * works out a cost from the arguments, charges it and then calls the original. The four pattern
 * functions are replaced by a matcher of their own, which charges while it runs, since the cost of
 * backtracking can't be told from the arguments. Both ways end in Charge, which raises a Lua error
 * once the budget is spent.
 */
#include "platform/report/LuaScriptStrings.h"

#include "platform/report/LuaScriptBudget.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace report {

// Everything here runs inside Lua calls and may be unwound by a Lua error (longjmp):
// only plain storage lives in these frames.

namespace {

// ---- charging

// A library call's work in instructions: copying this many bytes costs about one.
constexpr std::int64_t kBytesPerInstruction = 64;
// The matcher charges its steps in batches.
constexpr std::int64_t kStepsPerCharge = 1024;

// Spend also looks at the clock, so a long loop in C that charges now and then is stopped by the
// time limit as well as by the instruction limit. Raise ends in lua_error and does not come back:
// code after a Charge runs only while the budget lasts.
void Charge(lua_State* L, std::int64_t instructions)
{
    if (!TScriptBudget::Of(L).Spend(instructions))
        TScriptBudget::Raise(L);
}

// Saturating, for counts taken from the script's arguments.
std::int64_t Times(std::int64_t a, std::int64_t b)
{
    // The builtin reports overflow instead of wrapping, so a huge product becomes INT64_MAX and
    // cannot turn into a small or negative charge.
    std::int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
}

// Rounds down: 63 bytes cost 0 and 640 cost 10. Callers add 1 so that a call on short texts still
// costs something.
std::int64_t BytesCost(std::size_t bytes) { return static_cast<std::int64_t>(bytes / kBytesPerInstruction); }

// ---- the matcher

constexpr int kMaxCaptures = 32;
constexpr int kMaxMatchDepth = 200;
// Both marks are negative, so they cannot be taken for a capture's real length, which is 0 or
// more.
constexpr std::ptrdiff_t kUnfinished = -1;
constexpr std::ptrdiff_t kPosition = -2;
constexpr char kEscape = '%';
// A pattern with none of these characters means just itself, so find can search for it as plain
// text. A lone ']' is an ordinary character and is not listed.
constexpr const char* kSpecials = "^$*+?.([%-";

// Plain pointers into Lua strings, owned by nobody here: the strings must stay reachable from Lua
// while the state is in use. `level` counts the captures begun so far, open or closed, and `depth`
// the nested Match calls still allowed.
struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* patternEnd;
    lua_State* L;
    int depth;
    int level;
    std::int64_t steps;
    struct {
        const char* init;
        std::ptrdiff_t len;
    } capture[kMaxCaptures];
};

// Leaves level and depth unset, so Restart has to run before the first Match.
void Prepare(MatchState& ms, lua_State* L, const char* s, std::size_t ls, const char* p, std::size_t lp)
{
    ms.L = L;
    ms.srcInit = s;
    ms.srcEnd = s + ls;
    ms.patternEnd = p + lp;
    ms.steps = 0;
}

// Runs before each attempt at a new start position. It leaves `steps` alone, so that many short
// attempts still add up to a charge.
void Restart(MatchState& ms)
{
    ms.level = 0;
    ms.depth = kMaxMatchDepth;
}

void Step(MatchState& ms)
{
    // The 1024th step charges the whole batch, which keeps the budget's bookkeeping out of the
    // matcher's innermost loops.
    if (++ms.steps == kStepsPerCharge) {
        ms.steps = 0;
        Charge(ms.L, kStepsPerCharge);
    }
}

// A plain char may be negative, which the ctype functions do not accept and which would upset the
// order of bytes in a range such as [a-z].
unsigned char U(char c) { return static_cast<unsigned char>(c); }

int CaptureIndex(MatchState& ms, int l)
{
    // Takes the digit as a character: '1' becomes index 0. '0' becomes -1 and is refused, as is a
    // capture not begun or still open, whose length is not known yet.
    l -= '1';
    if (l < 0 || l >= ms.level || ms.capture[l].len == kUnfinished)
        return luaL_error(ms.L, "invalid capture index %%%d", l + 1);
    return l;
}

int CaptureToClose(MatchState& ms)
{
    // Searches from the newest capture down, so a ')' closes the innermost open one: in "(a(b)c)"
    // the first ')' closes capture 1, the second capture 0.
    for (int level = ms.level - 1; level >= 0; --level)
        if (ms.capture[level].len == kUnfinished)
            return level;
    return luaL_error(ms.L, "invalid pattern capture");
}

// Returns the position after one single-character item, where a repetition sign may stand: 1
// further for "a", 2 for "%a", and past the ']' for a set.
const char* ClassEnd(MatchState& ms, const char* p)
{
    if (*p++ == kEscape) {
        if (p == ms.patternEnd)
            luaL_error(ms.L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (p[-1] == '[') {
        if (*p == '^')
            ++p;
        // The test for ']' comes after one character has been consumed, so a ']' straight after
        // "[" or "[^" belongs to the set: "[]a]" holds ']' and 'a'.
        do {
            if (p == ms.patternEnd)
                luaL_error(ms.L, "malformed pattern (missing ']')");
            if (*(p++) == kEscape && p < ms.patternEnd)
                ++p;
        } while (*p != ']');
        return p + 1;
    }
    return p;
}

bool InClass(int c, int cl)
{
    bool result = false;
    switch (std::tolower(cl)) {
    case 'a': result = std::isalpha(c); break;
    case 'c': result = std::iscntrl(c); break;
    case 'd': result = std::isdigit(c); break;
    case 'g': result = std::isgraph(c); break;
    case 'l': result = std::islower(c); break;
    case 'p': result = std::ispunct(c); break;
    case 's': result = std::isspace(c); break;
    case 'u': result = std::isupper(c); break;
    case 'w': result = std::isalnum(c); break;
    case 'x': result = std::isxdigit(c); break;
    case 'z': result = c == 0; break; // an old spelling the library still reads
    // A character that names no class stands for itself, which is how "%." matches only a dot.
    default: return cl == c;
    }
    // An upper-case letter means the complement: %D accepts whatever %d rejects.
    return std::isupper(cl) ? !result : result;
}

// `p` at the '[', `ec` at the closing ']'.
bool InBracket(int c, const char* p, const char* ec)
{
    bool wanted = true;
    if (*(p + 1) == '^') {
        wanted = false;
        ++p;
    }
    // A '-' makes a range only with a character on both sides before `ec`. In "[a-]" the '-' is
    // the last member, so p + 2 equals `ec` and both 'a' and '-' count as themselves.
    while (++p < ec) {
        if (*p == kEscape) {
            ++p;
            if (InClass(c, U(*p)))
                return wanted;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (U(*(p - 2)) <= c && c <= U(*p))
                return wanted;
        } else if (U(*p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

bool SingleMatch(const MatchState& ms, const char* s, const char* p, const char* ep)
{
    // Nothing matches at the end of the source, not even '.', and this is what ends the loops in
    // MaxExpand and MinExpand.
    if (s >= ms.srcEnd)
        return false;
    const int c = U(*s);
    switch (*p) {
    case '.': return true;
    case kEscape: return InClass(c, U(*(p + 1)));
    case '[': return InBracket(c, p, ep - 1);
    default: return U(*p) == c;
    }
}

const char* Match(MatchState& ms, const char* s, const char* p);

// `p` stands at the two delimiters after "%b". For "%b()" on "(a(b))" the count goes 1, 2, 1, 0
// and the result points just past the last ')'.
const char* Balance(MatchState& ms, const char* s, const char* p)
{
    if (p >= ms.patternEnd - 1)
        luaL_error(ms.L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms.srcEnd || *s != *p)
        return nullptr;
    const char open = *p, close = *(p + 1);
    int count = 1;
    while (++s < ms.srcEnd) {
        Step(ms);
        // The closing delimiter is tested first, so when both delimiters are the same character
        // the next one ends the match instead of nesting.
        if (*s == close) {
            if (--count == 0)
                return s + 1;
        } else if (*s == open) {
            ++count;
        }
    }
    return nullptr;
}

const char* MaxExpand(MatchState& ms, const char* s, const char* p, const char* ep)
{
    // Takes as many characters as it can, then gives them back one at a time until the rest of the
    // pattern fits. For "a*ab" on "aaab" it takes 3, fails on the rest, and succeeds with 2.
    std::ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        Step(ms);
        ++i;
    }
    for (; i >= 0; --i)
        if (const char* result = Match(ms, s + i, ep + 1))
            return result;
    return nullptr;
}

const char* MinExpand(MatchState& ms, const char* s, const char* p, const char* ep)
{
    // Tries the rest of the pattern first and takes one more character only when that fails, which
    // gives the shortest match. Each Match charges a step, so the loop needs no Step of its own.
    for (;;) {
        if (const char* result = Match(ms, s, ep + 1))
            return result;
        if (!SingleMatch(ms, s, p, ep))
            return nullptr;
        ++s;
    }
}

const char* StartCapture(MatchState& ms, const char* s, const char* p, std::ptrdiff_t what)
{
    if (ms.level >= kMaxCaptures)
        luaL_error(ms.L, "too many captures");
    // The capture is recorded before the rest of the pattern is matched, because that rest may
    // close it or refer to it. If the rest fails, the level is taken back so that another
    // alternative starts from the captures as they were.
    ms.capture[ms.level].init = s;
    ms.capture[ms.level].len = what;
    ++ms.level;
    const char* result = Match(ms, s, p);
    if (!result)
        --ms.level;
    return result;
}

const char* EndCapture(MatchState& ms, const char* s, const char* p)
{
    const int l = CaptureToClose(ms);
    ms.capture[l].len = s - ms.capture[l].init;
    const char* result = Match(ms, s, p);
    // Reopens the capture when the rest fails, so that backtracking can close it at a different
    // place.
    if (!result)
        ms.capture[l].len = kUnfinished;
    return result;
}

const char* MatchCapture(MatchState& ms, const char* s, int l)
{
    l = CaptureIndex(ms, l);
    const std::size_t len = static_cast<std::size_t>(ms.capture[l].len);
    // A position capture holds -2, which becomes a huge unsigned length here, so a reference back
    // to one never matches.
    if (static_cast<std::size_t>(ms.srcEnd - s) >= len && std::memcmp(ms.capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

// One pattern item after another; returns where the match ends, or null.
const char* MatchItems(MatchState& ms, const char* s, const char* p)
{
    // Plain items advance `s` and `p` inside this loop. Only captures and repetitions call Match
    // again, so a long pattern without them uses a single level of depth.
    for (;;) {
        Step(ms);
        if (p == ms.patternEnd)
            return s;
        switch (*p) {
        case '(': return *(p + 1) == ')' ? StartCapture(ms, s, p + 2, kPosition) : StartCapture(ms, s, p + 1, kUnfinished);
        case ')': return EndCapture(ms, s, p + 1);
        case '$':
            // '$' is an anchor only as the pattern's last character; elsewhere it falls through
            // and matches itself.
            if (p + 1 == ms.patternEnd)
                return s == ms.srcEnd ? s : nullptr;
            break;
        case kEscape:
            switch (*(p + 1)) {
            case 'b':
                s = Balance(ms, s, p + 2);
                if (!s)
                    return nullptr;
                p += 4;
                continue;
            case 'f': {
                p += 2;
                if (*p != '[')
                    luaL_error(ms.L, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // The frontier needs the character before `s` outside the set and the one at `s`
                // inside it, with '\0' standing in beyond either end. So "%f[%w]" matches at the
                // start of "one": '\0' is not in %w and 'o' is.
                const char previous = s == ms.srcInit ? '\0' : *(s - 1);
                const char current = s < ms.srcEnd ? *s : '\0';
                if (InBracket(U(previous), p, ep - 1) || !InBracket(U(current), p, ep - 1))
                    return nullptr;
                p = ep;
                continue;
            }
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                s = MatchCapture(ms, s, U(*(p + 1)));
                if (!s)
                    return nullptr;
                p += 2;
                continue;
            default: break;
            }
            break;
        default: break;
        }
        // A single character class, perhaps with a repetition after it.
        const char* ep = ClassEnd(ms, p);
        if (!SingleMatch(ms, s, p, ep)) {
            // These three repetitions allow zero occurrences, so the item is skipped and matching
            // goes on after the sign. '+' needs at least one and fails.
            if (*ep == '*' || *ep == '?' || *ep == '-') {
                p = ep + 1;
                continue;
            }
            return nullptr;
        }
        switch (*ep) {
        case '?':
            // Tries with the character first; if the rest then fails, the loop goes on as if the
            // item were absent.
            if (const char* result = Match(ms, s + 1, ep + 1))
                return result;
            p = ep + 1;
            continue;
        // SingleMatch has already accepted the first character, so '+' expands from the next one.
        case '+': return MaxExpand(ms, s + 1, p, ep);
        case '*': return MaxExpand(ms, s, p, ep);
        case '-': return MinExpand(ms, s, p, ep);
        default:
            ++s;
            p = ep;
            continue;
        }
    }
}

const char* Match(MatchState& ms, const char* s, const char* p)
{
    // Bounds the C stack: 200 nested calls are allowed and the next one raises an error. An error
    // skips the increment below, which does no harm because Restart sets the depth anew.
    if (ms.depth-- == 0)
        luaL_error(ms.L, "pattern too complex");
    const char* result = MatchItems(ms, s, p);
    ++ms.depth;
    return result;
}

// ---- captures

// The capture's length, or kPosition after pushing its position.
std::ptrdiff_t Capture(MatchState& ms, int i, const char* s, const char* e, const char** capture)
{
    // With no captures in the pattern, index 0 stands for the whole match, so "%1" in a
    // replacement then gives the same text as "%0". Higher indexes are errors.
    if (i >= ms.level) {
        if (i != 0)
            luaL_error(ms.L, "invalid capture index %%%d", i + 1);
        *capture = s;
        return e - s;
    }
    const std::ptrdiff_t len = ms.capture[i].len;
    *capture = ms.capture[i].init;
    // Reached when the pattern ended with a '(' still open, as "(a" does.
    if (len == kUnfinished)
        luaL_error(ms.L, "unfinished capture");
    else if (len == kPosition)
        lua_pushinteger(ms.L, (ms.capture[i].init - ms.srcInit) + 1);
    return len;
}

// Leaves exactly one value on the stack: for a position capture, Capture has already pushed it.
void PushCapture(MatchState& ms, int i, const char* s, const char* e)
{
    const char* capture = nullptr;
    const std::ptrdiff_t len = Capture(ms, i, s, e, &capture);
    if (len != kPosition)
        lua_pushlstring(ms.L, capture, static_cast<std::size_t>(len));
}

int PushCaptures(MatchState& ms, const char* s, const char* e)
{
    // Without captures the whole match is the single result. find passes a null `s`, since it
    // already answers the positions and adds only explicit captures.
    const int count = (ms.level == 0 && s) ? 1 : ms.level;
    luaL_checkstack(ms.L, count, "too many captures");
    for (int i = 0; i < count; ++i)
        PushCapture(ms, i, s, e);
    return count;
}

// ---- find, match, gmatch, gsub

std::size_t StartOf(lua_Integer position, std::size_t length)
{
    if (position > 0)
        return static_cast<std::size_t>(position);
    // Positions count from 1, and negative ones from the end: with length 5, -1 gives 5 and -5
    // gives 1. Zero, or anything before the start, gives 1. The result may lie past the end, which
    // callers must check.
    if (position == 0 || position < -static_cast<lua_Integer>(length))
        return 1;
    return length + static_cast<std::size_t>(position) + 1;
}

bool NoSpecials(const char* p, std::size_t length)
{
    // strpbrk stops at a zero byte, and Lua strings may contain some, so each zero-terminated
    // stretch is looked at in turn. For "a\0b" they start at 0 and 2; then `upto` is 4, past the
    // length 3.
    std::size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, kSpecials))
            return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= length);
    return true;
}

// A plain search: every candidate position costs a comparison of the needle.
const char* Find(lua_State* L, const char* s, std::size_t ls, const char* needle, std::size_t ln)
{
    if (ln == 0)
        return s;
    if (ln > ls)
        return nullptr;
    const std::int64_t perCandidate = 1 + BytesCost(ln);
    // One past the last place where the needle still fits: 5 bytes and a needle of 2 leave the
    // starts 0 to 3.
    const char* end = s + ls - ln + 1;
    for (const char* at = s; at < end;) {
        const void* found = std::memchr(at, *needle, static_cast<std::size_t>(end - at));
        if (!found)
            return nullptr;
        const char* candidate = static_cast<const char*>(found);
        Charge(L, perCandidate);
        if (std::memcmp(candidate + 1, needle + 1, ln - 1) == 0)
            return candidate;
        at = candidate + 1;
    }
    return nullptr;
}

int FindOrMatch(lua_State* L, bool find)
{
    std::size_t ls = 0, lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const std::size_t init = StartOf(luaL_optinteger(L, 3, 1), ls) - 1;
    Charge(L, 1);
    // A start equal to the length is still valid, since an empty pattern matches at the very end.
    if (init > ls) {
        lua_pushnil(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        if (const char* at = Find(L, s + init, ls - init, p, lp)) {
            // The answer is inclusive and counts from 1: "ll" in "hello" is at offset 2, so 3 and
            // 4 are pushed.
            lua_pushinteger(L, (at - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>((at - s) + static_cast<std::ptrdiff_t>(lp)));
            return 2;
        }
    } else {
        MatchState ms;
        const char* from = s + init;
        const bool anchor = *p == '^';
        if (anchor) {
            ++p;
            --lp;
        }
        Prepare(ms, L, s, ls, p, lp);
        do {
            Restart(ms);
            if (const char* end = Match(ms, from, p)) {
                if (find) {
                    lua_pushinteger(L, (from - s) + 1);
                    lua_pushinteger(L, end - s);
                    return PushCaptures(ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(ms, from, end);
            }
        } while (from++ < ms.srcEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int StrFind(lua_State* L) { return FindOrMatch(L, true); }
int StrMatch(lua_State* L) { return FindOrMatch(L, false); }

struct GMatchState {
    const char* src;
    const char* p;
    const char* lastMatch;
    MatchState ms;
};

int GMatchNext(lua_State* L)
{
    auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // The matcher charges and raises through ms.L, so it has to be the state of this call, not the
    // one kept from gmatch.
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; ++src) {
        Restart(gm->ms);
        const char* end = Match(gm->ms, src, gm->p);
        // An empty match where the last one ended is passed over. For "%a*" on "ab" the first
        // match ends at 2, the empty one found there is skipped, and the iteration ends.
        if (end && end != gm->lastMatch) {
            gm->src = gm->lastMatch = end;
            return PushCaptures(gm->ms, src, end);
        }
    }
    return 0;
}

int StrGMatch(lua_State* L)
{
    std::size_t ls = 0, lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    std::size_t init = StartOf(luaL_optinteger(L, 3, 1), ls) - 1;
    // Source, pattern and the state become the closure's three upvalues in this order. The first
    // two are never read, but they keep alive the strings that the state points into.
    lua_settop(L, 2);
    auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
    if (init > ls)
        init = ls + 1;
    Prepare(gm->ms, L, s, ls, p, lp);
    gm->src = s + init;
    // A leading '^' is not stripped here as in find, match and gsub, so it matches a literal '^'.
    gm->p = p;
    gm->lastMatch = nullptr;
    lua_pushcclosure(L, GMatchNext, 3);
    return 1;
}

void AddReplacementText(MatchState& ms, luaL_Buffer& b, const char* s, const char* e)
{
    lua_State* L = ms.L;
    std::size_t l = 0;
    // A number given as replacement is turned into its text in place, at index 3.
    const char* text = lua_tolstring(L, 3, &l);
    const char* p = nullptr;
    while ((p = static_cast<const char*>(std::memchr(text, kEscape, l))) != nullptr) {
        luaL_addlstring(&b, text, static_cast<std::size_t>(p - text));
        ++p;
        // After a '%' at the end of the text this reads the terminating zero, which ends in the
        // error below.
        if (*p == kEscape) {
            luaL_addchar(&b, *p);
        } else if (*p == '0') {
            luaL_addlstring(&b, s, static_cast<std::size_t>(e - s));
        } else if (std::isdigit(U(*p))) {
            const char* capture = nullptr;
            const std::ptrdiff_t len = Capture(ms, *p - '1', s, e, &capture);
            if (len == kPosition)
                luaL_addvalue(&b);
            else
                luaL_addlstring(&b, capture, static_cast<std::size_t>(len));
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
        }
        l -= static_cast<std::size_t>(p + 1 - text);
        text = p + 1;
    }
    luaL_addlstring(&b, text, l);
}

// True when the match was replaced.
bool AddReplacement(MatchState& ms, luaL_Buffer& b, const char* s, const char* e, int kind)
{
    lua_State* L = ms.L;
    switch (kind) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        PushCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default: AddReplacementText(ms, b, s, e); return true;
    }
    // nil or false from the function or table keeps the matched text. Returning false lets gsub
    // know that this match altered nothing.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(&b, s, static_cast<std::size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(&b);
    return true;
}

int StrGSub(lua_State* L)
{
    std::size_t ls = 0, lp = 0;
    const char* src = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    const int kind = lua_type(L, 3);
    // The default is the most matches possible, one before each character and one at the end: an
    // empty pattern replaced by "-" in "ab" gives "-a-b-" with 3 matches.
    const lua_Integer maxCount = luaL_optinteger(L, 4, static_cast<lua_Integer>(ls) + 1);
    const bool anchor = *p == '^';
    lua_Integer count = 0;
    bool changed = false;
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                     "string/function/table");
    MatchState ms;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (anchor) {
        ++p;
        --lp;
    }
    Prepare(ms, L, src, ls, p, lp);
    while (count < maxCount) {
        Restart(ms);
        const char* e = Match(ms, src, p);
        if (e && e != lastMatch) {
            ++count;
            changed = AddReplacement(ms, b, src, e, kind) || changed;
            // After an empty match `src` has not moved, so the next round finds the same end,
            // copies one character and goes on from there.
            src = lastMatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor)
            break;
    }
    if (!changed) {
        // With nothing replaced, the original string is returned instead of an equal copy from the
        // buffer.
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, static_cast<std::size_t>(ms.srcEnd - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, count);
    return 2;
}

// ---- the library's own functions, charged before they run

std::int64_t StringBytes(lua_State* L)
{
    std::size_t bytes = 0;
    for (int i = 1, n = lua_gettop(L); i <= n; ++i)
        if (lua_type(L, i) == LUA_TSTRING)
            bytes += lua_rawlen(L, i);
    return BytesCost(bytes);
}

std::int64_t Integer(lua_State* L, int index, std::int64_t fallback)
{
    int isNumber = 0;
    const lua_Integer value = lua_tointegerx(L, index, &isNumber);
    // An absent argument gets the fallback. One of a wrong type gets it too, and the library
    // function then raises its own error for it.
    return isNumber ? value : fallback;
}

std::int64_t Span(std::int64_t from, std::int64_t to)
{
    std::int64_t r = 0;
    if (to < from)
        return 0;
    // Counts both ends: 1 to 3 gives 3. A difference too large for the type gives INT64_MAX.
    return __builtin_sub_overflow(to, from, &r) || r == INT64_MAX ? INT64_MAX : r + 1;
}

std::int64_t TableLength(lua_State* L, int index)
{
    // The raw length runs no __len metamethod, so working out a cost never calls into the script.
    return lua_type(L, index) == LUA_TTABLE ? static_cast<std::int64_t>(lua_rawlen(L, index)) : 0;
}

// rep(s, n [, sep]): n pieces, empty ones included, each a copy of a few bytes more.
std::int64_t RepCost(lua_State* L)
{
    constexpr std::int64_t kPieceOverhead = 8;
    const std::int64_t n = Integer(L, 2, 0);
    if (n <= 0)
        return 1;
    const std::size_t piece =
        (lua_type(L, 1) == LUA_TSTRING ? lua_rawlen(L, 1) : 0) + (lua_type(L, 3) == LUA_TSTRING ? lua_rawlen(L, 3) : 0);
    // rep("ab", 1000, ",") has pieces of 3 bytes, so 1000 * (3 + 8) / 64 gives 171, and the charge
    // is 172.
    return 1 + Times(n, static_cast<std::int64_t>(piece) + kPieceOverhead) / kBytesPerInstruction;
}

std::int64_t FormatCost(lua_State* L) { return 1 + lua_gettop(L) + StringBytes(L); }

// concat(t, sep, i, j) and unpack(t, i, j): one step per element of the range.
std::int64_t ConcatCost(lua_State* L)
{
    return 1 + Span(Integer(L, 3, 1), Integer(L, 4, TableLength(L, 1))) + StringBytes(L);
}

std::int64_t UnpackCost(lua_State* L) { return 1 + Span(Integer(L, 2, 1), Integer(L, 3, TableLength(L, 1))); }

// move(a1, f, e, t [, a2])
std::int64_t MoveCost(lua_State* L) { return 1 + Span(Integer(L, 2, 1), Integer(L, 3, 0)); }

std::int64_t SortCost(lua_State* L)
{
    const std::int64_t n = TableLength(L, 1);
    // Follows the usual n log n of a sort: 1000 elements give 1 + 1000 * (9 + 1) = 10001. The + 1
    // inside the logarithm keeps it defined for an empty table.
    return 1 + Times(n, static_cast<std::int64_t>(std::log2(static_cast<double>(n) + 1)) + 1);
}

// insert and remove may shift the elements behind the position, so the whole length is charged,
// whichever position is given.
std::int64_t ShiftCost(lua_State* L) { return 1 + TableLength(L, 1); }

std::int64_t PlainCost(lua_State* L) { return 1 + StringBytes(L); }

using CostRule = std::int64_t (*)(lua_State*);

struct MeteredFunction {
    const char* library;
    const char* name;
    CostRule cost;
};

// Metered finds its rule by the index in this array. Each name must exist in a library that is
// opened before InstallMeteredLibraries runs, since the wrapper calls what it finds there.
const MeteredFunction kMetered[] = {
    {"string", "rep", RepCost},      {"string", "format", FormatCost}, {"string", "upper", PlainCost},
    {"string", "lower", PlainCost},  {"string", "reverse", PlainCost}, {"string", "byte", PlainCost},
    {"string", "char", FormatCost},  {"string", "sub", PlainCost},     {"string", "pack", FormatCost},
    {"string", "unpack", PlainCost}, {"table", "concat", ConcatCost},  {"table", "unpack", UnpackCost},
    {"table", "move", MoveCost},     {"table", "sort", SortCost},      {"table", "insert", ShiftCost},
    {"table", "remove", ShiftCost},  {"utf8", "char", FormatCost},     {"utf8", "len", PlainCost},
    {"utf8", "offset", PlainCost},   {"utf8", "codepoint", PlainCost},
};

// Upvalue 1 the library's function, upvalue 2 the index of its cost rule.
int Metered(lua_State* L)
{
    const auto rule = static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(2)));
    // Charged before the call, because the library function does its work in one go and could not
    // be stopped halfway.
    Charge(L, kMetered[rule].cost(L));
    lua_pushvalue(L, lua_upvalueindex(1));
    // Moves the function below its arguments, as lua_call expects. Afterwards only the results are
    // left, so the top of the stack is their count.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

const luaL_Reg kPatternFunctions[] = {
    {"find", StrFind},
    {"match", StrMatch},
    {"gmatch", StrGMatch},
    {"gsub", StrGSub},
};

} // namespace

// Needs the libraries already opened and must run once per state: a second run would wrap the
// wrappers and charge twice. It allocates and may raise, so it belongs inside a protected call.
void InstallMeteredLibraries(lua_State* L)
{
    for (std::size_t i = 0; i < std::size(kMetered); ++i) {
        lua_getglobal(L, kMetered[i].library);
        lua_getfield(L, -1, kMetered[i].name);
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_pushcclosure(L, Metered, 2);
        lua_setfield(L, -2, kMetered[i].name);
        lua_pop(L, 1);
    }
    // Methods on strings, such as s:find(p), look up this same table, so they reach the replaced
    // functions as well.
    lua_getglobal(L, "string");
    for (const luaL_Reg& function : kPatternFunctions) {
        lua_pushcfunction(L, function.func);
        lua_setfield(L, -2, function.name);
    }
    lua_pop(L, 1);
}

} // namespace report
