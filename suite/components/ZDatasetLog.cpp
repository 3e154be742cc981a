#include "suite/components/ZDatasetLog.h"

#include "platform/db/DataLink.h"

namespace components {

class TZDatasetLog::Link : public db::TDataLink {};

TZDatasetLog::TZDatasetLog(rtl::TComponent* owner) : rtl::TComponent(owner), link_(std::make_unique<Link>()) {}

TZDatasetLog::~TZDatasetLog() = default;

db::TDataSource* TZDatasetLog::DataSource() const { return link_->DataSource(); }

void TZDatasetLog::SetDataSource(db::TDataSource* source) { link_->SetDataSource(source); }

void TZDatasetLog::SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }

QStringList TZDatasetLog::Lineas() const { return {}; }

QString TZDatasetLog::NombreOperacion(TZOperacion operacion)
{
    switch (operacion) {
    case TZOperacion::Insercion: return QStringLiteral("Inserción");
    case TZOperacion::Modificacion: return QStringLiteral("Modificación");
    case TZOperacion::Borrado: return QStringLiteral("Borrado");
    }
    return {};
}

void TZDatasetLog::Mostrar() {}

} // namespace components
