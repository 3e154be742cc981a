#pragma once
// The storage's own verdict on a statement that a client sends: SQLite prepares the
// text alone on the server's connection and says whether it is one statement, whether
// it reads only, which markers it has, and (through an authorizer that is in force only
// while a client statement is prepared and runs) what it touches. While it runs, the
// statement is also held to a time limit and to the length of one value.

#include <QDeadlineTimer>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace appserver {

struct StatementLimits {
    int seconds = 10;                      // wall time of one statement
    qsizetype rows = 100000;               // rows of one answer
    qsizetype bytes = qsizetype(64) << 20; // bytes of one answer (and of one value)
};

class StatementGuard;

// Where a connection's authorizer finds the guard in force; none while the server
// runs its own statements. Setting an authorizer makes SQLite prepare every statement
// of the connection again, so it is set once, and a guard only takes the slot.
struct GuardSlot {
    StatementGuard* active = nullptr;
};

class StatementGuard {
public:
    StatementGuard(sqlite3* db, GuardSlot& slot, const StatementLimits& limits);
    ~StatementGuard();
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

    // Raises rtl::EDatabaseError unless `sql` is exactly one statement that only
    // reads the tables of the schema, calls only functions of the allowed set and
    // has exactly `markers` positional markers and no other parameter. Answers the
    // statement as the storage prepared it, ready to run.
    std::shared_ptr<sqlite3_stmt> Check(const QString& sql, int markers);
    // The same verdict on a text that never runs as it stands (it runs wrapped in a
    // statement of the server's): the engine compiles it behind EXPLAIN, which gives
    // the verdict of the bare text without naming every column of its answer.
    void Judge(const QString& sql, int markers);

    // The error a failed run of the guarded statement reports to the user: the time
    // limit, the size limit, a refusal of the authorizer or the storage's reason, as the
    // connection holds it right after the failure.
    QString Fault() const;

    const StatementLimits& Limits() const { return limits_; }
    // Messages of the limits, also raised by the reader while it collects the answer.
    QString TooManyRows() const;
    QString TooManyBytes() const;

    // Sets up and turns off what every connection of the server has (defensive mode,
    // no extension loading, no tokenizer planting).
    static void Harden(sqlite3* db);
    // Installs the connection's authorizer, which asks the guard in `slot`.
    static void Watch(sqlite3* db, GuardSlot& slot);

private:
    static int Authorize(void* slot, int action, const char* a, const char* b, const char* db, const char* trigger);
    static int Progress(void* self);
    bool Allows(int action, const char* a, const char* b, const char* db) const;
    std::shared_ptr<sqlite3_stmt> Compile(const QByteArray& text, int markers);
    // Whether the text behind EXPLAIN passes as the one statement EXPLAIN explains.
    bool ExplainsAsItStands(const QByteArray& text, int markers);

    sqlite3* db_;
    GuardSlot& slot_;
    StatementGuard* outer_;
    StatementLimits limits_;
    QDeadlineTimer deadline_;
    int previousLength_;
    bool denied_ = false;
    bool timedOut_ = false;
};

} // namespace appserver
