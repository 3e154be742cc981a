// Handlers published by name and called as the members they were published with.

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

namespace handlertest {

using TCountEvent = std::function<void(QObject* sender, int& count)>;

// Publishes three handlers from its constructor, so the publishing happens again for each object
// made, derived ones included, and must not be taken for a duplicate. Count has a signature of its
// own, to tell the kinds of event apart.
class TBase : public QObject {
    Q_OBJECT
public:
    TBase()
    {
        rtl::PublishHandlers<TBase>({
            {"FormCreate", &TBase::FormCreate},
            {"Count", &TBase::Count},
            {"Fail", &TBase::Fail},
        });
    }
    QStringList calls;
    virtual void FormCreate(QObject*) { calls << QStringLiteral("base"); }
    void Count(QObject*, int& count) { ++count; }
    void Fail(QObject*) { throw rtl::EDatabaseError(QStringLiteral("Los valores permitidos son S o  N")); }
};

// Takes the creation handler over the one way there is: by overriding it.
class TDerived : public TBase {
    Q_OBJECT
public:
    // The base constructor has run by now, so TBase's names are already published when this class
    // adds its own.
    TDerived() { rtl::PublishHandlers<TDerived>({{"Extra", &TDerived::Extra}}); }
    void FormCreate(QObject* sender) override
    {
        calls << QStringLiteral("derived");
        TBase::FormCreate(sender);
    }
    void Extra(QObject*) { calls << QStringLiteral("extra"); }
};

// Publishes a name its base publishes already.
class TRepublishing : public TBase {
    Q_OBJECT
public:
    TRepublishing() { rtl::PublishHandlers<TRepublishing>({{"FormCreate", &TRepublishing::Create}}); }
    void Create(QObject*) {}
};

// Names the same handler twice within a single list, where TRepublishing clashes with its base.
class TTwice : public QObject {
    Q_OBJECT
public:
    TTwice() { rtl::PublishHandlers<TTwice>({{"Click", &TTwice::Click}, {"Click", &TTwice::Click}}); }
    void Click(QObject*) {}
};

// Gives the message of an EInvalidCast, or a fixed text when nothing was raised. Another kind of
// exception passes through and fails the test.
QString FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rtl::EInvalidCast& e) {
        return e.Message();
    }
    return QStringLiteral("(sin error)");
}

// Taken from the meta-object, so the expected messages carry the class name just as Qt spells it,
// namespace included.
QString ClassName(const QMetaObject& meta) { return QString::fromLatin1(meta.className()); }

TEST(HandlerTable, AnOverrideRunsWhetherTheEventOrABasePointerCallsIt)
{
    TDerived form;
    // Binding finds the pointer that TBase published, and calling through a pointer to a virtual
    // member still reaches the override. The event and the direct call therefore each add
    // "derived" and then "base".
    const rtl::TNotifyEvent create = rtl::BindNotify(&form, "FormCreate");
    create(&form);
    static_cast<TBase&>(form).FormCreate(&form);
    rtl::BindNotify(&form, "Extra")(&form);
    EXPECT_EQ(form.calls, (QStringList{"derived", "base", "derived", "base", "extra"}));
}

TEST(HandlerTable, HandlerIsCalledWithTheEventsOwnArgumentsAndItsErrorsReachTheCaller)
{
    TBase form;
    int count = 41;
    // The count goes by reference through the event, so the handler's increment turns the caller's
    // 41 into 42.
    rtl::FindHandler<TCountEvent>(&form, "Count")(&form, count);
    EXPECT_EQ(count, 42);
    const rtl::TNotifyEvent fail = rtl::BindNotify(&form, "Fail");
    try {
        fail(&form);
        ADD_FAILURE() << "the handler's error was lost";
    } catch (const rtl::EDatabaseError& e) {
        // The two blanks before N are part of the thrown text and must arrive unchanged.
        EXPECT_EQ(e.Message(), QStringLiteral("Los valores permitidos son S o  N"));
    }
}

TEST(HandlerTable, WrongNamesAndKindsFailWithTheirReason)
{
    TBase base;
    TDerived derived;
    const QString derivedClass = ClassName(TDerived::staticMetaObject);
    const QString baseClass = ClassName(TBase::staticMetaObject);
    // The search is by exact name: the final e is missing here.
    EXPECT_EQ(FailureOf([&] { rtl::BindNotify(&derived, "FormCreat"); }),
              QStringLiteral("No existe el manejador 'FormCreat' en %1").arg(derivedClass));
    // A base object does not see what a derived class publishes.
    EXPECT_EQ(FailureOf([&] { rtl::BindNotify(&base, "Extra"); }),
              QStringLiteral("No existe el manejador 'Extra' en %1").arg(baseClass));
    // The name exists but takes other arguments. The message names TBase, which published it, and
    // not the class of the object.
    EXPECT_EQ(FailureOf([&] { rtl::FindHandler<TCountEvent>(&derived, "FormCreate"); }),
              QStringLiteral("El manejador 'FormCreate' de %1 no sirve a este evento").arg(baseClass));
}

TEST(HandlerTable, ANameIsPublishedOnceAlongTheClassChain)
{
    // The error leaves the constructor, so no form comes into being.
    EXPECT_EQ(FailureOf([] { TRepublishing form; }),
              QStringLiteral("El manejador 'FormCreate' de %1 ya está publicado en %2")
                  .arg(ClassName(TRepublishing::staticMetaObject), ClassName(TBase::staticMetaObject)));
    EXPECT_EQ(
        FailureOf([] { TTwice form; }),
        QStringLiteral("El manejador 'Click' está publicado dos veces en %1").arg(ClassName(TTwice::staticMetaObject)));
}

} // namespace handlertest

#include "HandlerTableTest.moc"
