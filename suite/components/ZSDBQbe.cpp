#include "suite/components/ZSDBQbe.h"

namespace components {

TZSDBQbe::TZSDBQbe(rtl::TComponent* owner) : ui::TSpeedButton(owner) {}

TZSDBQbe::~TZSDBQbe() = default;

void TZSDBQbe::SetDataset(db::TClientDataSet* dataSet) { dataSet_ = dataSet; }

void TZSDBQbe::Inicializar(bool) {}

void TZSDBQbe::Zquery(const QString&) {}

std::vector<db::TField*> TZSDBQbe::CamposConsulta() const { return {}; }

void TZSDBQbe::AceptarCriterios(const std::vector<TZCriterio>& criterios) { criterios_ = criterios; }

void TZSDBQbe::QuitarCriterios() { criterios_.clear(); }

QString TZSDBQbe::NombreOperador(TZOperador) { return {}; }

std::vector<TZOperador> TZSDBQbe::OperadoresDe(const db::TField&) { return {}; }

void TZSDBQbe::Click() { ui::TSpeedButton::Click(); }

} // namespace components
