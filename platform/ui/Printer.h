#pragma once
// The process's printer: the one that the printer set-up chooses and that printing
// uses unless told otherwise. Created on its first use; lives until the process ends.

class QPrinter;

namespace ui {

QPrinter& Printer();

// The class library's printer object's orientation and copy count, over Printer().
enum class TPrinterOrientation { poPortrait, poLandscape };

TPrinterOrientation PrinterOrientation();
void SetPrinterOrientation(TPrinterOrientation orientation);
int PrinterCopies();
void SetPrinterCopies(int copies);

} // namespace ui
