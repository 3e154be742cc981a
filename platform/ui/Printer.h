#pragma once
// The process's printer: the one that the printer set-up chooses and that printing
// uses unless told otherwise.

class QPrinter;

namespace ui {

QPrinter& Printer();

} // namespace ui
