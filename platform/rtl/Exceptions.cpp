/*
 * Each message is held in both encodings, because what() returns a pointer into the stored UTF-8
 * bytes.
 */
#include "platform/rtl/Exceptions.h"

namespace rtl {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

void Exception::SetMessage(QString message)
{
    message_ = std::move(message);
    utf8_ = message_.toUtf8();
}

void Abort() { throw EAbort(QStringLiteral("Operación abortada")); }

} // namespace rtl
