#pragma once
// The leak check at exit stops every thread of the process to read its stack; a thread
// that Qt has let go but that the system has not finished tearing down while it does so
// makes the check itself fail. Tests end with no thread on its way out.

namespace testsupport {

// Ends the threads of the global thread pool and waits, a bounded time, until the
// threads that are ending have gone: Qt's threads are detached, so a finished QThread
// may still be running its last instructions.
void EndWorkerThreads();

} // namespace testsupport
