/*
 * Keeps a list of the inserts, edits and deletes made to one dataset, to be read as lines of text
 * or shown in a dialog. A data link or a direct call names the dataset, and the log chains itself
 * onto its post and delete events. The event before the action notes the operation, the changed
 * fields and a delete's key in the pending members. The event after it turns them into an entry,
 * so nothing is logged until that second event arrives.
 */
#include "suite/components/ZDatasetLog.h"

#include "platform/db/DataLink.h"
#include "platform/db/Field.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "suite/components/ZMemo.h"

namespace components {

namespace {

// `event` runs `before` and then the handler it had, or the handler and then
// `after`. The log may go first: the chained handler then only runs the old one.
void ChainBefore(rtl::TNotifyEvent& event, rtl::TNotifyEvent added)
{
    // The earlier handler is copied into the new one before the event is overwritten, so it still
    // runs, and it runs first. The log then sees what that handler changed in the record, and if
    // the handler raises, the log's part is skipped.
    event = [previous = event, added = std::move(added)](QObject* sender) {
        if (previous)
            previous(sender);
        added(sender);
    };
}

void ChainAfter(rtl::TNotifyEvent& event, rtl::TNotifyEvent added)
{
    // Here the added part goes first, so the entry is made even when the earlier handler raises.
    event = [previous = event, added = std::move(added)](QObject* sender) {
        added(sender);
        if (previous)
            previous(sender);
    };
}

QStringList ChangedFields(const db::TDataSet& dataSet)
{
    QStringList names;
    // Fields of other kinds than data are skipped. If A goes from 1 to 2 and B stays at 5, only A
    // is named.
    for (const db::TField* field : dataSet.FieldList())
        if (field->FieldKind() == db::fkData && !(field->Value() == field->OldValue()))
            names << field->FieldName();
    return names;
}

} // namespace

// Brings the log to the dataset of its data source as soon as the source has one.
class TZDatasetLog::Link : public db::TDataLink {
public:
    explicit Link(TZDatasetLog& owner) : owner_(owner) {}

protected:
    void ActiveChanged() override { owner_.Attach(DataSet()); }
    void LayoutChanged() override { owner_.Attach(DataSet()); }

private:
    TZDatasetLog& owner_;
};

TZDatasetLog::TZDatasetLog(rtl::TComponent* owner) : rtl::TComponent(owner), link_(std::make_unique<Link>(*this)) {}

// Defined here because the header only declares Link, and unique_ptr needs the complete type to
// destroy it.
TZDatasetLog::~TZDatasetLog() = default;

db::TDataSource* TZDatasetLog::DataSource() const { return link_->DataSource(); }

void TZDatasetLog::SetDataSource(db::TDataSource* source)
{
    link_->SetDataSource(source);
    // Attaches at once, without waiting for a notice from the link; if the source has no dataset,
    // the log stops listening.
    Attach(link_->DataSet());
}

void TZDatasetLog::SetDataSet(db::TDataSet* dataSet) { Attach(dataSet); }

bool TZDatasetLog::Listening(const QObject* sender) const { return sender && sender == dataSet_.data(); }

void TZDatasetLog::Attach(db::TDataSet* dataSet)
{
    dataSet_ = dataSet;
    // The link attaches on active and layout changes alike, so the dataset hooked last must not be
    // chained again, or one post would be logged twice. A null dataset leaves hooked_ as it is,
    // and listening resumes when that same dataset comes back.
    if (!dataSet || hooked_ == dataSet)
        return;
    hooked_ = dataSet;
    // Handlers left on a dataset that the log no longer follows do nothing more.
    const QPointer<TZDatasetLog> self(this);
    // The handlers stay on the dataset and can outlive the log, hence the guarded pointer instead
    // of a plain this. Listening also proves that the sender is the followed TDataSet, which makes
    // the downcast valid.
    const auto when = [self](void (TZDatasetLog::*action)(db::TDataSet&)) {
        return [self, action](QObject* sender) {
            if (self && self->Listening(sender))
                (self.data()->*action)(*static_cast<db::TDataSet*>(sender));
        };
    };
    ChainBefore(dataSet->BeforePost, when(&TZDatasetLog::RememberPending));
    ChainBefore(dataSet->BeforeDelete, when(&TZDatasetLog::RememberDelete));
    const auto record = [self](QObject* sender) {
        if (self && self->Listening(sender)) {
            const auto* ds = static_cast<db::TDataSet*>(sender);
            // A posted record is named by its key after the post, so a value filled in while
            // posting is included. A deleted record can no longer be read by then, which is why
            // RememberDelete noted its key.
            if (self->pendingOperacion_ != TZOperacion::Borrado)
                self->pendingLlave_ = self->KeyOf(*ds);
            self->Record(self->pendingOperacion_, self->pendingCampos_);
        }
    };
    ChainAfter(dataSet->AfterPost, record);
    ChainAfter(dataSet->AfterDelete, record);
}

void TZDatasetLog::RememberPending(db::TDataSet& dataSet)
{
    // The state must be read before the post, because a successful post ends the insert state.
    const bool inserting = dataSet.State() == db::dsInsert;
    pendingOperacion_ = inserting ? TZOperacion::Insercion : TZOperacion::Modificacion;
    pendingCampos_ = inserting ? QStringList() : ChangedFields(dataSet);
}

void TZDatasetLog::RememberDelete(db::TDataSet& dataSet)
{
    pendingOperacion_ = TZOperacion::Borrado;
    pendingLlave_ = KeyOf(dataSet);
    pendingCampos_.clear();
}

// The key comes from pendingLlave_, which has to be set before this call.
void TZDatasetLog::Record(TZOperacion operacion, QStringList campos)
{
    cambios_.push_back(TZCambio{QDateTime::currentDateTime(), usuario_, operacion, pendingLlave_, std::move(campos)});
}

// Key values 12 and 7 give "12;7". With no configured key and no fields at all, the result is
// empty.
QString TZDatasetLog::KeyOf(const db::TDataSet& dataSet) const
{
    std::vector<const db::TField*> keys;
    if (!camposLlave_.isEmpty()) {
        for (const db::TField* field : dataSet.GetFieldList(camposLlave_))
            keys.push_back(field);
    } else {
        for (db::TField* field : dataSet.FieldList())
            if (field->ProviderFlags() & remote::pfInKey)
                keys.push_back(field);
        if (keys.empty() && dataSet.FieldCount() > 0)
            keys.push_back(dataSet.Fields(0));
    }
    QStringList values;
    for (const db::TField* field : keys)
        values << field->AsString();
    return values.join(QLatin1Char(';'));
}

QString TZDatasetLog::NombreOperacion(TZOperacion operacion)
{
    switch (operacion) {
    case TZOperacion::Insercion: return QStringLiteral("Inserción");
    case TZOperacion::Modificacion: return QStringLiteral("Modificación");
    case TZOperacion::Borrado: return QStringLiteral("Borrado");
    }
    return {};
}

QStringList TZDatasetLog::Lineas() const
{
    QStringList lines;
    for (const TZCambio& c : cambios_) {
        // One arg call fills all four places, so a "%1" inside a user name or key is not taken for
        // a placeholder.
        QString line = QStringLiteral("%1  %2  %3  Llave: %4")
                           .arg(c.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), c.usuario,
                                NombreOperacion(c.operacion), c.llave);
        if (!c.campos.isEmpty())
            line += QStringLiteral("  Campos: %1").arg(c.campos.join(QStringLiteral(", ")));
        lines << line;
    }
    return lines;
}

