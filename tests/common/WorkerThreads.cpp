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
    // Bounded so that a thread that never ends costs a delay, not a hung run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ThreadCount() > 1 && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(1);
}

} // namespace testsupport
