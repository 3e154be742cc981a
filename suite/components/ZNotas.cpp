#include "suite/components/ZNotas.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"

namespace components {

TZNotas::TZNotas(rtl::TComponent* owner) : ui::TSpeedButton(owner) { SetFlat(true); }

TZNotas::~TZNotas() = default;

db::TDataSet* TZNotas::DataSet() const { return dataSet_; }

void TZNotas::SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }

remote::TDispatchConnection* TZNotas::Conexion() const
{
    if (connection_)
        return connection_;
    if (auto* client = qobject_cast<db::TClientDataSet*>(dataSet_.data()))
        return client->RemoteServer();
    return nullptr;
}

void TZNotas::SetConnection(remote::TDispatchConnection* connection) { connection_ = connection; }

QString TZNotas::Llave() const { return {}; }

QString TZNotas::LeerNota(const QString&) const { return {}; }

void TZNotas::GuardarNota(const QString&, const QString&) {}

void TZNotas::Click() { ui::TSpeedButton::Click(); }

} // namespace components
