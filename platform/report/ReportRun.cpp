/*
 * Prepares a template report: it lays out the template's pages one after another and answers what
 * expressions and the script ask on the way. Prepare takes each page through PreparePage, which
 * wraps the bands as sources, finds the master rows and runs the layout engine. The band sources
 * and the script are given this object, which answers for texts, fields and variables. state_ ties
 * them together: one page number, row and set of counts serves layout, expressions and script.
 * What the script sets is kept in texts_ and variables_, not in the template.
 */
#include "platform/report/ReportRun.h"

#include "platform/db/Field.h"
#include "platform/remote/DataPacket.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateBand.h"
#include "platform/rtl/SysUtils.h"

namespace report {

TReportRun::TReportRun(TReport& report, bool withScript) : report_(report)
{
    state_.preparedAt = QDateTime::currentDateTime();
    state_.title = report.DocumentTitle();
    if (withScript && !rtl::Trim(report.Template().script).isEmpty()) {
        script_ = std::make_unique<TLuaScript>(*this, report.ScriptLimits);
        script_->Load(report.Template().script);
    }
}

TReportRun::~TReportRun() = default;

TPreparedReport TReportRun::Prepare()
{
    TPreparedReport all;
    all.Title = state_.title;
    all.PreparedAt = state_.preparedAt;
    for (const TTemplatePage& page : report_.Template().pages) {
        all.Append(PreparePage(page));
    }
    return all;
}

TPreparedReport TReportRun::PreparePage(const TTemplatePage& page)
{
    // sources owns what bands points to. Growing sources moves the pointers, not the objects, so
    // the addresses in bands hold; both must live until Run returns.
    std::vector<std::unique_ptr<TTemplateBandSource>> sources;
    std::vector<IBand*> bands;
    for (const TTemplateBand& band : page.bands) {
        sources.push_back(std::make_unique<TTemplateBandSource>(band, *this));
        bands.push_back(sources.back().get());
    }
    TLayoutSettings settings;
    settings.page.paperWidth = page.paperWidth;
    settings.page.paperHeight = page.paperHeight;
    settings.page.orientation = page.orientation;
    settings.page.leftMargin = page.leftMargin;
    settings.page.topMargin = page.topMargin;
    settings.page.rightMargin = page.rightMargin;
    settings.page.bottomMargin = page.bottomMargin;
    // The template's pages as printed: width and height as given, whatever the orientation.
    if (page.orientation == ui::TPrinterOrientation::poLandscape)
        std::swap(settings.page.paperWidth, settings.page.paperHeight);
    const std::unique_ptr<IRowSource> rows = MasterRows(page);
    return TLayoutEngine().Run(settings, bands, rows.get(), state_);
}

// The first master data band decides the rows: its data set's, or rowCount plain rows when it
// names none. The result is null with no such band or a rowCount of 0 or less.
std::unique_ptr<IRowSource> TReportRun::MasterRows(const TTemplatePage& page)
{
    for (const TTemplateBand& band : page.bands) {
        if (band.kind != TTemplateBandKind::MasterData)
            continue;
        if (band.dataSet.isEmpty())
            return band.rowCount > 0 ? std::make_unique<TCountedRows>(band.rowCount) : nullptr;
        const TReportDataSet* dataSet = report_.FindDataSet(band.dataSet);
        if (!dataSet)
            throw EReportError(QStringLiteral("El conjunto de datos '%1' no existe en el informe").arg(band.dataSet));
        return std::make_unique<TDataSetRows>(dataSet->DataSet());
    }
    return nullptr;
}

// Keyed by the element's address, so the template must not change during a run. The reference
// stays good while later elements are added, as unordered_map does not move its entries.
const TReportRun::ParsedElement& TReportRun::Parsed(const TTemplateElement& element)
{
    auto found = parsed_.find(&element);
    if (found == parsed_.end())
        found = parsed_.emplace(&element, ParsedElement{element.name.toUpper(), TParsedText(element.text)}).first;
    return found->second;
}

QString TReportRun::TextOf(const TTemplateElement& element) const
{
    return texts_.value(element.name.toUpper(), element.text);
}

// The template's text is parsed once and reused, while a text from the script is expanded afresh
// each time, since the script may change it between two prints.
QString TReportRun::PrintedText(const TTemplateElement& element)
{
    const ParsedElement& parsed = Parsed(element);
    const auto set = texts_.constFind(parsed.upperName);
    if (set == texts_.cend())
        return parsed.text.Expand(*this, element.displayFormat);
    // Each print of a text the script set is a copy the pages keep: it counts
    // against the script's memory.
    const QString text = TExpression::Expand(*set, *this, element.displayFormat);
    script_->HandText(text);
    return text;
}

void TReportRun::CallProcedure(const QString& procedure, const QString& band)
{
    if (!script_)
        throw EReportError(QStringLiteral("No existe el procedimiento '%1' en el script del informe").arg(procedure));
    script_->Call(procedure, band);
}

// A closed data set gives Null before the field name is looked at, so an unknown field is an error
// only on an open one.
rtl::Variant TReportRun::FieldValue(const QString& dataSet, const QString& field)
{
    const TReportDataSet* set = report_.FindDataSet(dataSet);
    if (!set)
        throw EReportError(QStringLiteral("El conjunto de datos '%1' no existe en el informe").arg(dataSet));
    if (!set->DataSet() || !set->DataSet()->Active())
        return rtl::Variant(rtl::Variant::Null);
    const db::TField* found = set->Field(field);
    if (!found)
        throw EReportError(QStringLiteral("El campo '%1' no existe en '%2'").arg(field, dataSet));
    return found->Value();
}

QByteArray TReportRun::FieldBytes(const QString& dataSet, const QString& field)
{
    if (dataSet.isEmpty() || field.isEmpty())
        return {};
    const rtl::Variant value = FieldValue(dataSet, field);
    return value.IsClear() ? QByteArray() : remote::VariantToBlob(value);
}

QImage TReportRun::FieldPicture(const QString& dataSet, const QString& field)
{
    const QByteArray bytes = FieldBytes(dataSet, field);
    Picture& picture = pictures_[dataSet.toUpper() + QLatin1Char('.') + field.toUpper()];
    if (picture.image.isNull() || picture.bytes != bytes) {
        picture.bytes = bytes;
        picture.image = QImage::fromData(bytes);
    }
    return picture.image;
}

// Date and time come from state_.preparedAt, not from the clock, so pages laid out at different
// moments print the same ones.
bool TReportRun::SystemValue(const QString& name, rtl::Variant& value) const
{
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PAGE#"))
        value = rtl::Variant(state_.page);
    else if (upper == QLatin1String("LINE#"))
        value = rtl::Variant(state_.row);
    else if (upper == QLatin1String("DATE"))
        value = rtl::Variant(QDateTime(state_.preparedAt.date(), QTime(0, 0)));
    else if (upper == QLatin1String("TIME"))
        value = rtl::Variant(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), state_.preparedAt));
    else
        return false;
    return true;
}

