#pragma once
// One late-bound call of a server method: positional arguments by value or by
// reference. A text passed by reference travels as a variant and the server's value
// is written back into the caller's text when the call returns, as an OLE string
// passed by reference is.

#include "platform/remote/AppServer.h"

#include <QString>
#include <deque>

namespace remote {

class LateBoundCall {
public:
    explicit LateBoundCall(QString method) : method_(std::move(method)) {}

    LateBoundCall& Value(rtl::Variant value);
    LateBoundCall& Ref(rtl::Variant& variable);
    LateBoundCall& RefText(QString& variable);

    // Calls the method; the by-reference texts take the server's values only when
    // the call succeeds.
    rtl::Variant Invoke(IAppServer& server);

private:
    struct Argument {
        rtl::Variant value;              // by value, or the travelling copy of a text
        rtl::Variant* variant = nullptr; // by-reference variant
        QString* text = nullptr;         // by-reference text
    };
    QString method_;
    std::deque<Argument> arguments_; // stable addresses while the call runs
};

} // namespace remote
