#pragma once
// The application-server object a connection hands out: named providers that fetch
// and apply, and methods called late-bound by name.

#include "platform/remote/DataPacket.h"

#include <QString>
#include <memory>
#include <vector>

namespace remote {

// One argument of a late-bound call. By value: `value` is read. By reference:
// `ref` points at the caller's variant, which the server may rewrite.
struct CallArg {
    rtl::Variant value;
    rtl::Variant* ref = nullptr;

    static CallArg ByValue(rtl::Variant v) { return CallArg{std::move(v), nullptr}; }
    static CallArg ByRef(rtl::Variant& v) { return CallArg{{}, &v}; }
    const rtl::Variant& Get() const { return ref ? *ref : value; }
};

class IAppServer {
public:
    virtual ~IAppServer() = default;

    // Rows of `provider` for the client's command text (empty: the provider's own
    // statement) and parameters. Raises rtl::EDatabaseError on any failure.
    virtual DataPacket Fetch(const QString& provider, const QString& commandText, const ParamList& params) = 0;

    // Writes every row of `delta` in one transaction; any refused row rolls all
    // back. Answers the refused rows (empty: all written).
    virtual std::vector<ApplyError> Apply(const QString& provider, const Delta& delta) = 0;

    // A server method by name. Raises rtl::Exception when the method is unknown
    // or fails.
    virtual rtl::Variant Invoke(const QString& method, std::vector<CallArg>& args) = 0;
};

using AppServerPtr = std::shared_ptr<IAppServer>;

} // namespace remote
