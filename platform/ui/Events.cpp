#include "platform/ui/Events.h"

#include "platform/rtl/Exceptions.h"

#include <QInputEvent>
#include <QMetaMethod>

namespace ui {

namespace {

QMetaMethod FindHandler(QObject* target, const char* handlerName, const char* arguments)
{
    const QByteArray signature = QByteArray(handlerName) + arguments;
    const int index = target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
    if (index < 0)
        throw rtl::EInvalidCast(QStringLiteral("No existe el manejador '%1' en %2")
                                    .arg(QString::fromLatin1(handlerName), QString::fromLatin1(target->metaObject()->className())));
    return target->metaObject()->method(index);
}

} // namespace

TShiftState ShiftStateOf(const QInputEvent& event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (const auto* mouse = dynamic_cast<const QMouseEvent*>(&event)) {
        const Qt::MouseButtons buttons = mouse->buttons() | mouse->button();
        if (buttons & Qt::LeftButton)
            shift |= ssLeft;
        if (buttons & Qt::RightButton)
            shift |= ssRight;
        if (buttons & Qt::MiddleButton)
            shift |= ssMiddle;
        if (event.type() == QEvent::MouseButtonDblClick)
            shift |= ssDouble;
    }
    return shift;
}

TKeyEvent BindKey(QObject* target, const char* handlerName)
{
    const QMetaMethod method = FindHandler(target, handlerName, "(QObject*,int&,unsigned)");
    return [target, method](QObject* sender, int& key, TShiftState shift) {
        method.invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender), Q_ARG(int&, key), Q_ARG(unsigned, shift.ToBits()));
    };
}

TKeyPressEvent BindKeyPress(QObject* target, const char* handlerName)
{
    const QMetaMethod method = FindHandler(target, handlerName, "(QObject*,QChar&)");
    return [target, method](QObject* sender, QChar& key) {
        method.invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender), Q_ARG(QChar&, key));
    };
}

TMouseEvent BindMouse(QObject* target, const char* handlerName)
{
    const QMetaMethod method = FindHandler(target, handlerName, "(QObject*,int,unsigned,int,int)");
    return [target, method](QObject* sender, int button, TShiftState shift, int x, int y) {
        method.invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender), Q_ARG(int, button), Q_ARG(unsigned, shift.ToBits()),
                      Q_ARG(int, x), Q_ARG(int, y));
    };
}

} // namespace ui
