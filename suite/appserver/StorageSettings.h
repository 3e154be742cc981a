#pragma once
// Which storage a server opens: the login's protocol and database alias.

#include <QString>

namespace appserver {

struct StorageSettings {
    QString protocol;      // "sqlite" (also when empty); any other is refused
    QString alias;         // for SQLite: the database file, created on first use
    bool seedDemo = true;  // a new database gets the demo companies, shifts and groups
};

} // namespace appserver
