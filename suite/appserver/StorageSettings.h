#pragma once
// Which storage a server opens: the login's protocol and database alias, and what the
// storage allows one client.

#include "suite/appserver/StatementGuard.h"

#include <QString>
#include <utility>

namespace appserver {

struct StorageSettings {
    // The login's texts; the rest keeps its defaults unless a caller sets it.
    StorageSettings(QString protocolName = {}, QString aliasName = {}, bool demo = true)
        : protocol(std::move(protocolName)), alias(std::move(aliasName)), seedDemo(demo)
    {}

    QString protocol;            // "sqlite" (also when empty); any other is refused
    QString alias;               // for SQLite: the database file, created on first use
    bool seedDemo = true;        // a new database gets the demo companies, shifts and groups
    StatementLimits limits;      // what one fetch may cost
    int busyMilliseconds = 1000; // how long a write waits for another writer before it fails
};

} // namespace appserver
