#include "platform/report/LuaScriptBudget.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>
#include <limits>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace report {

namespace {

// Reading the clock at every allocation would cost more than the allocation.
constexpr unsigned kAllocationsPerClockRead = 64;
// Instructions between two looks at the budget.
constexpr int kHookStep = 1000;

const char* const kRaised = "el presupuesto del script del informe se agotó";

} // namespace

void* TScriptBudget::Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto& budget = *static_cast<TScriptBudget*>(ud);
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        budget.heap_ -= old;
        return nullptr;
    }
    // Lua counts on a block that shrinks never failing.
    if (nsize > old) {
        if (budget.Spent())
            return nullptr;
        if (budget.heap_ - old + nsize + budget.handed_ > budget.limits_.memory) {
            budget.cause_ = TBudgetCause::Memory;
            return nullptr;
        }
        if (++budget.allocations_ % kAllocationsPerClockRead == 0 && budget.TimeOver()) {
            budget.cause_ = TBudgetCause::Time;
            return nullptr;
        }
    }
    void* block = std::realloc(ptr, nsize);
    if (block)
        budget.heap_ = budget.heap_ - old + nsize;
    return block;
}

// One thread for every script: it sleeps until the earliest deadline of the budgets
// being spent. Past its deadline a budget's hook finds the time spent by itself,
// unless the script is stuck in one long instruction (a comparison of huge texts)
// and no hook comes. Only then does the watchdog set the hook to the next
// instruction: Lua lets a hook be set from outside the running code (as lua.c does
// from a signal), and a script stuck in one instruction makes no calls that would
// change what lua_sethook walks.
namespace {

// How long the watchdog's thread stays once no script runs.
constexpr std::chrono::milliseconds kIdleLife(50);

} // namespace

class TScriptBudget::Watchdog {
public:
    static Watchdog& Instance()
    {
        static Watchdog watchdog;
        return watchdog;
    }

    std::mutex mutex;

    // Under the lock.
    void Watch(TScriptBudget* budget)
    {
        if (!running_)
            Start();
        watched_.push_back(budget);
        // Most entries come long before the deadline the thread sleeps towards.
        if (budget->NextLook() < sleepsUntil_)
            wake_.notify_one();
    }
    void Unwatch(TScriptBudget* budget) { std::erase(watched_, budget); }

private:
    Watchdog() = default;
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

    // Under the lock. A thread that ended on its own no longer needs the lock, so it is
    // joined here before its successor starts.
    void Start()
    {
        if (thread_.joinable())
            thread_.join();
        running_ = true;
        thread_ = std::thread([this] { Run(); });
    }

    // The thread ends once nothing has been watched for a while, so that no thread of
    // the report outlives its scripts: a process that ends right after a report has
    // no thread of ours still going away while it exits.
    void Run()
    {
        std::unique_lock lock(mutex);
        while (!stop_) {
            const Clock::time_point now = Clock::now();
            std::erase_if(watched_, [now](TScriptBudget* budget) { return budget->Look(now); });
            sleepsUntil_ = Clock::time_point::max();
            for (const TScriptBudget* budget : watched_)
                sleepsUntil_ = std::min(sleepsUntil_, budget->NextLook());
            if (sleepsUntil_ != Clock::time_point::max())
                wake_.wait_until(lock, sleepsUntil_);
            else if (!wake_.wait_for(lock, kIdleLife, [this] { return stop_ || !watched_.empty(); }))
                break;
        }
        running_ = false;
    }

    std::condition_variable wake_;
    std::vector<TScriptBudget*> watched_;
    Clock::time_point sleepsUntil_ = Clock::time_point::max();
    bool stop_ = false;
    bool running_ = false;
    std::thread thread_;
};

namespace {

// How long the watchdog waits past a deadline for a hook before it calls one.
constexpr std::chrono::milliseconds kGrace(20);

} // namespace

TScriptBudget::~TScriptBudget()
{
    if (depth_ == 0)
        return;
    const std::lock_guard lock(Watchdog::Instance().mutex);
    Watchdog::Instance().Unwatch(this);
}

TScriptBudget& TScriptBudget::Of(lua_State* L) { return **static_cast<TScriptBudget**>(lua_getextraspace(L)); }

