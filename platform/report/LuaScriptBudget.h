#pragma once
// What one report run's script may spend: Lua instructions (and the work of the
// library functions, counted in the same unit), time inside the script and memory
// (the Lua heap plus every text the script hands to the report). Once a limit is
// passed the budget stays spent: every later instruction, allocation or call fails,
// so no protected call, metamethod or second procedure can go on with the run.

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>

struct lua_State;
struct lua_Debug;

namespace report {

struct TScriptLimits {
    std::int64_t instructions = 20'000'000;
    int timeMs = 5'000;
    std::size_t memory = 64u * 1024u * 1024u;
};

enum class TBudgetCause { None, Instructions, Time, Memory };

class TScriptBudget {
public:
    explicit TScriptBudget(const TScriptLimits& limits) : limits_(limits) {}
    ~TScriptBudget();
    TScriptBudget(const TScriptBudget&) = delete;
    TScriptBudget& operator=(const TScriptBudget&) = delete;

    // The state's allocator; `ud` is the budget.
    static void* Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    // The budget of a state made with Allocate and Attach.
    static TScriptBudget& Of(lua_State* L);
    // Counts the state's instructions, and starts the watchdog that ends a script
    // stuck in one long instruction (a comparison of huge texts) once its time is up.
    void Attach(lua_State* L);

    // Time counts between Enter and Leave; they nest (the report's functions call
    // back into the script).
    void Enter();
    void Leave();

    // Charges work or handed-over bytes; false once the budget is spent.
    bool Spend(std::int64_t instructions);
    bool Hand(std::size_t bytes);

    bool Spent() const { return cause_ != TBudgetCause::None; }
    // The Spanish message that names what ran out.
    QString Message() const;

    // Raises the spent budget's error in the state. Only plain storage may be alive
    // in the caller's frames: the error unwinds with longjmp.
    static int Raise(lua_State* L);

private:
    class Watchdog;
    using Clock = std::chrono::steady_clock;

    static void CountHook(lua_State* L, lua_Debug*);
    void SetHookStep(int step);
    // The watchdog's part, under its lock: when to look at this budget next, and the
    // look itself (true when the watch is over).
    Clock::time_point NextLook() const;
    bool Look(Clock::time_point now);
    bool Check();
    bool TimeOver() const;

    TScriptLimits limits_;
    TBudgetCause cause_ = TBudgetCause::None;
    std::int64_t instructions_ = 0;
    std::size_t heap_ = 0;   // held by the Lua state
    std::size_t handed_ = 0; // handed to the report during the run
    qint64 elapsedMs_ = 0;   // in the script before the current entry
    int depth_ = 0;
    unsigned allocations_ = 0;
    QElapsedTimer timer_;
    lua_State* state_ = nullptr;

    // Shared with the watchdog, under its lock.
    int hookStep_ = 0;
    std::uint64_t hooks_ = 0; // calls of the hook so far
    Clock::time_point deadline_{};
    Clock::time_point graceEnd_{};
    std::uint64_t hooksAtDeadline_ = 0;
};

} // namespace report
