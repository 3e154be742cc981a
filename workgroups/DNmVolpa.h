#pragma once
// The work-group data module: the work-group dataset, the shift look-up and the company
// dataset, with the record stamping, posting rules and shift-code check.

#include "platform/ui/DataModule.h"

namespace nmvolpa {

class TDtmNmVolpa : public ui::TDataModule {
    Q_OBJECT
public:
    explicit TDtmNmVolpa(rtl::TComponent* owner);
    ~TDtmNmVolpa() override;
};

} // namespace nmvolpa
