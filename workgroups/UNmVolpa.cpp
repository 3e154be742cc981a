#include "workgroups/UNmVolpa.h"

namespace nmvolpa {

TFrmNmVolpa::TFrmNmVolpa(rtl::TComponent* owner) : forms::TfrmFormaMaestro(owner)
{
    setObjectName(QStringLiteral("FrmNmVolpa"));
    OnCreate = rtl::BindNotify(this, "FormCreate");
}

TFrmNmVolpa::~TFrmNmVolpa() = default;

void TFrmNmVolpa::FormCreate(QObject* sender)
{
    forms::TfrmFormaMaestro::FormCreate(sender);
}

} // namespace nmvolpa
