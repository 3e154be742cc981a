#pragma once
// Errors of the report layer: a template that does not read, an expression that does
// not evaluate, a script that fails or runs too long, an output that cannot be written.

#include "platform/rtl/Exceptions.h"

namespace report {

class EReportError : public rtl::Exception {
    using rtl::Exception::Exception;
};

} // namespace report
