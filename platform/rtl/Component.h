#pragma once
// The component model: every component is a QObject whose parent is its owner and
// whose object name is its Name. Events hold one handler each; a form description
// binds an event to a handler that its class publishes by name (HandlerTable.h).

#include "platform/rtl/CaselessName.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace rtl {

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public QObject {
    Q_OBJECT
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponent* Owner() const;
    int ComponentCount() const;
    TComponent* Components(int index) const;
    // A component this one owns, by name, letter case ignored; nullptr when none.
    TComponent* FindComponent(const QString& name) const;

    // Runs once the component and everything it owns exist; forms fire their
    // creation event here.
    virtual void Loaded() {}

protected:
    // Keeps the list of owned components when one is given to or taken from this
    // owner after its creation.
    bool event(QEvent* event) override;

private:
    void AdoptComponent(TComponent* component);
    void ForgetComponent(const QObject* component);
    void IndexName(TComponent* component);
    TComponent* FindIndexed(const QString& name) const;
    TComponent* FindByScan(const QString& name) const;

    int tag_ = 0;
    // The owned components in the order they came; a name search over hundreds of
    // them goes through the index, which remembers the first of each name.
    std::vector<TComponent*> components_;
    mutable QHash<CaselessName, TComponent*> names_;
    mutable bool namesValid_ = true;
};

// The notification handler that `target`'s class, or its nearest base, publishes
// under `handlerName`. Raises EInvalidCast when none publishes it.
TNotifyEvent BindNotify(QObject* target, const char* handlerName);

// Finds a component by name among `owner`'s components and casts it; raises
// EInvalidCast when it is missing or of another class.
template <typename T>
T* ComponentAs(const TComponent& owner, const QString& name);

void RaiseMissingComponent(const QString& name);

template <typename T>
T* ComponentAs(const TComponent& owner, const QString& name)
{
    T* found = qobject_cast<T*>(owner.FindComponent(name));
    if (!found)
        RaiseMissingComponent(name);
    return found;
}

} // namespace rtl
