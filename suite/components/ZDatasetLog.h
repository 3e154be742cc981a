#pragma once
// The log of the changes made to a dataset in this session: every posted insert or
// edit and every delete, with its time, user and record key. It listens to the
// dataset of its data source from the first time that source is active, keeping the
// dataset's own handlers in place (they run first).

#include "platform/rtl/Component.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace components {

enum class TZOperacion { Insercion, Modificacion, Borrado };

struct TZCambio {
    QDateTime fecha;
    QString usuario;
    TZOperacion operacion = TZOperacion::Modificacion;
    QString llave;      // key values "v1;v2"
    QStringList campos; // the data fields an edit changed (empty otherwise)
};

class TZDatasetLog : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TZDatasetLog(rtl::TComponent* owner = nullptr);
    ~TZDatasetLog() override;

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);
    // Listens to a dataset directly (without a data source).
    void SetDataSet(db::TDataSet* dataSet);
    db::TDataSet* DataSet() const { return dataSet_; }

    QString Usuario() const { return usuario_; }
    void SetUsuario(const QString& user) { usuario_ = user; }
    // The fields whose values name a record ("A;B"); empty: the fields flagged as
    // key for the provider, else the first field.
    QString CamposLlave() const { return camposLlave_; }
    void SetCamposLlave(const QString& names) { camposLlave_ = names; }

    const std::vector<TZCambio>& Cambios() const { return cambios_; }
    void Limpiar() { cambios_.clear(); }
    // One line per change, oldest first.
    QStringList Lineas() const;
    static QString NombreOperacion(TZOperacion operacion);

    // Shows the log in a modal dialog.
    void Mostrar();

private:
    class Link;
    void Attach(db::TDataSet* dataSet);
    bool Listening(const QObject* sender) const;
    void RememberPending(db::TDataSet& dataSet);
    void RememberDelete(db::TDataSet& dataSet);
    void Record(TZOperacion operacion, QStringList campos);
    QString KeyOf(const db::TDataSet& dataSet) const;

    std::unique_ptr<Link> link_;
    QPointer<db::TDataSet> dataSet_;
    QPointer<db::TDataSet> hooked_; // the dataset whose events carry this log
    std::vector<TZCambio> cambios_;
    QString usuario_;
    QString camposLlave_;
    // What the post or delete under way will log.
    TZOperacion pendingOperacion_ = TZOperacion::Modificacion;
    QString pendingLlave_;
    QStringList pendingCampos_;
};

} // namespace components
