#include "workgroups/DLLUFORM.h"

namespace nmvolpa {

TCaptura::TCaptura(rtl::TComponent* owner) : ui::TForm(owner)
{
    setObjectName(QStringLiteral("Captura"));
}

TCaptura::~TCaptura() = default;

} // namespace nmvolpa
