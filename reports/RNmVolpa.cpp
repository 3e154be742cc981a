#include "reports/RNmVolpa.h"

namespace nmvolpa {

TRptNmVolpa::TRptNmVolpa(rtl::TComponent* owner) : ui::TForm(owner)
{
    setObjectName(QStringLiteral("RptNmVolpa"));
}

TRptNmVolpa::~TRptNmVolpa() = default;

} // namespace nmvolpa
