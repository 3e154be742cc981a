#pragma once
// A connection to an application server named by class identifier and program
// identifier. It connects on first use and keeps the server object until closed.

#include "platform/remote/AppServer.h"
#include "platform/rtl/Component.h"

namespace remote {

class TDispatchConnection : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TDispatchConnection(rtl::TComponent* owner = nullptr);

    QString ServerGUID() const { return serverGuid_; }
    void SetServerGUID(const QString& guid);
    QString ServerName() const { return serverName_; }
    void SetServerName(const QString& name);

    bool Connected() const { return server_ != nullptr; }
    void SetConnected(bool connected);
    // The server object, connecting first when needed.
    IAppServer& AppServer();

private:
    QString serverGuid_;
    QString serverName_;
    AppServerPtr server_;
};

} // namespace remote
