#pragma once
// How a process offers the module's application server: under its class identifier
// and program identifier in the process-wide server registry.

#include "suite/appserver/StorageSettings.h"

#include <functional>

namespace appserver {

inline constexpr const char* kServerClassId = "{11836887-8716-4424-B9A1-2B56E19E077F}";
inline constexpr const char* kServerProgId = "ZNmVolpa.ZNmVolpaDmr";

// Registers the server. `settings` is asked each time a connection creates a server
// object (the host reads its login globals there), so a new login takes effect on
// the next connection. Registering again replaces the earlier registration.
void RegisterServer(std::function<StorageSettings()> settings);
void UnregisterServer();

// Opens the storage once, creating its tables (and the demo when asked) if missing:
// a test or a tool can then seed the file directly.
void PrepareStorage(const StorageSettings& settings);

} // namespace appserver
