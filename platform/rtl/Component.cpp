#include "platform/rtl/Component.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"

#include <QChildEvent>
#include <algorithm>

namespace rtl {

TComponent::TComponent(TComponent* owner) : QObject(owner)
{
    if (owner)
        owner->components_.push_back(this);
}

TComponent::~TComponent() = default;

void TComponent::SetName(const QString& name)
{
    const bool renamed = !objectName().isEmpty();
    setObjectName(name);
    TComponent* owner = Owner();
    if (!owner)
        return;
    if (renamed)
        owner->namesValid_ = false;
    else
        owner->IndexName(this);
}

TComponent* TComponent::Owner() const { return qobject_cast<TComponent*>(parent()); }

int TComponent::ComponentCount() const { return static_cast<int>(components_.size()); }

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return components_[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    if (TComponent* found = FindIndexed(name))
        return found;
    // A name given past SetName is not in the index.
    return FindByScan(name);
}

TComponent* TComponent::FindIndexed(const QString& name) const
{
    if (!namesValid_) {
        names_.clear();
        for (TComponent* component : components_)
            if (const QString name = component->objectName(); !name.isEmpty() && !names_.contains({name}))
                names_.insert({name}, component);
        namesValid_ = true;
    }
    const auto found = names_.constFind({name});
    if (found == names_.cend() || found.value()->objectName().compare(name, Qt::CaseInsensitive) != 0)
        return nullptr;
    return found.value();
}

TComponent* TComponent::FindByScan(const QString& name) const
{
    for (TComponent* component : components_)
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

// The first name a component gets goes into the index, unless another component
// has it already: which of the two comes first is left to a rebuild.
void TComponent::IndexName(TComponent* component)
{
    if (!namesValid_)
        return;
    const QString name = component->objectName();
    if (name.isEmpty())
        return;
    TComponent*& slot = names_[{name}];
    if (slot)
        namesValid_ = false;
    else
        slot = component;
}

void TComponent::AdoptComponent(TComponent* component)
{
    if (std::find(components_.begin(), components_.end(), component) != components_.end())
        return;
    components_.push_back(component);
    namesValid_ = false;
}

void TComponent::ForgetComponent(const QObject* component)
{
    const auto found = std::find(components_.rbegin(), components_.rend(), component);
    if (found == components_.rend())
        return;
    components_.erase(std::next(found).base());
    namesValid_ = false;
}

// A component being built is no TComponent yet when its owner hears of it: the
// constructor lists it. These events are the later changes of owner, and the end
// of a component the owner outlives.
bool TComponent::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto* component = qobject_cast<TComponent*>(static_cast<QChildEvent*>(event)->child()))
            AdoptComponent(component);
    } else if (event->type() == QEvent::ChildRemoved) {
        ForgetComponent(static_cast<QChildEvent*>(event)->child());
    }
    return QObject::event(event);
}

TNotifyEvent BindNotify(QObject* target, const char* handlerName) { return FindHandler<TNotifyEvent>(target, handlerName); }

void RaiseMissingComponent(const QString& name)
{
    throw EInvalidCast(QStringLiteral("Componente '%1' no encontrado").arg(name));
}

} // namespace rtl
