#pragma once
// Event types of the controls beyond the plain notification, and their binding by
// handler name. Key codes are the toolkit's (Qt::Key); a key handler that sets the
// key to 0 swallows the key.

#include "platform/rtl/Set.h"

#include <QChar>
#include <QObject>
#include <functional>

class QInputEvent;
class QKeyEvent;

namespace ui {

enum class TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftFlag;
RTL_SET_OPERATORS(TShiftFlag)
using TShiftState = rtl::TSet<TShiftFlag>;

// The button of a mouse event, which carries it as an int.
enum TMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

using TKeyEvent = std::function<void(QObject* sender, int& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
using TMouseEvent = std::function<void(QObject* sender, int button, TShiftState shift, int x, int y)>;

// The shift state of an input event: modifier keys and pressed mouse buttons.
TShiftState ShiftStateOf(const QInputEvent& event);

// The handler of each kind that `target`'s class, or its nearest base, publishes under
// `handlerName` (rtl::FindHandler).
TKeyEvent BindKey(QObject* target, const char* handlerName);
TKeyPressEvent BindKeyPress(QObject* target, const char* handlerName);
TMouseEvent BindMouse(QObject* target, const char* handlerName);

} // namespace ui
