#pragma once
// The generic lookup dialog of the shift lookups.

#include "platform/ui/Form.h"

namespace nmvolpa {

class TCaptura : public ui::TForm {
    Q_OBJECT
public:
    explicit TCaptura(rtl::TComponent* owner);
    ~TCaptura() override;
};

} // namespace nmvolpa
