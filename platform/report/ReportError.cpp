#include "platform/report/ReportError.h"
