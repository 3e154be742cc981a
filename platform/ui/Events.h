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

// As an int in handler signatures, so that handlers bind by name without a
// registered type.
enum TMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

using TKeyEvent = std::function<void(QObject* sender, int& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
using TMouseEvent = std::function<void(QObject* sender, int button, TShiftState shift, int x, int y)>;

// The shift state of an input event: modifier keys and pressed mouse buttons.
TShiftState ShiftStateOf(const QInputEvent& event);

// The slot `handlerName(QObject*, int&, unsigned)` of `target`, most-derived first; the
// shift state reaches it as its bits, so that handlers bind by name without a registered
// type.
TKeyEvent BindKey(QObject* target, const char* handlerName);
// The slot `handlerName(QObject*, QChar&)`.
TKeyPressEvent BindKeyPress(QObject* target, const char* handlerName);
// The slot `handlerName(QObject*, int, unsigned, int, int)`.
TMouseEvent BindMouse(QObject* target, const char* handlerName);

} // namespace ui
