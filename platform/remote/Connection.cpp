/*
 * Holds at most one server object, made through the registry when first needed and released on
 * disconnecting or when either identifier changes.
 */
#include "platform/remote/Connection.h"

#include "platform/remote/ServerRegistry.h"

namespace remote {

TDispatchConnection::TDispatchConnection(rtl::TComponent* owner) : rtl::TComponent(owner) {}

void TDispatchConnection::SetServerGUID(const QString& guid)
{
    if (guid != serverGuid_)
        server_.reset();
    serverGuid_ = guid;
}

void TDispatchConnection::SetServerName(const QString& name)
{
    if (name != serverName_)
        server_.reset();
    serverName_ = name;
}

void TDispatchConnection::SetConnected(bool connected)
{
    if (!connected)
        server_.reset();
    else if (!server_)
        server_ = ServerRegistry::Instance().Create(serverGuid_, serverName_);
}

IAppServer& TDispatchConnection::AppServer()
{
    // If the registry raises, the exception leaves before the dereference and server_ stays empty,
    // so a later call tries again.
    SetConnected(true);
    return *server_;
}

} // namespace remote
