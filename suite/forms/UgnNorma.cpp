#include "suite/forms/UgnNorma.h"

namespace forms {

TfrmFormaMaestro::TfrmFormaMaestro(rtl::TComponent* owner) : ui::TForm(owner)
{
    setObjectName(QStringLiteral("frmFormaMaestro"));
    OnCreate = rtl::BindNotify(this, "FormCreate");
}

TfrmFormaMaestro::~TfrmFormaMaestro() = default;

void TfrmFormaMaestro::CambiarTamano(int width, int height)
{
    SetWidth(width);
    SetHeight(height);
}

void TfrmFormaMaestro::CambiarAltura(int height)
{
    SetHeight(height);
}

void TfrmFormaMaestro::FormCreate(QObject* /*sender*/) {}

} // namespace forms
