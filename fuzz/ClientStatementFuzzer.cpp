// Fuzzes the check of a client's statement. The oracle is SQLite's own verdict: a text
// the check accepts must be one statement that the engine calls read-only, and running
// it on a read-only connection to the same database must never be refused for
// writing. The check may refuse more than the engine would; it may never accept less.
#include "platform/rtl/Exceptions.h"
#include "suite/appserver/ClientStatement.h"
#include "suite/appserver/Schema.h"
#include "suite/appserver/StatementGuard.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Enough virtual-machine steps to read the fixture many times over.
constexpr int kStepBudget = 200000;
constexpr int kValueLimit = 1 << 20;

[[noreturn]] void Fail(const char* why, const QString& sql)
{
    std::fprintf(stderr, "oracle: %s\n%s\n", why, sql.toUtf8().constData());
    std::abort();
}

void Exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "fixture: %s\n", error);
        std::abort();
    }
}

struct Databases {
    sqlite3* server = nullptr;   // the connection the check runs on
    sqlite3* readOnly = nullptr; // the oracle's
    appserver::GuardSlot slot;
    qint64 changes = 0;

    Databases()
    {
        char path[] = "/tmp/zv-fuzz-XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0)
            std::abort();
        close(fd);
        sqlite3_open(path, &server);
        appserver::StatementGuard::Harden(server);
        appserver::StatementGuard::Watch(server, slot);
        for (const appserver::TableSpec& t : appserver::Schema())
            Exec(server, t.CreateStatement());
        Exec(server, QStringLiteral("INSERT INTO NM_TURNO VALUES (1, 1, 'Noche'), (1, 2, 'Día'), (2, 1, 'Tarde')"));
        Exec(server, QStringLiteral("INSERT INTO GN_ERROR VALUES (1, 'uno')"));
        sqlite3_open_v2(path, &readOnly, SQLITE_OPEN_READONLY, nullptr);
        appserver::StatementGuard::Harden(readOnly);
        sqlite3_limit(readOnly, SQLITE_LIMIT_LENGTH, kValueLimit);
        sqlite3_progress_handler(
            readOnly, kStepBudget, [](void*) { return 1; }, nullptr);
        unlink(path); // both connections keep the file open
        changes = sqlite3_total_changes64(server);
    }
};

Databases& Fixture()
{
    static Databases databases;
    return databases;
}

// The check's verdict: the text it would run, or nothing when it refuses.
bool Accepted(sqlite3* db, appserver::GuardSlot& slot, const QString& text, QString& sql, int& markers)
{
    try {
        const appserver::ClientStatement statement = appserver::ClientStatement::Parse(text);
        appserver::StatementGuard guard(db, slot, {1, 1000, kValueLimit});
        markers = static_cast<int>(statement.Placeholders().size());
        guard.Check(statement.Sql(), markers);
        sql = statement.Sql();
        return true;
    } catch (const rtl::EDatabaseError&) {
        return false;
    }
}

void Oracle(sqlite3* db, const QString& sql, int markers)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* end = utf8.constData() + utf8.size();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail) != SQLITE_OK || !stmt)
        return; // the read-only connection may lack what the other has (a temp object)
    if (!sqlite3_stmt_readonly(stmt))
        Fail("accepted a statement the engine does not call read-only", sql);
    if (sqlite3_bind_parameter_count(stmt) != markers)
        Fail("accepted markers the check did not count", sql);
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next, &after);
        if (next)
            Fail("accepted a second statement", sql);
        if (after == tail)
            break;
        tail = after;
    }
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if ((rc & 0xff) == SQLITE_READONLY)
        Fail("accepted a statement that tried to write", sql);
    sqlite3_finalize(stmt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Databases& fixture = Fixture();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString sql;
    int markers = 0;
    if (Accepted(fixture.server, fixture.slot, text, sql, markers))
        Oracle(fixture.readOnly, sql, markers);
    if (sqlite3_total_changes64(fixture.server) != fixture.changes)
        Fail("the check's connection wrote", text);
    return 0;
}