void TZDatasetLog::Mostrar()
{
    ui::TForm dialog;
    dialog.SetName(QStringLiteral("FrmZDatasetLog"));
    dialog.SetCaption(QStringLiteral("Cambios de la sesión"));
    dialog.SetBorderStyle(ui::TFormBorderStyle::bsDialog);
    dialog.SetPosition(ui::TPosition::poScreenCenter);
    dialog.SetClientWidth(640);
    dialog.SetClientHeight(320);

    auto* memo = new TZMemo(&dialog);
    memo->SetName(QStringLiteral("MemCambios"));
    memo->SetParent(&dialog);
    memo->SetBounds(8, 8, 624, 264);
    memo->SetReadOnly(true);
    // The lines are gathered once, before the dialog opens; it does not follow later changes.
    const QStringList lines = Lineas();
    memo->SetText(lines.isEmpty() ? QStringLiteral("No hay cambios en esta sesión.") : lines.join(QLatin1Char('\n')));

    auto* close = new ui::TButton(&dialog);
    close->SetName(QStringLiteral("BtnCerrar"));
    close->SetParent(&dialog);
    close->SetCaption(QStringLiteral("Cerrar"));
    close->SetBounds(552, 284, 80, 28);
    close->SetModalResult(ui::mrOk);
    close->SetCancel(true);
    close->SetDefault(true);
    dialog.ShowModal();
}

} // namespace components
