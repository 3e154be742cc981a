#pragma once
// The before-print events of the form-based reports: the sender (the report or the
// band) and an in-out flag that says whether to go on.

#include <QObject>
#include <functional>

namespace report {

using TQRPrintEvent = std::function<void(QObject* sender, bool& print)>;

// The before-print handler that `target`'s class, or its nearest base, publishes under
// `handlerName` (rtl::FindHandler).
TQRPrintEvent BindPrintEvent(QObject* target, const char* handlerName);

} // namespace report