void TScriptBudget::Attach(lua_State* L)
{
    *static_cast<TScriptBudget**>(lua_getextraspace(L)) = this;
    state_ = L;
    SetHookStep(kHookStep);
}

void TScriptBudget::SetHookStep(int step)
{
    hookStep_ = step;
    lua_sethook(state_, CountHook, LUA_MASKCOUNT, step);
}

void TScriptBudget::CountHook(lua_State* L, lua_Debug*)
{
    TScriptBudget& budget = Of(L);
    int step = 0;
    {
        const std::lock_guard lock(Watchdog::Instance().mutex);
        ++budget.hooks_;
        step = budget.hookStep_;
        // Woken early by the watchdog while time remains: back to the usual pace.
        if (step != kHookStep && !budget.TimeOver())
            budget.SetHookStep(kHookStep);
    }
    if (!budget.Spend(step))
        Raise(L);
}

TScriptBudget::Clock::time_point TScriptBudget::NextLook() const
{
    return graceEnd_ == Clock::time_point() ? deadline_ : graceEnd_;
}

bool TScriptBudget::Look(Clock::time_point now)
{
    if (now < deadline_)
        return false;
    if (graceEnd_ == Clock::time_point() || hooks_ != hooksAtDeadline_) {
        graceEnd_ = now + kGrace;
        hooksAtDeadline_ = hooks_;
        return false;
    }
    if (now < graceEnd_)
        return false;
    SetHookStep(1);
    return true;
}

void TScriptBudget::Enter()
{
    if (depth_++ > 0)
        return;
    timer_.start();
    Watchdog& watchdog = Watchdog::Instance();
    const std::lock_guard lock(watchdog.mutex);
    deadline_ = Clock::now() + std::chrono::milliseconds(std::max<qint64>(0, limits_.timeMs - elapsedMs_));
    graceEnd_ = Clock::time_point();
    watchdog.Watch(this);
}

void TScriptBudget::Leave()
{
    if (--depth_ > 0)
        return;
    elapsedMs_ += timer_.elapsed();
    Watchdog& watchdog = Watchdog::Instance();
    const std::lock_guard lock(watchdog.mutex);
    watchdog.Unwatch(this);
}

bool TScriptBudget::TimeOver() const { return depth_ > 0 && elapsedMs_ + timer_.elapsed() > limits_.timeMs; }

bool TScriptBudget::Check()
{
    if (Spent())
        return false;
    if (instructions_ > limits_.instructions)
        cause_ = TBudgetCause::Instructions;
    else if (TimeOver())
        cause_ = TBudgetCause::Time;
    return !Spent();
}

bool TScriptBudget::Spend(std::int64_t instructions)
{
    instructions_ = instructions > std::numeric_limits<std::int64_t>::max() - instructions_
                        ? std::numeric_limits<std::int64_t>::max()
                        : instructions_ + instructions;
    return Check();
}

bool TScriptBudget::Hand(std::size_t bytes)
{
    if (Spent())
        return false;
    if (bytes > limits_.memory || heap_ + handed_ + bytes > limits_.memory) {
        cause_ = TBudgetCause::Memory;
        return false;
    }
    handed_ += bytes;
    return true;
}

QString TScriptBudget::Message() const
{
    switch (cause_) {
    case TBudgetCause::Instructions:
        return QStringLiteral("El script del informe excedió el número de instrucciones permitido (%1)")
            .arg(limits_.instructions);
    case TBudgetCause::Time:
        return QStringLiteral("El script del informe excedió el tiempo permitido (%1 ms)").arg(limits_.timeMs);
    case TBudgetCause::Memory:
        return QStringLiteral("El script del informe excedió la memoria permitida (%1 bytes)").arg(limits_.memory);
    case TBudgetCause::None: break;
    }
    return {};
}

int TScriptBudget::Raise(lua_State* L)
{
    // The message is a literal: once the memory is spent even that may not be
    // allocated, and Lua raises its own memory error instead; either way the run
    // ends, and TLuaScript names the cause from the budget.
    lua_pushstring(L, kRaised);
    return lua_error(L);
}

} // namespace report
