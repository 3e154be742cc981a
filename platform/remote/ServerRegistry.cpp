/*
 * Maps class identifiers to factories and makes a server when both identifiers match, ignoring
 * letter case.
 */
#include "platform/remote/ServerRegistry.h"

#include "platform/rtl/Exceptions.h"

namespace remote {

ServerRegistry& ServerRegistry::Instance()
{
    static ServerRegistry registry;
    return registry;
}

void ServerRegistry::Register(const QString& classId, const QString& progId, ServerFactory factory)
{
    // The upper-case key makes registration, removal and lookup agree on any spelling.
    entries_[classId.toUpper()] = Entry{progId, std::move(factory)};
}

void ServerRegistry::Unregister(const QString& classId) { entries_.erase(classId.toUpper()); }

AppServerPtr ServerRegistry::Create(const QString& classId, const QString& progId) const
{
    const auto it = entries_.find(classId.toUpper());
    // A known class identifier with a different program identifier is refused just like an unknown
    // one.
    if (it == entries_.end() || it->second.progId.compare(progId, Qt::CaseInsensitive) != 0)
        throw rtl::Exception(QStringLiteral("Servidor de aplicaciones no registrado: %1 %2").arg(progId, classId));
    return it->second.factory();
}

} // namespace remote
