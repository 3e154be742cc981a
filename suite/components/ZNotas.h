#pragma once
// The notes button: a press opens a dialog with the free text kept for this form and
// the current record (the value of `Campo`, several fields as "A;B"). The notes are
// rows of GN_NOTAS, read and written through the provider "DtsPGnNotas" of the
// connection; every value travels as a bound parameter.

#include "platform/ui/SpeedButton.h"

#include <QPointer>
#include <memory>

#include "platform/db/ClientDataSet.h"
#include "platform/remote/Connection.h"

namespace components {

class TZNotas : public ui::TSpeedButton {
    Q_OBJECT
public:
    explicit TZNotas(rtl::TComponent* owner = nullptr);
    ~TZNotas() override;

    db::TDataSet* DataSet() const;
    void SetDataSet(db::TDataSet* dataSet);
    // The title of the form whose records carry the notes (also the report title).
    QString TituloForma() const { return tituloForma_; }
    void SetTituloForma(const QString& title) { tituloForma_ = title; }
    // The form's name, the first part of a note's key.
    QString Forma() const { return forma_; }
    void SetForma(const QString& form) { forma_ = form; }
    // The field (or fields "A;B") whose value in the current record keys the note.
    QString Campo() const { return campo_; }
    void SetCampo(const QString& field) { campo_ = field; }
    // The user who writes the notes, given at creation.
    QString Usuario() const { return usuario_; }
    void SetUsuario(const QString& user) { usuario_ = user; }
    // The connection that reaches the provider; without one, that of the dataset
    // when it is a client dataset.
    remote::TDispatchConnection* Conexion() const;
    void SetConnection(remote::TDispatchConnection* connection);

    // The key of the current record's note; raises when there is no record.
    QString Llave() const;
    // The stored text of a note; empty when there is none.
    QString LeerNota(const QString& llave) const;
    // Stores the text of a note (a new row, or the existing one rewritten).
    void GuardarNota(const QString& llave, const QString& texto);

    // The press: the notes dialog of the current record, modal.
    void Click() override;

    static constexpr const char* kProvider = "DtsPGnNotas";

    // The widths of the key columns of GN_NOTAS, and of the text.
    static constexpr int kFormaWidth = 60;
    static constexpr int kLlaveWidth = 200;
    static constexpr int kTextoWidth = 4000;

private:
    remote::TDispatchConnection& RequireConnection() const;
    // The note's row (none, or the one) opened through the provider.
    std::unique_ptr<db::TClientDataSet> OpenNote(const QString& llave) const;
    void ShowDialog(const QString& llave);

    QPointer<db::TDataSet> dataSet_;
    QPointer<remote::TDispatchConnection> connection_;
    QString tituloForma_;
    QString forma_;
    QString campo_;
    QString usuario_;
};

} // namespace components
