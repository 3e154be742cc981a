/*
 * Puts a factory for the server object into the process-wide registry under the class identifier,
 * which later removes it, and can open the storage without any connection.
 */
#include "suite/appserver/Registration.h"

#include "platform/remote/ServerRegistry.h"
#include "suite/appserver/Storage.h"
#include "suite/appserver/ZNmVolpaDmr.h"

namespace appserver {

void RegisterServer(std::function<StorageSettings()> settings)
{
    remote::ServerRegistry::Instance().Register(
        QString::fromLatin1(kServerClassId), QString::fromLatin1(kServerProgId),
        [settings = std::move(settings)]() -> remote::AppServerPtr { return std::make_shared<TZNmVolpaDmr>(settings()); });
}

void UnregisterServer() { remote::ServerRegistry::Instance().Unregister(QString::fromLatin1(kServerClassId)); }

// The constructor does all the work; the local object is destroyed as soon as the function
// returns.
void PrepareStorage(const StorageSettings& settings) { Storage storage(settings); }

} // namespace appserver
