#pragma once
// The suite's connection to its application server, named by class identifier
// (ServerGUID) and program identifier (ServerName); it connects on first use.

#include "platform/remote/Connection.h"

namespace components {

class SDCOMConnection : public remote::TDispatchConnection {
    Q_OBJECT
public:
    explicit SDCOMConnection(rtl::TComponent* owner = nullptr);
    ~SDCOMConnection() override;
};

} // namespace components
