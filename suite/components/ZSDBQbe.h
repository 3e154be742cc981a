#pragma once
// Query-by-example over a client dataset: a press opens a dialog of criteria over
// the dataset's fields (less ExcluirCampos); accepting them fetches the rows again
// with the criteria added to the dataset's command text. Every value typed into
// the criteria travels as a bound parameter (":QBE1", ":QBE2", ... among the
// dataset's Params); field names come only from the dataset's own fields.
//
// The command text at SetDataset (or Inicializar) is the base; Zquery runs the
// base with a condition appended (empty: the base alone). A base that already has
// a condition is told by a Tag other than 0 (or a WHERE in it): the criteria then
// join it with AND.

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>
#include <vector>

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

namespace components {

enum class TZOperador { Igual, Distinto, Mayor, MayorIgual, Menor, MenorIgual, Comienza, Contiene };

// One criterion: a field, an operator and the value as typed (empty: no criterion).
struct TZCriterio {
    QString campo;
    TZOperador operador = TZOperador::Igual;
    QString valor;
    bool operator==(const TZCriterio&) const = default;
};

class TZSDBQbe : public ui::TSpeedButton {
    Q_OBJECT
public:
    explicit TZSDBQbe(rtl::TComponent* owner = nullptr);
    ~TZSDBQbe() override;

    db::TClientDataSet* Dataset() const { return dataSet_; }
    // Binds the dataset; its command text becomes the base.
    void SetDataset(db::TClientDataSet* dataSet);

    // The date format in the class library's pattern ("dd/MM/yyyy", letters
    // case-blind) with which typed dates are read while UsarFormatoFecha is on;
    // otherwise a date field converts the text itself.
    QString FormatoFecha() const { return formatoFecha_; }
    void SetFormatoFecha(const QString& format) { formatoFecha_ = format; }
    bool UsarFormatoFecha() const { return usarFormatoFecha_; }
    void SetUsarFormatoFecha(bool on) { usarFormatoFecha_ = on; }

    // Takes the dataset's command text as the base again and drops the criteria;
    // `abrir` runs the base at once.
    void Inicializar(bool abrir);
    // Fetches the base with `condicion` appended (code's text, e.g. " WHERE 1=0"),
    // and the criteria in force when PermiteFiltro keeps them.
    void Zquery(const QString& condicion);

    // Text criteria compare in upper case on both sides.
    bool SQLUpperCase() const { return sqlUpperCase_; }
    void SetSQLUpperCase(bool on) { sqlUpperCase_ = on; }
    // Fields not offered for criteria.
    rtl::TStringList& ExcluirCampos() { return excluirCampos_; }
    const rtl::TStringList& ExcluirCampos() const { return excluirCampos_; }
    // On: accepted criteria stay in force for later queries until cleared, and the
    // dialog shows them again. Off: they apply to the query the dialog runs only.
    bool PermiteFiltro() const { return permiteFiltro_; }
    void SetPermiteFiltro(bool on) { permiteFiltro_ = on; }
    // On: accepting the criteria fetches at once. Off: they wait for the next Zquery.
    bool Refrescar() const { return refrescar_; }
    void SetRefrescar(bool on) { refrescar_ = on; }

    // The fields offered: data fields of the dataset, visible, not excluded, not
    // binary, with plain names.
    std::vector<db::TField*> CamposConsulta() const;
    const std::vector<TZCriterio>& Criterios() const { return criterios_; }
    // Accepts criteria as the dialog does (checked and converted first; a bad value
    // raises and changes nothing).
    void AceptarCriterios(const std::vector<TZCriterio>& criterios);
    void QuitarCriterios();
    QString BaseSQL() const { return base_; }

    static QString NombreOperador(TZOperador operador);
    static std::vector<TZOperador> OperadoresDe(const db::TField& field);

    // The press: the criteria dialog.
    void Click() override;

private:
    struct Built;
    db::TClientDataSet& RequireDataset() const;
    void TakeBase();
    Built Build(const std::vector<TZCriterio>& criterios) const;
    db::TField& OfferedField(const QString& name) const;
    rtl::Variant ConvertValue(const db::TField& field, TZOperador operador, const QString& text) const;
    void Run(const QString& condicion, const Built& built);
    bool OpenDialog();

    QPointer<db::TClientDataSet> dataSet_;
    QString base_;
    QString lastText_; // the command text this component set last
    QString formatoFecha_;
    rtl::TStringList excluirCampos_;
    std::vector<TZCriterio> criterios_;
    bool criteriosPendientes_ = false; // accepted without a fetch (Refrescar off)
    bool usarFormatoFecha_ = false;
    bool sqlUpperCase_ = false;
    bool permiteFiltro_ = true;
    bool refrescar_ = true;
};

} // namespace components
