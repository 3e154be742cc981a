#pragma once
// The lookup button: a flat speed button that carries the settings of one lookup
// (the query lines, the variables taken from the chosen row, their destination
// fields, the column titles, the caption) and receives the values accepted.

#include "platform/rtl/StringList.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

#include "platform/db/DataSet.h"
#include "platform/remote/Connection.h"

namespace components {

class TZPField : public ui::TSpeedButton {
    Q_OBJECT
public:
    explicit TZPField(rtl::TComponent* owner = nullptr);
    ~TZPField() override;

    // The lookup query, one line per entry.
    rtl::TStringList& Consulta() { return consulta_; }
    const rtl::TStringList& Consulta() const { return consulta_; }
    // Fields of the lookup query whose values are taken from the chosen row.
    rtl::TStringList& Variables() { return variables_; }
    const rtl::TStringList& Variables() const { return variables_; }
    // Fields of DataSet that receive them, line by line parallel to Variables.
    rtl::TStringList& Destino() { return destino_; }
    const rtl::TStringList& Destino() const { return destino_; }
    // Column titles of the lookup grid, one per field of the query.
    rtl::TStringList& Titulos() { return titulos_; }
    const rtl::TStringList& Titulos() const { return titulos_; }
    // The values accepted, one per variable.
    rtl::TStringList& Valores() { return valores_; }
    const rtl::TStringList& Valores() const { return valores_; }

    QString Titulo() const { return titulo_; }
    void SetTitulo(const QString& title) { titulo_ = title; }
    QString DataBaseName() const { return dataBaseName_; }
    void SetDataBaseName(const QString& name) { dataBaseName_ = name; }
    QString LookUpField() const { return lookUpField_; }
    void SetLookUpField(const QString& field) { lookUpField_ = field; }
    QString ValorLookUp() const { return valorLookUp_; }
    void SetValorLookUp(const QString& value) { valorLookUp_ = value; }

    // The connection of the lookup query; without one of its own, that of DataSet
    // when it is a client dataset.
    remote::TDispatchConnection* Conexion() const;
    void SetConexion(remote::TDispatchConnection* connection);
    void SetConnection(remote::TDispatchConnection* connection) { SetConexion(connection); }

    // The destination dataset; may be absent.
    db::TDataSet* DataSet() const;
    void SetDataSet(db::TDataSet* dataSet);

private:
    rtl::TStringList consulta_, variables_, destino_, titulos_, valores_;
    QString titulo_, dataBaseName_, lookUpField_, valorLookUp_;
    QPointer<remote::TDispatchConnection> connection_;
    QPointer<db::TDataSet> dataSet_;
};

} // namespace components
