/*
 * A flat button that keeps one free-text note per form name and record key, in a table reached
 * through a remote provider. A press runs Click, Llave and ShowDialog in that order: the key is
 * worked out first, LeerNota fills the memo, and accepting hands the text to GuardarNota. Reading
 * and saving each open their own short-lived client dataset through OpenNote, so the dataset the
 * button points at is only read, for its key and its connection. Missing settings and refused
 * writes are raised as EDatabaseError.
 */
#include "suite/components/ZNotas.h"

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CreateComponent.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "suite/components/ZMemo.h"

#include <QDateTime>
#include <QStringList>

namespace components {

namespace {

// Both halves of the key are compared with bound parameters, and OpenNote must create them under
// exactly these names.
const QString kSelect = QStringLiteral("SELECT * FROM GN_NOTAS WHERE FORMA = :FORMA AND LLAVE = :LLAVE");

} // namespace

TZNotas::TZNotas(rtl::TComponent* owner) : ui::TSpeedButton(owner) { SetFlat(true); }

TZNotas::~TZNotas() = default;

db::TDataSet* TZNotas::DataSet() const { return dataSet_; }

void TZNotas::SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }

remote::TDispatchConnection* TZNotas::Conexion() const
{
    if (connection_)
        return connection_;
    // dataSet_ is a QPointer, so a destroyed dataset reads as null here; the cast then gives null
    // too, as it does for a dataset of another class, and the result is no connection.
    if (auto* client = qobject_cast<db::TClientDataSet*>(dataSet_.data()))
        return client->RemoteServer();
    return nullptr;
}

void TZNotas::SetConnection(remote::TDispatchConnection* connection) { connection_ = connection; }

remote::TDispatchConnection& TZNotas::RequireConnection() const
{
    remote::TDispatchConnection* connection = Conexion();
    if (!connection)
        throw rtl::EDatabaseError(QStringLiteral("Las notas no tienen conexión con el servidor"));
    return *connection;
}

QString TZNotas::Llave() const
{
    if (campo_.trimmed().isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("Falta el campo que identifica el registro de las notas"));
    if (!dataSet_ || !dataSet_->Active() || dataSet_->IsEmpty())
        throw rtl::EDatabaseError(QStringLiteral("No hay un registro para sus notas"));
    // A record that is not stored yet has no key that its notes could keep.
    if (dataSet_->State() == db::dsInsert)
        throw rtl::EDatabaseError(QStringLiteral("Grabe el registro antes de escribir sus notas"));
    // The values are joined in the order Campo names them: with "A;B" and a record holding 12 and
    // 7, the key is "12;7".
    QStringList values;
    for (const db::TField* field : dataSet_->GetFieldList(campo_))
        values << field->AsString();
    // The stored key is cut to the column's width; the reading key is cut the same way.
    return values.join(QLatin1Char(';')).left(kLlaveWidth);
}

std::unique_ptr<db::TClientDataSet> TZNotas::OpenNote(const QString& llave) const
{
    auto note = std::make_unique<db::TClientDataSet>();
    note->SetProviderName(QString::fromLatin1(kProvider));
    note->SetRemoteServer(&RequireConnection());
    note->SetCommandText(kSelect);
    note->Params().CreateParam(db::ftString, QStringLiteral("FORMA")).SetAsString(forma_.left(kFormaWidth));
    note->Params().CreateParam(db::ftString, QStringLiteral("LLAVE")).SetAsString(llave);
    note->Open();
    return note;
}

QString TZNotas::LeerNota(const QString& llave) const
{
    const auto note = OpenNote(llave);
    return note->IsEmpty() ? QString() : note->FieldByName(QStringLiteral("TEXTO")).AsString();
}

void TZNotas::GuardarNota(const QString& llave, const QString& texto)
{
    // The row is fetched again at saving time, so the choice between adding, rewriting and
    // deleting follows what is stored now and not what the dialog read when it opened.
    const auto note = OpenNote(llave);
    if (texto.isEmpty()) {
        // An emptied note is no note: its row goes.
        if (note->IsEmpty())
            return;
        note->Delete();
    } else {
        if (note->IsEmpty()) {
            note->Append();
            note->FieldByName(QStringLiteral("FORMA")).SetAsString(forma_);
            note->FieldByName(QStringLiteral("LLAVE")).SetAsString(llave);
        } else {
            note->Edit();
        }
        note->FieldByName(QStringLiteral("TEXTO")).SetAsString(texto);
        note->FieldByName(QStringLiteral("USUARIO")).SetAsString(usuario_);
        note->FieldByName(QStringLiteral("FECHA")).SetAsDateTime(QDateTime::currentDateTime());
        note->Post();
    }
    // Delete and Post change only the local dataset; ApplyUpdates sends the change to the provider
    // and returns the number of errors. Without this check a refused write would pass for a stored
    // one.
    if (note->ApplyUpdates() > 0)
        throw rtl::EDatabaseError(note->ApplyErrors().front().message);
}

void TZNotas::ShowDialog(const QString& llave)
{
    ui::TForm dialog;
    dialog.SetName(QStringLiteral("FrmZNotas"));
    dialog.SetCaption(tituloForma_.isEmpty() ? QStringLiteral("Notas") : QStringLiteral("Notas - %1").arg(tituloForma_));
    dialog.SetBorderStyle(ui::TFormBorderStyle::bsDialog);
    dialog.SetPosition(ui::TPosition::poScreenCenter);
    dialog.SetClientWidth(480);
    dialog.SetClientHeight(300);

    auto* label = ui::CreateComponent<ui::TLabel>(&dialog, "LblLlave", &dialog, {8, 8, 464, 16});
    label->SetCaption(QStringLiteral("Registro: %1").arg(llave));
    auto* memo = ui::CreateComponent<TZMemo>(&dialog, "MemNotas", &dialog, {8, 28, 464, 224});
    // The memo takes no more than the 4000 characters given as the width of the text column.
    memo->SetMaxLength(kTextoWidth);
    memo->SetText(LeerNota(llave));

    auto* accept = ui::CreateComponent<ui::TButton>(&dialog, "BtnAceptar", &dialog, {304, 262, 80, 28});
    accept->SetCaption(QStringLiteral("Aceptar"));
    // Stored first: a refusal is shown and the dialog stays open with the text.
    accept->OnClick = [this, &dialog, memo, llave](QObject*) {
        // The key was captured by value when the dialog opened, so the text is stored under the
        // record it was read for. An exception here skips the modal result.
        GuardarNota(llave, memo->Text());
        dialog.SetModalResult(ui::mrOk);
    };
    auto* cancel = ui::CreateComponent<ui::TButton>(&dialog, "BtnCancelar", &dialog, {392, 262, 80, 28});
    cancel->SetCaption(QStringLiteral("Cancelar"));
    cancel->SetModalResult(ui::mrCancel);
    cancel->SetCancel(true);
    dialog.ShowModal();
}

void TZNotas::Click()
{
    // Llave raises before a dialog exists when there is no usable record. The inherited Click
    // follows once the dialog has closed, whether it was accepted or cancelled.
    ShowDialog(Llave());
    ui::TSpeedButton::Click();
}

} // namespace components
