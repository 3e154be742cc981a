/*
 * Binds print handlers by name, asking rtl::FindHandler for the TQRPrintEvent signature.
 */
#include "platform/report/QRPrintEvent.h"

#include "platform/rtl/HandlerTable.h"

namespace report {

TQRPrintEvent BindPrintEvent(QObject* target, const char* handlerName)
{
    return rtl::FindHandler<TQRPrintEvent>(target, handlerName);
}

} // namespace report
