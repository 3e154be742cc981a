#include "platform/ui/Events.h"

#include "platform/rtl/HandlerTable.h"

#include <QInputEvent>

namespace ui {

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

TKeyEvent BindKey(QObject* target, const char* handlerName) { return rtl::FindHandler<TKeyEvent>(target, handlerName); }

TKeyPressEvent BindKeyPress(QObject* target, const char* handlerName)
{
    return rtl::FindHandler<TKeyPressEvent>(target, handlerName);
}

TMouseEvent BindMouse(QObject* target, const char* handlerName)
{
    return rtl::FindHandler<TMouseEvent>(target, handlerName);
}

} // namespace ui
