#include "platform/rtl/Component.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"

namespace rtl {

TComponent::TComponent(TComponent* owner) : QObject(owner) {}

TComponent::~TComponent() = default;

TComponent* TComponent::Owner() const { return qobject_cast<TComponent*>(parent()); }

int TComponent::ComponentCount() const
{
    int count = 0;
    for (QObject* child : children())
        if (qobject_cast<TComponent*>(child))
            ++count;
    return count;
}

TComponent* TComponent::Components(int index) const
{
    int i = 0;
    for (QObject* child : children())
        if (auto* c = qobject_cast<TComponent*>(child); c && i++ == index)
            return c;
    return nullptr;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (QObject* child : children())
        if (auto* c = qobject_cast<TComponent*>(child); c && c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TNotifyEvent BindNotify(QObject* target, const char* handlerName) { return FindHandler<TNotifyEvent>(target, handlerName); }

void RaiseMissingComponent(const QString& name)
{
    throw EInvalidCast(QStringLiteral("Componente '%1' no encontrado").arg(name));
}

} // namespace rtl
