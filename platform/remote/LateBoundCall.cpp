/*
 * Collects positional arguments through chained calls, then passes them to the server in the order
 * they were added. Variables given by reference must outlive Invoke.
 */
#include "platform/remote/LateBoundCall.h"

namespace remote {

LateBoundCall& LateBoundCall::Value(rtl::Variant value)
{
    arguments_.push_back(Argument{std::move(value), nullptr, nullptr});
    return *this;
}

LateBoundCall& LateBoundCall::Ref(rtl::Variant& variable)
{
    arguments_.push_back(Argument{{}, &variable, nullptr});
    return *this;
}

LateBoundCall& LateBoundCall::RefText(QString& variable)
{
    arguments_.push_back(Argument{rtl::Variant(variable), nullptr, &variable});
    return *this;
}

rtl::Variant LateBoundCall::Invoke(IAppServer& server)
{
    std::vector<CallArg> args;
    args.reserve(arguments_.size());
    for (Argument& a : arguments_) {
        if (a.variant)
            args.push_back(CallArg::ByRef(*a.variant));
        else if (a.text)
            args.push_back(CallArg::ByRef(a.value));
        else
            args.push_back(CallArg::ByValue(a.value));
    }
    rtl::Variant result = server.Invoke(method_, args);
    for (Argument& a : arguments_)
        if (a.text)
            *a.text = a.value.ToStringOrEmpty();
    return result;
}

} // namespace remote