// The first source that knows the name answers: system values, script globals, declared variables,
// the value event. A declared variable counts as known even when its value is empty; an undeclared
// name only when the event fills it.
bool TReportRun::NameValue(const QString& name, rtl::Variant& value)
{
    if (SystemValue(name, value))
        return true;
    if (script_ && script_->Global(name, value))
        return true;
    if (report_.Template().variables.Find(name)) {
        value = Variable(name);
        return true;
    }
    // Not declared: the value event may still know it.
    value = rtl::Variant();
    if (report_.OnGetValue)
        report_.OnGetValue(name, value);
    return !value.IsEmpty();
}

// A script global answers at once. Otherwise the declared expression gives a value, one set by the
// script replaces it, and the value event comes last and may change the result.
rtl::Variant TReportRun::Variable(const QString& name)
{
    rtl::Variant value;
    if (script_ && script_->Global(name, value))
        return value;
    const QString key = name.toUpper();
    // If A's expression asks for B and B's for A, the second request for A finds it in evaluating_
    // and stops the endless recursion.
    if (evaluating_.contains(key))
        throw EReportError(QStringLiteral("La variable '%1' se refiere a sí misma").arg(name));
    value = rtl::Variant();
    if (const TReportVariable* declared = report_.Template().variables.Find(name);
        declared && !declared->expression.isEmpty()) {
        evaluating_.insert(key);
        try {
            value = TExpression::Evaluate(declared->expression, *this);
        } catch (...) {
            // Without this a failed evaluation would make every later request look like a cycle.
            evaluating_.remove(key);
            throw;
        }
        evaluating_.remove(key);
    }
    if (variables_.contains(key))
        value = variables_.value(key);
    if (report_.OnGetValue)
        report_.OnGetValue(name, value);
    return value;
}

rtl::Variant TReportRun::Aggregate(const QString& function, const QString& band)
{
    if (!report_.Template().FindBand(band))
        throw EReportError(QStringLiteral("La banda '%1' no existe en el informe").arg(band));
    return rtl::Variant(state_.Count(band));
}

void TReportRun::SetVariable(const QString& name, const rtl::Variant& value) { variables_.insert(name.toUpper(), value); }

QString TReportRun::ElementText(const QString& element)
{
    const TTemplateElement* found = report_.Template().FindElement(element);
    if (!found)
        throw EReportError(QStringLiteral("El elemento '%1' no existe en el informe").arg(element));
    return TextOf(*found);
}

// Stored under the name, not the element, so elements that share a name all print the new text.
void TReportRun::SetElementText(const QString& element, const QString& text)
{
    const TTemplateElement* found = report_.Template().FindElement(element);
    if (!found)
        throw EReportError(QStringLiteral("El elemento '%1' no existe en el informe").arg(element));
    texts_.insert(found->name.toUpper(), text);
}

} // namespace report
