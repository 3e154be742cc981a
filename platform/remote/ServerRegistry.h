#pragma once
// The process-wide registry of application servers, by class identifier and
// program identifier; a connection finds its server here.

#include "platform/remote/AppServer.h"

#include <QString>
#include <functional>
#include <map>

namespace remote {

using ServerFactory = std::function<AppServerPtr()>;

class ServerRegistry {
public:
    static ServerRegistry& Instance();

    // Registering a class identifier again replaces its factory (tests put a
    // scripted or counting server in place of the real one).
    void Register(const QString& classId, const QString& progId, ServerFactory factory);
    void Unregister(const QString& classId);
    // The server registered under both identifiers; raises rtl::Exception
    // ("Servidor de aplicaciones no registrado: ...") when there is none.
    AppServerPtr Create(const QString& classId, const QString& progId) const;

private:
    struct Entry {
        QString progId;
        ServerFactory factory;
    };
    std::map<QString, Entry> entries_; // by upper-case class identifier
};

} // namespace remote
