#pragma once
// Handlers bound by name. A class publishes its handlers in a table, each under its
// name as a member function (or a function of the object); a description binds an
// event to a name, and gets back a handler of the event's own function type that
// calls the member directly, so an exception leaves the handler as from any call.
//
// The names are resolved in the object's class first, then in its bases. A name is
// published once along a class chain: a handler that a derived class takes over is
// virtual in the base that publishes it, so the override runs however the event is
// raised, by the bound event or by a call through a base pointer.

#include <QObject>

#include <any>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace rtl {

// One published handler, whatever its event.
class TPublishedHandler {
public:
    // `function(Class&, args...)` as a handler of `Event`, a std::function<void(args...)>.
    template <class Event, class Class, class Function>
    static TPublishedHandler Of(const char* name, Function function);

    const char* Name() const { return name_; }
    std::type_index EventType() const { return event_; }
    // The handler bound to `target`, an object of the publishing class, as a std::any
    // holding the Event.
    std::any BindTo(QObject* target) const { return bind_(target); }

private:
    TPublishedHandler(const char* name, std::type_index event, std::function<std::any(QObject*)> bind)
        : name_(name), event_(event), bind_(std::move(bind))
    {}

    const char* name_;
    std::type_index event_;
    std::function<std::any(QObject*)> bind_;
};

// The handlers that `Class` publishes, in the order given.
template <class Class>
class THandlerTable {
public:
    // A member function of the class or of a base, under `name`; its arguments are
    // those of the event it serves.
    struct Entry {
        template <class Owner, class... Args>
        Entry(const char* name, void (Owner::*method)(Args...));
        TPublishedHandler handler;
    };

    THandlerTable(std::initializer_list<Entry> entries);

    // `function(Class&, args...)` under `name`, as a handler of `Event`: for handlers
    // made from a table, which differ only by the data they are made from.
    template <class Event, class Function>
    void Add(const char* name, Function function);

    std::vector<TPublishedHandler> Take() && { return std::move(handlers_); }

private:
    std::vector<TPublishedHandler> handlers_;
};

// Publishes the handlers of `Class`, once: later calls change nothing. Called from the
// class's constructor, before its bindings, so a base's handlers are published before
// its derived classes'. Raises EInvalidCast for a name published twice along the class
// chain, and then publishes nothing, so that every creation fails alike.
template <class Class>
void PublishHandlers(THandlerTable<Class> table);

// The handler that `target`'s class or its nearest base publishes under `handlerName`,
// as an `Event`. Raises EInvalidCast when none publishes the name, or when the
// handler serves another kind of event.
template <class Event>
Event FindHandler(QObject* target, const char* handlerName);

// ---- implementation

namespace handlers {

// The handlers of one class, published while it lives. It lives in the library that
// holds the class's code, and ends with it: a module that is unloaded takes its
// handlers out of the registry, whose entries would otherwise call into unloaded code.
class TPublication {
public:
    TPublication(const QMetaObject& meta, std::vector<TPublishedHandler> handlers);
    ~TPublication();
    TPublication(const TPublication&) = delete;
    TPublication& operator=(const TPublication&) = delete;

private:
    const QMetaObject& meta_;
    bool published_; // false when another copy of the class published it first
};

const TPublishedHandler& Find(const QObject& target, const char* handlerName, std::type_index event);

} // namespace handlers

template <class Event, class Class, class Function>
TPublishedHandler TPublishedHandler::Of(const char* name, Function function)
{
    static_assert(std::is_base_of_v<QObject, Class>);
    auto bind = [function](QObject* target) -> std::any {
        Class& object = static_cast<Class&>(*target);
        return Event([&object, function](auto&&... args) { function(object, std::forward<decltype(args)>(args)...); });
    };
    return TPublishedHandler(name, typeid(Event), std::move(bind));
}

template <class Class>
template <class Owner, class... Args>
THandlerTable<Class>::Entry::Entry(const char* name, void (Owner::*method)(Args...))
    : handler(TPublishedHandler::Of<std::function<void(Args...)>, Class>(
        name, [method](Class& object, Args... args) { (object.*method)(std::forward<Args>(args)...); }))
{
    static_assert(std::is_base_of_v<Owner, Class>, "a class publishes its own members or its bases'");
}

template <class Class>
THandlerTable<Class>::THandlerTable(std::initializer_list<Entry> entries)
{
    handlers_.reserve(entries.size());
    for (const Entry& entry : entries)
        handlers_.push_back(entry.handler);
}

template <class Class>
template <class Event, class Function>
void THandlerTable<Class>::Add(const char* name, Function function)
{
    handlers_.push_back(TPublishedHandler::Of<Event, Class>(name, std::move(function)));
}

template <class Class>
void PublishHandlers(THandlerTable<Class> table)
{
    static_assert(QtPrivate::HasQ_OBJECT_Macro<Class>::Value, "a class that publishes handlers needs its own meta-object");
    static const handlers::TPublication publication(Class::staticMetaObject, std::move(table).Take());
}

template <class Event>
Event FindHandler(QObject* target, const char* handlerName)
{
    return std::any_cast<Event>(handlers::Find(*target, handlerName, typeid(Event)).BindTo(target));
}

} // namespace rtl
