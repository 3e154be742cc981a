#include "WorkerThreads.h"

#include <QDir>
#include <QThread>
#include <QThreadPool>

#include <chrono>

namespace testsupport {

namespace {

qsizetype ThreadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

void EndWorkerThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    // Threads that live as long as the process (a watchdog ended in static destruction)
    // stay; the wait is over once the count has held still for a while. Bounded so that
    // a thread that keeps coming and going costs a delay, not a hung run.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    qsizetype count = ThreadCount();
    Clock::time_point stillSince = Clock::now();
    while (count > 1 && Clock::now() - stillSince < std::chrono::milliseconds(200) && Clock::now() < deadline) {
        QThread::msleep(1);
        if (const qsizetype now = ThreadCount(); now != count) {
            count = now;
            stillSince = Clock::now();
        }
    }
}

} // namespace testsupport
