#pragma once
// Event types of the controls beyond the plain notification, and their binding by
// handler name. Key codes are the toolkit's (Qt::Key); a key handler that sets the
// key to 0 swallows the key.

#include <QChar>
#include <QObject>
#include <functional>

class QInputEvent;
class QKeyEvent;

namespace ui {

using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1u << 0;
inline constexpr TShiftState ssAlt = 1u << 1;
inline constexpr TShiftState ssCtrl = 1u << 2;
inline constexpr TShiftState ssLeft = 1u << 3;
inline constexpr TShiftState ssRight = 1u << 4;
inline constexpr TShiftState ssMiddle = 1u << 5;
inline constexpr TShiftState ssDouble = 1u << 6;

// As an int in handler signatures, so that handlers bind by name without a
// registered type.
enum TMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

using TKeyEvent = std::function<void(QObject* sender, int& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
using TMouseEvent = std::function<void(QObject* sender, int button, TShiftState shift, int x, int y)>;

// The shift state of an input event: modifier keys and pressed mouse buttons.
TShiftState ShiftStateOf(const QInputEvent& event);

// The slot `handlerName(QObject*, int&, unsigned)` of `target`, most-derived first.
TKeyEvent BindKey(QObject* target, const char* handlerName);
// The slot `handlerName(QObject*, QChar&)`.
TKeyPressEvent BindKeyPress(QObject* target, const char* handlerName);
// The slot `handlerName(QObject*, int, unsigned, int, int)`.
TMouseEvent BindMouse(QObject* target, const char* handlerName);

} // namespace ui
