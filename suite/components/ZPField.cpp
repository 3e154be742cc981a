/*
 * Holds a lookup button's connection and dataset through QPointers, which turn null when the
 * object they point at is destroyed.
 */
#include "suite/components/ZPField.h"

#include "platform/db/ClientDataSet.h"
#include "platform/remote/Connection.h"

namespace components {

TZPField::TZPField(rtl::TComponent* owner) : ui::TSpeedButton(owner) { SetFlat(true); }

TZPField::~TZPField() = default;

remote::TDispatchConnection* TZPField::Conexion() const
{
    // A connection set here wins; the dataset's own is the fallback, and null means neither
    // exists.
    if (connection_)
        return connection_;
    if (auto* client = qobject_cast<db::TClientDataSet*>(dataSet_.data()))
        return client->RemoteServer();
    return nullptr;
}

void TZPField::SetConexion(remote::TDispatchConnection* connection) { connection_ = connection; }

db::TDataSet* TZPField::DataSet() const { return dataSet_; }

void TZPField::SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }

} // namespace components
