/*
 * Shows a message about a field when the user presses a label tied to it. Each label has one link
 * record holding its entry, key name and field name; Hook creates it and takes over the label's
 * mouse-down event. A press builds the text from that record, the current row of the dataset and
 * the optional resolver. AsignarEventosMouseDown drops all links first, so CrearLlavesInformacion
 * has to be called after it.
 */
#include "suite/components/ZInfoAyuda.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageService.h"

#include <QStringList>
#include <algorithm>

namespace components {

TZInfoAyuda::TZInfoAyuda(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// The mouse handlers capture this, so they must be taken off the labels that are still alive.
TZInfoAyuda::~TZInfoAyuda() { Unhook(); }

db::TDataSet* TZInfoAyuda::DataSet() const
{
    // A data source that is set wins even when it has no dataset; dataSet_ counts only without a
    // source, or once the source is destroyed.
    if (dataSource_)
        return dataSource_->DataSet();
    return dataSet_;
}

void TZInfoAyuda::SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }

void TZInfoAyuda::SetDataSource(db::TDataSource* source) { dataSource_ = source; }

void TZInfoAyuda::AsignarEventosMouseDown(const std::vector<ui::TLabel*>& labels, const rtl::Variant& values)
{
    Unhook();
    const bool array = values.IsArray() && values.ArrayDimCount() == 1;
    // Without a one-dimensional array the range 0 to -1 is empty, so no label gets an entry.
    const int low = array ? values.ArrayLowBound() : 0;
    const int high = array ? values.ArrayHighBound() : -1;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i])
            continue;
        Link& link = Hook(labels[i]);
        const int index = static_cast<int>(i);
        // The label's position is compared with the array's own bounds: with bounds 1 to 3, label
        // 0 gets no entry and label 1 gets element 1.
        if (index >= low && index <= high) {
            link.hasEntry = true;
            link.entry = values[index].ToStringOrEmpty();
        }
    }
}

void TZInfoAyuda::CrearLlavesInformacion(const QString& keyName, const QString& fieldName, ui::TLabel* label)
{
    if (!label)
        return;
    // An entry the label already has is kept; only the key and field names are replaced.
    Link& link = Hook(label);
    link.keyName = keyName;
    link.fieldName = fieldName;
}

TZInfoAyuda::Link* TZInfoAyuda::Find(ui::TLabel* label)
{
    auto it = std::find_if(links_.begin(), links_.end(), [label](const Link& l) { return l.label == label; });
    return it == links_.end() ? nullptr : &*it;
}

const TZInfoAyuda::Link* TZInfoAyuda::Find(ui::TLabel* label) const { return const_cast<TZInfoAyuda*>(this)->Find(label); }

TZInfoAyuda::Link& TZInfoAyuda::Hook(ui::TLabel* label)
{
    if (Link* existing = Find(label))
        return *existing;
    // This replaces any handler the label had, and Unhook clears the event rather than restoring
    // it.
    label->OnMouseDown = [this, label](QObject*, int, ui::TShiftState, int, int) { Pressed(label); };
    links_.push_back(Link{label, false, {}, {}, {}});
    // The reference points into the vector, so it is good only until the next label is added or
    // the links are cleared.
    return links_.back();
}

void TZInfoAyuda::Unhook()
{
    for (const Link& link : links_)
        if (link.label)
            link.label->OnMouseDown = nullptr;
    links_.clear();
}

QString TZInfoAyuda::CodeOf(const QString& fieldName) const
{
    const db::TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || fieldName.isEmpty())
        return {};
    return dataSet->FieldByName(fieldName).AsString();
}

QString TZInfoAyuda::Informacion(ui::TLabel* label) const
{
    const Link* link = Find(label);
    if (!link)
        return {};
    QStringList lines;
    if (!link->fieldName.isEmpty()) {
        // With an inactive dataset this line still appears, with no code after the colon.
        lines << QStringLiteral("Código: %1").arg(CodeOf(link->fieldName));
        if (resolver_)
            lines << QStringLiteral("Nombre: %1").arg(resolver_(link->fieldName));
    }
    if (link->hasEntry)
        lines << QStringLiteral("Programa: %1").arg(link->entry);
    return lines.join(QLatin1Char('\n'));
}

void TZInfoAyuda::Pressed(ui::TLabel* label)
{
    const QString text = Informacion(label);
    if (!text.isEmpty())
        ui::MessageDlg(text, ui::TMsgDlgType::mtInformation, ui::mbOK);
}

bool TZInfoAyuda::TieneEntrada(ui::TLabel* label) const
{
    const Link* link = Find(label);
    return link && link->hasEntry;
}

QString TZInfoAyuda::Entrada(ui::TLabel* label) const
{
    const Link* link = Find(label);
    return link ? link->entry : QString();
}

QString TZInfoAyuda::Llave(ui::TLabel* label) const
{
    const Link* link = Find(label);
    return link ? link->keyName : QString();
}

QString TZInfoAyuda::Campo(ui::TLabel* label) const
{
    const Link* link = Find(label);
    return link ? link->fieldName : QString();
}

} // namespace components
