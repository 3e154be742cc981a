#include "platform/rtl/HandlerTable.h"

#include "platform/rtl/Exceptions.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace rtl::handlers {

namespace {

using TTable = std::vector<TPublishedHandler>;

// Forms are created on the GUI thread, but nothing stops a data module from being made
// elsewhere; the tables themselves never change once published.
struct TRegistry {
    std::mutex mutex;
    std::map<const QMetaObject*, TTable> tables;
};

TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

QString ClassName(const QMetaObject& meta) { return QString::fromLatin1(meta.className()); }

const TPublishedHandler* FindIn(TTable::const_iterator begin, TTable::const_iterator end, const char* handlerName)
{
    const auto found = std::find_if(begin, end, [handlerName](const TPublishedHandler& handler) {
        return std::strcmp(handler.Name(), handlerName) == 0;
    });
    return found == end ? nullptr : &*found;
}

const TPublishedHandler* FindIn(const TTable& table, const char* handlerName)
{
    return FindIn(table.begin(), table.end(), handlerName);
}

const TTable* TableOf(const TRegistry& registry, const QMetaObject& meta)
{
    const auto found = registry.tables.find(&meta);
    return found == registry.tables.end() ? nullptr : &found->second;
}

// A name may stand once in a table and once along the chain of bases: taking a handler
// over is overriding its virtual, never publishing the name again.
void CheckNames(const TRegistry& registry, const QMetaObject& meta, const TTable& table)
{
    for (auto handler = table.begin(); handler != table.end(); ++handler) {
        if (FindIn(table.begin(), handler, handler->Name()))
            throw EInvalidCast(QStringLiteral("El manejador '%1' está publicado dos veces en %2")
                                   .arg(QString::fromLatin1(handler->Name()), ClassName(meta)));
        for (const QMetaObject* base = meta.superClass(); base; base = base->superClass())
            if (const TTable* baseTable = TableOf(registry, *base); baseTable && FindIn(*baseTable, handler->Name()))
                throw EInvalidCast(QStringLiteral("El manejador '%1' de %2 ya está publicado en %3")
                                       .arg(QString::fromLatin1(handler->Name()), ClassName(meta), ClassName(*base)));
    }
}

} // namespace

TPublication::TPublication(const QMetaObject& meta, std::vector<TPublishedHandler> handlers) : meta_(meta)
{
    TRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    CheckNames(registry, meta, handlers);
    published_ = registry.tables.emplace(&meta, std::move(handlers)).second;
}

TPublication::~TPublication()
{
    if (!published_)
        return;
    TRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    registry.tables.erase(&meta_);
}

const TPublishedHandler& Find(const QObject& target, const char* handlerName, std::type_index event)
{
    TRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    const QMetaObject& meta = *target.metaObject();
    for (const QMetaObject* owner = &meta; owner; owner = owner->superClass()) {
        const TTable* table = TableOf(registry, *owner);
        const TPublishedHandler* handler = table ? FindIn(*table, handlerName) : nullptr;
        if (!handler)
            continue;
        if (handler->EventType() != event)
            throw EInvalidCast(QStringLiteral("El manejador '%1' de %2 no sirve a este evento")
                                   .arg(QString::fromLatin1(handlerName), ClassName(*owner)));
        return *handler;
    }
    throw EInvalidCast(
        QStringLiteral("No existe el manejador '%1' en %2").arg(QString::fromLatin1(handlerName), ClassName(meta)));
}

} // namespace rtl::handlers
