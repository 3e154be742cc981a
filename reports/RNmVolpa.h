#pragma once
// The form-based report of the work-group list.

#include "platform/ui/Form.h"

namespace nmvolpa {

class TRptNmVolpa : public ui::TForm {
    Q_OBJECT
public:
    explicit TRptNmVolpa(rtl::TComponent* owner);
    ~TRptNmVolpa() override;
};

} // namespace nmvolpa
