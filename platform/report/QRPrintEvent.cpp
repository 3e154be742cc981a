/*
 * Turns a handler's name into a callable by looking the slot up in the target's meta-object once,
 * so a missing handler fails at binding and not at print time.
 */
#include "platform/report/QRPrintEvent.h"

#include "platform/rtl/Exceptions.h"

#include <QMetaMethod>

namespace report {

TQRPrintEvent BindPrintEvent(QObject* target, const char* handlerName)
{
    // Qt looks methods up by normalized signature, so this text must stay free of spaces.
    const QByteArray signature = QByteArray(handlerName) + "(QObject*,bool&)";
    const int index = target->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        throw rtl::EInvalidCast(QStringLiteral("No existe el manejador '%1' en %2")
                                    .arg(QString::fromLatin1(handlerName), QString::fromLatin1(target->metaObject()->className())));
    const QMetaMethod method = target->metaObject()->method(index);
    // The direct call runs the slot before invoke returns, so print already holds its answer;
    // target must outlive the returned event.
    return [target, method](QObject* sender, bool& print) {
        method.invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender), Q_ARG(bool&, print));
    };
}

} // namespace report
