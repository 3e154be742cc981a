#pragma once
// Field information on labels: a press on a linked label shows the code held by the
// linked field in the current record of the dataset, the name that goes with it
// (when a resolver is given) and the entry handed over for the label. A new
// hand-over of labels replaces the earlier one.

#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Label.h"

namespace components {

class TZInfoAyuda : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TZInfoAyuda(rtl::TComponent* owner = nullptr);
    ~TZInfoAyuda() override;

    // The dataset whose current record the linked fields are read from; a data
    // source, when given, names it instead.
    db::TDataSet* DataSet() const;
    void SetDataSet(db::TDataSet* dataSet);
    db::TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(db::TDataSource* source);

    // The name shown for a linked field (the field's name is passed).
    using TResolverNombre = std::function<QString(const QString& field)>;
    void SetResolverNombre(TResolverNombre resolver) { resolver_ = std::move(resolver); }

    // Hooks the labels' mouse presses; element i of the array (by index) is the
    // entry of label i. A label beyond the array, or with no array at all, gets no
    // entry. Replaces the labels, entries and links of an earlier call.
    void AsignarEventosMouseDown(const std::vector<ui::TLabel*>& labels, const rtl::Variant& values);
    // Links a label to a key name and a field of the dataset (hooking it when
    // needed); a later link of the same label replaces it.
    void CrearLlavesInformacion(const QString& keyName, const QString& fieldName, ui::TLabel* label);

    // What a press on the label shows; empty when the label is neither linked nor
    // has an entry.
    QString Informacion(ui::TLabel* label) const;
    bool TieneEntrada(ui::TLabel* label) const;
    QString Entrada(ui::TLabel* label) const;
    QString Llave(ui::TLabel* label) const;
    QString Campo(ui::TLabel* label) const;
    int LabelCount() const { return static_cast<int>(links_.size()); }

private:
    struct Link {
        QPointer<ui::TLabel> label;
        bool hasEntry = false;
        QString entry;
        QString keyName;
        QString fieldName;
    };
    Link* Find(ui::TLabel* label);
    const Link* Find(ui::TLabel* label) const;
    Link& Hook(ui::TLabel* label);
    void Unhook();
    void Pressed(ui::TLabel* label);
    QString CodeOf(const QString& fieldName) const;

    std::vector<Link> links_;
    QPointer<db::TDataSet> dataSet_;
    QPointer<db::TDataSource> dataSource_;
    TResolverNombre resolver_;
};

} // namespace components
