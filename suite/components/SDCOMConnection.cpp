/*
 * Passes the owner to remote::TDispatchConnection and adds no behaviour of its own.
 */
#include "suite/components/SDCOMConnection.h"

namespace components {

SDCOMConnection::SDCOMConnection(rtl::TComponent* owner) : remote::TDispatchConnection(owner) {}

SDCOMConnection::~SDCOMConnection() = default;

} // namespace components
