#pragma once
// The before-print events of the form-based reports: the sender (the report or the
// band) and an in-out flag that says whether to go on.

#include <QObject>
#include <functional>

namespace report {

using TQRPrintEvent = std::function<void(QObject* sender, bool& print)>;

// The slot `handlerName(QObject*, bool&)` of `target`, most-derived class first, as a
// before-print handler. Raises EInvalidCast when the target publishes no such slot.
TQRPrintEvent BindPrintEvent(QObject* target, const char* handlerName);

} // namespace report
