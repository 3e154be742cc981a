#include "workgroups/DNmVolpa.h"

namespace nmvolpa {

TDtmNmVolpa::TDtmNmVolpa(rtl::TComponent* owner) : ui::TDataModule(owner)
{
    setObjectName(QStringLiteral("DtmNmVolpa"));
}

TDtmNmVolpa::~TDtmNmVolpa() = default;

} // namespace nmvolpa
