/*
 * Shows Qt's print dialog on the shared printer and reports whether it was accepted; the settings
 * stay in that printer for later printing.
 */
#include "platform/ui/PrinterSetupDialog.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/Printer.h"

#include <QPrintDialog>

namespace ui {

TPrinterSetupDialog::TPrinterSetupDialog(rtl::TComponent* owner) : rtl::TComponent(owner) {}

bool TPrinterSetupDialog::Execute()
{
    QPrintDialog dialog(&Printer());
    // The recording service logs a dialog by this object name.
    dialog.setObjectName(Name());
    dialog.setWindowTitle(QStringLiteral("Configurar impresión"));
    return MessageService().ExecDialog(dialog) == mrOk;
}

} // namespace ui
