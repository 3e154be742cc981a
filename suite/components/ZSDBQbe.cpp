/*
 * Turns typed criteria into a parameterised condition, adds it to a dataset's base query and runs
 * the result. The dialog collects one criterion per offered field and passes them to
 * AceptarCriterios; Build checks and converts them, and Run changes the dataset. Zquery takes the
 * same Build and Run path for conditions given by code. Building is finished before the dataset is
 * touched, so a bad value raises while the old query is still in place. The base text is kept
 * apart from the text last run, so that conditions do not pile up from one query to the next.
 */
#include "suite/components/ZSDBQbe.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CreateComponent.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollBox.h"

#include <QRegularExpression>
#include <algorithm>

namespace components {

namespace {

// IsQbeParam spells this prefix again in its pattern; the two must change together, or Run would
// no longer recognise its own old parameters.
const QString kParamPrefix = QStringLiteral("QBE");

struct OperatorInfo {
    TZOperador op;
    const char* name;
    const char* sql;
};

// The order here is the order of the choices in the dialog, and the first entry is the one
// preselected there.
constexpr OperatorInfo kOperators[] = {
    {TZOperador::Igual, "=", "="},
    {TZOperador::Distinto, "<>", "<>"},
    {TZOperador::Mayor, ">", ">"},
    {TZOperador::MayorIgual, ">=", ">="},
    {TZOperador::Menor, "<", "<"},
    {TZOperador::MenorIgual, "<=", "<="},
    {TZOperador::Comienza, "Comienza con", "LIKE"},
    {TZOperador::Contiene, "Contiene", "LIKE"},
};

// The search result is dereferenced unchecked, which holds because every TZOperador has a row in
// kOperators. A new operator needs its row there.
const OperatorInfo& Info(TZOperador op)
{
    return *std::find_if(std::begin(kOperators), std::end(kOperators), [op](const OperatorInfo& i) { return i.op == op; });
}

bool IsPattern(TZOperador op) { return op == TZOperador::Comienza || op == TZOperador::Contiene; }

// A field name that can stand in the statement as it is.
bool PlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Tells the parameters this component binds from those of the base query. The whole name must
// match: "qbe12" does, "QBE1A" does not. Run drops the matching ones before each query, so a base
// must not give such a name to a parameter of its own.
bool IsQbeParam(const QString& name)
{
    static const QRegularExpression own(QStringLiteral("^QBE[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return own.match(name).hasMatch();
}

bool ContainsWhere(const QString& text) { return text.contains(QLatin1String("WHERE"), Qt::CaseInsensitive); }

// The class library's date pattern (letters case-blind) in the toolkit's letters.
QString DatePattern(const QString& format)
{
    // The month needs a capital letter because Qt reads a small "m" as minutes: "DD/MM/YYYY"
    // becomes "dd/MM/yyyy". Separators pass through unchanged.
    QString pattern;
    for (const QChar c : format) {
        switch (c.toLower().unicode()) {
        case 'd': pattern += QLatin1Char('d'); break;
        case 'm': pattern += QLatin1Char('M'); break;
        case 'y': pattern += QLatin1Char('y'); break;
        default: pattern += c;
        }
    }
    return pattern;
}

// A typed text taken literally by LIKE: its own wildcards are escaped.
QString LikeLiteral(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        // The backslash is escaped as well, since it is the escape character Build declares:
        // "10%_a" becomes "10\%\_a", and a typed backslash is doubled.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// A parameter's name, types and value held by copy, so that it outlives the Clear in
// RestoreParams. Build uses the same shape for the values of new criteria.
struct SavedParam {
    QString name;
    db::TFieldType type;
    db::TParamType paramType;
    rtl::Variant value;
};

std::vector<SavedParam> SaveParams(const db::TParams& params)
{
    std::vector<SavedParam> saved;
    for (int i = 0; i < params.Count(); ++i) {
        const db::TParam& p = params.Items(i);
        saved.push_back({p.Name(), p.DataType(), p.ParamType(), p.Value()});
    }
    return saved;
}

// Rebuilds the whole list in the order of `saved`; whatever else was in `params` is gone
// afterwards.
void RestoreParams(db::TParams& params, const std::vector<SavedParam>& saved)
{
    params.Clear();
    for (const SavedParam& p : saved)
        params.CreateParam(p.type, p.name, p.paramType).SetValue(p.value);
}

} // namespace

// A condition over the criteria and the values it binds.
struct TZSDBQbe::Built {
    QString condition;
    std::vector<SavedParam> params;
};

TZSDBQbe::TZSDBQbe(rtl::TComponent* owner) : ui::TSpeedButton(owner)
{
    SetCaption(QStringLiteral("Query"));
    SetHint(QStringLiteral("Query By Example"));
}

TZSDBQbe::~TZSDBQbe() = default;

db::TClientDataSet& TZSDBQbe::RequireDataset() const
{
    if (!dataSet_)
        throw rtl::EDatabaseError(QStringLiteral("La consulta por ejemplo no tiene conjunto de datos"));
    return *dataSet_;
}

void TZSDBQbe::SetDataset(db::TClientDataSet* dataSet)
{
    dataSet_ = dataSet;
    // Forgetting the last text makes TakeBase accept the new dataset's command text even if it
    // happens to equal what was run on the previous one.
    lastText_.clear();
    criterios_.clear();
    criteriosPendientes_ = false;
    TakeBase();
}

// Say the base is "SELECT * FROM T" and the last run set "SELECT * FROM T WHERE (A = :QBE1)".
// Finding that text unchanged, this keeps the short base; taking it would fix the old criterion
// into every later query. Any other text becomes the new base. Only SetDataset and Inicializar
// come here, so Zquery does not notice a command text changed in between.
void TZSDBQbe::TakeBase()
{
    if (!dataSet_)
        return;
    // The text this component ran is the base with its conditions: the base stays.
    if (lastText_.isEmpty() || dataSet_->CommandText() != lastText_)
        base_ = dataSet_->CommandText();
}

void TZSDBQbe::Inicializar(bool abrir)
{
    RequireDataset();
    TakeBase();
    criterios_.clear();
    criteriosPendientes_ = false;
    if (abrir)
        Zquery(QString());
}

void TZSDBQbe::Zquery(const QString& condicion)
{
    RequireDataset();
    // Pending criteria take part even when PermiteFiltro is off, but then for this one query. If
    // Build or Run raises, the lines after it are skipped and the criteria stay pending.
    const bool withCriteria = permiteFiltro_ || criteriosPendientes_;
    const Built built = Build(withCriteria ? criterios_ : std::vector<TZCriterio>{});
    Run(condicion, built);
    if (criteriosPendientes_ && !permiteFiltro_)
        criterios_.clear();
    criteriosPendientes_ = false;
}

std::vector<db::TField*> TZSDBQbe::CamposConsulta() const
{
    std::vector<db::TField*> fields;
    if (!dataSet_)
        return fields;
    for (db::TField* field : dataSet_->FieldList()) {
        if (field->FieldKind() != db::fkData || !field->Visible() || field->DataType() == db::ftBlob)
            continue;
        // The name goes into the statement unquoted, so one with a space or a symbol is not
        // offered.
        if (!PlainName(field->FieldName()) || excluirCampos_.IndexOf(field->FieldName()) >= 0)
            continue;
        fields.push_back(field);
    }
    return fields;
}

// Looks the name up among the offered fields only, so code that passes an excluded or hidden field
// to AceptarCriterios is refused just like an unknown name. Case and surrounding blanks in the
// name do not matter.
db::TField& TZSDBQbe::OfferedField(const QString& name) const
{
    for (db::TField* field : CamposConsulta())
        if (field->FieldName().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return *field;
    throw rtl::EDatabaseError(QStringLiteral("El campo '%1' no se puede consultar").arg(name));
}

// The comparisons suit every type, while the two LIKE operators are given to string fields only.
// The dialog relies on the order of the result to turn a list index back into an operator.
std::vector<TZOperador> TZSDBQbe::OperadoresDe(const db::TField& field)
{
    std::vector<TZOperador> ops;
    for (const OperatorInfo& info : kOperators)
        if (!IsPattern(info.op) || field.DataType() == db::ftString)
            ops.push_back(info.op);
    return ops;
}

QString TZSDBQbe::NombreOperador(TZOperador operador) { return QString::fromUtf8(Info(operador).name); }

rtl::Variant TZSDBQbe::ConvertValue(const db::TField& field, TZOperador operador, const QString& text) const
{
    switch (field.DataType()) {
    case db::ftString: {
        // Upper case is the server's on both sides, so that both agree on every letter.
        const QString& value = text;
        // The wildcards are added after escaping, so only these act as wildcards: "a_b" gives
        // "a\_b%" here and "%a\_b%" for Contiene.
        if (operador == TZOperador::Comienza)
            return LikeLiteral(value) + QLatin1Char('%');
        if (operador == TZOperador::Contiene)
            return QLatin1Char('%') + LikeLiteral(value) + QLatin1Char('%');
        return value;
    }
    case db::ftDateTime:
        if (usarFormatoFecha_ && !formatoFecha_.trimmed().isEmpty()) {
            const QDate date = QDate::fromString(text.trimmed(), DatePattern(formatoFecha_.trimmed()));
            if (!date.isValid())
                throw rtl::EConvertError(QStringLiteral("'%1' no es una fecha válida").arg(text));
            // A typed date is bound as midnight at the start of that day.
            return QDateTime(date, QTime(0, 0));
        }
        return field.Convert(rtl::Variant(text.trimmed()));
    default: return field.Convert(rtl::Variant(text.trimmed()));
    }
}

TZSDBQbe::Built TZSDBQbe::Build(const std::vector<TZCriterio>& criterios) const
{
    Built built;
    QStringList parts;
    for (const TZCriterio& c : criterios) {
        const db::TField& field = OfferedField(c.campo);
        const bool text = field.DataType() == db::ftString;
        // Blanks alone count as a value for a string field but as no criterion for other types,
        // whose text is trimmed before conversion.
        if (c.valor.isEmpty() || (!text && c.valor.trimmed().isEmpty()))
            continue;
        const std::vector<TZOperador> allowed = OperadoresDe(field);
        if (std::find(allowed.begin(), allowed.end(), c.operador) == allowed.end())
            throw rtl::EDatabaseError(QStringLiteral("El operador '%1' no se aplica al campo '%2'")
                                          .arg(NombreOperador(c.operador), field.DisplayName()));
        // Numbered by the values bound so far, not by position in the list: with the second of
        // three criteria left empty, the others become QBE1 and QBE2. The marker in the text and
        // the bound name therefore agree.
        const QString param = kParamPrefix + QString::number(built.params.size() + 1);
        const bool upper = text && sqlUpperCase_;
        const QString column = upper ? QStringLiteral("UPPER(%1)").arg(field.FieldName()) : field.FieldName();
        const QString marker = upper ? QStringLiteral("UPPER(:%1)").arg(param) : QStringLiteral(":%1").arg(param);
        QString part = QStringLiteral("%1 %2 %3").arg(column, QString::fromLatin1(Info(c.operador).sql), marker);
        // LikeLiteral's backslashes mean something only with this clause. A full part reads, for
        // example, "UPPER(NOMBRE) LIKE UPPER(:QBE1) ESCAPE '\'".
        if (IsPattern(c.operador))
            part += QStringLiteral(" ESCAPE '\\'");
        parts << part;
        built.params.push_back({param, field.DataType(), db::ptInput, ConvertValue(field, c.operador, c.valor)});
    }
    if (!parts.isEmpty())
        built.condition = QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" AND ")));
    return built;
}

// Runs base, then `condicion`, then the built criteria. Either the dataset ends up open on the new
// text, or the exception goes on to the caller after the old text and parameters are put back.
void TZSDBQbe::Run(const QString& condicion, const Built& built)
{
    db::TClientDataSet& ds = RequireDataset();
    if (base_.trimmed().isEmpty() && (!condicion.trimmed().isEmpty() || !built.condition.isEmpty()))
        throw rtl::EDatabaseError(QStringLiteral("La consulta por ejemplo necesita el texto de la consulta"));
    // This stands outside the try block: if it raises, neither the text nor the parameters have
    // been changed yet and there is nothing to restore.
    if (ds.Active())
        ds.CheckBrowseMode();

    QString text = base_ + condicion;
    if (!built.condition.isEmpty()) {
        // Decides the joining word. With base "SELECT * FROM T" and no condition, the criteria
        // follow " WHERE "; with condition " WHERE 1=0" or a Tag other than 0 they follow " AND ".
        const bool hasWhere = Tag() != 0 || ContainsWhere(base_) || ContainsWhere(condicion);
        text += (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + built.condition;
    }

    const bool wasActive = ds.Active();
    const QString oldText = ds.CommandText(), oldLast = lastText_;
    const std::vector<SavedParam> oldParams = SaveParams(ds.Params());
    try {
        // The base query's own parameters keep their values; only those of the previous criteria
        // are replaced, so a shorter list of criteria leaves no stale QBE parameter behind.
        std::vector<SavedParam> params;
        for (const SavedParam& p : oldParams)
            if (!IsQbeParam(p.name))
                params.push_back(p);
        params.insert(params.end(), built.params.begin(), built.params.end());
        RestoreParams(ds.Params(), params);
        ds.Close();
        ds.SetCommandText(text);
        // Recorded together with the command text so that TakeBase can recognise it; the catch
        // block puts both back together.
        lastText_ = text;
        ds.Open();
    } catch (...) {
        // A refused query leaves the dataset with the query it had.
        RestoreParams(ds.Params(), oldParams);
        ds.SetCommandText(oldText);
        lastText_ = oldLast;
        // Reopened only if it was open before, and after parameters and text are back, since Open
        // runs with both.
        if (wasActive && !ds.Active()) {
            try {
                ds.Open();
            } catch (const std::exception&) {
                // The first error is the one to tell.
            }
        }
        throw;
    }
}

void TZSDBQbe::AceptarCriterios(const std::vector<TZCriterio>& criterios)
{
    RequireDataset();
    std::vector<TZCriterio> kept;
    for (const TZCriterio& c : criterios)
        if (!c.valor.isEmpty())
            kept.push_back(c);
    // Built even when no fetch follows, because this is where fields, operators and values are
    // checked. With Refrescar off the result itself is dropped, and Zquery builds it again.
    const Built built = Build(kept);
    if (refrescar_) {
        Run(QString(), built);
        // Stored only after Run has succeeded, so a refused query leaves the earlier criteria in
        // force.
        criterios_ = permiteFiltro_ ? kept : std::vector<TZCriterio>{};
        criteriosPendientes_ = false;
    } else {
        criterios_ = std::move(kept);
        criteriosPendientes_ = true;
    }
}

// Changes only what later queries will add; the rows already fetched stay until the next one.
void TZSDBQbe::QuitarCriterios()
{
    criterios_.clear();
    criteriosPendientes_ = false;
}

namespace {} // namespace

bool TZSDBQbe::OpenDialog()
{
    const std::vector<db::TField*> fields = CamposConsulta();
    if (fields.empty())
        throw rtl::EDatabaseError(QStringLiteral("No hay campos para la consulta"));

    ui::TForm dialog;
    dialog.SetName(QStringLiteral("FrmZSDBQbe"));
    dialog.SetCaption(QStringLiteral("Consulta por ejemplo"));
    dialog.SetBorderStyle(ui::TFormBorderStyle::bsDialog);
    dialog.SetPosition(ui::TPosition::poScreenCenter);
    dialog.SetClientWidth(600);
    dialog.SetClientHeight(420);

    auto* box = ui::CreateComponent<ui::TScrollBox>(&dialog, QStringLiteral("ScbCriterios"), &dialog, {8, 8, 584, 364});
    struct Row {
        db::TField* field;
        ui::TComboBox* op;
        ui::TEdit* value;
        std::vector<TZOperador> ops;
    };
    // The button handlers below refer to this vector, which is sound because they run inside
    // ShowModal, while it is still alive. Each row's `ops` lists the operators in the same order
    // as its combo box.
    std::vector<Row> rows;
    const std::vector<TZCriterio> shown = permiteFiltro_ ? criterios_ : std::vector<TZCriterio>{};
    int top = 6;
    for (db::TField* field : fields) {
        const QString name = field->FieldName();
        ui::CreateComponent<ui::TLabel>(&dialog, QStringLiteral("Lbl") + name, box, {6, top + 4, 200, 16})
            ->SetCaption(field->DisplayName());
        auto* op = ui::CreateComponent<ui::TComboBox>(&dialog, QStringLiteral("Cmb") + name, box, {210, top, 120, 22});
        op->SetStyle(ui::TComboBoxStyle::csDropDownList);
        Row row{field, op, ui::CreateComponent<ui::TEdit>(&dialog, QStringLiteral("Edt") + name, box, {336, top, 220, 22}),
                OperadoresDe(*field)};
        for (TZOperador o : row.ops)
            op->AddItem(NombreOperador(o));
        op->SetItemIndex(0);
        for (const TZCriterio& c : shown)
            if (c.campo.compare(name, Qt::CaseInsensitive) == 0) {
                row.value->SetText(c.valor);
                op->SetItemIndex(static_cast<int>(std::find(row.ops.begin(), row.ops.end(), c.operador) - row.ops.begin()));
            }
        rows.push_back(row);
        top += 26;
    }

    auto* accept = ui::CreateComponent<ui::TButton>(&dialog, QStringLiteral("BtnAceptar"), &dialog, {424, 384, 80, 28});
    accept->SetCaption(QStringLiteral("Aceptar"));
    accept->SetDefault(true);
    // Accepted first: a value that does not convert is shown and the dialog stays.
    accept->OnClick = [this, &dialog, &rows](QObject*) {
        std::vector<TZCriterio> criterios;
        for (const Row& row : rows) {
            // A combo box with nothing selected reports a negative index; it is taken as the first
            // operator.
            const int index = std::max(row.op->ItemIndex(), 0);
            criterios.push_back({row.field->FieldName(), row.ops[static_cast<std::size_t>(index)], row.value->Text()});
        }
        AceptarCriterios(criterios);
        dialog.SetModalResult(ui::mrOk);
    };
    auto* cancel = ui::CreateComponent<ui::TButton>(&dialog, QStringLiteral("BtnCancelar"), &dialog, {512, 384, 80, 28});
    cancel->SetCaption(QStringLiteral("Cancelar"));
    cancel->SetModalResult(ui::mrCancel);
    cancel->SetCancel(true);
    if (permiteFiltro_) {
        auto* clear = ui::CreateComponent<ui::TButton>(&dialog, QStringLiteral("BtnLimpiar"), &dialog, {8, 384, 120, 28});
        clear->SetCaption(QStringLiteral("Quitar criterios"));
        // Empties the edits and nothing more. The criteria go only when the dialog is then
        // accepted: every value is empty, so AceptarCriterios keeps none, and with Refrescar on
        // the base runs alone.
        clear->OnClick = [&rows](QObject*) {
            for (const Row& row : rows)
                row.value->Clear();
        };
    }
    return dialog.ShowModal() == ui::mrOk;
}

// Raises before any dialog appears if no dataset is bound. The dialog's result is not used, so the
// inherited Click also runs after a cancel.
void TZSDBQbe::Click()
{
    RequireDataset();
    OpenDialog();
    ui::TSpeedButton::Click();
}

} // namespace components
