#include "reports/WorkGroupTemplate.h"

#include "platform/report/ReportError.h"
#include "workgroups/Steps.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

// The resource lives in the module's static library; nothing else would pull it in.
static void InitWorkGroupResource() { Q_INIT_RESOURCE(RptNmVolpa); }

namespace nmvolpa {

namespace {

const QString kRowPrefix = QStringLiteral("Paso");

// The step fields a row prints.
constexpr const char* StepNames::*kRowFields[] = {
    &StepNames::shiftField,
    &StepNames::nameField,
    &StepNames::durationField,
    &StepNames::restField,
};

// "Paso1Codigo" is a cell of step 1's row; "Paso12Codigo" is not.
bool IsFirstRowCell(const report::TTemplateElement& element)
{
    const QString first = kRowPrefix + QString::number(kSteps.front().number);
    return element.name.startsWith(first, Qt::CaseInsensitive) && element.name.size() > first.size()
           && !element.name.at(first.size()).isDigit();
}

QString Quoted(const char* fieldName) { return QLatin1Char('"') + QLatin1String(fieldName) + QLatin1Char('"'); }

// The quoted fields of one step's row, in the order of kRowFields.
using RowQuotes = std::array<QString, std::size(kRowFields)>;

RowQuotes QuotesOf(const StepNames& step)
{
    RowQuotes quotes;
    for (std::size_t i = 0; i < quotes.size(); ++i)
        quotes[i] = Quoted(step.*kRowFields[i]);
    return quotes;
}

// A field is written quoted after its data set, so the quotes keep "TUR_ROT1" from
// matching inside a longer name.
QString StepText(const QString& text, const RowQuotes& first, const StepNames& step, const RowQuotes& quotes)
{
    if (text == QString::number(kSteps.front().number))
        return QString::number(step.number);
    QString result = text;
    for (std::size_t i = 0; i < quotes.size(); ++i)
        result.replace(first[i], quotes[i]);
    return result;
}

report::TTemplateElement StepCell(const report::TTemplateElement& cell, const RowQuotes& first, const StepNames& step,
                                  const RowQuotes& quotes, double offset)
{
    report::TTemplateElement copy = cell;
    copy.name = kRowPrefix + QString::number(step.number)
                + cell.name.mid(kRowPrefix.size() + QString::number(kSteps.front().number).size());
    copy.text = StepText(cell.text, first, step, quotes);
    copy.rect.translate(0, offset);
    return copy;
}

QString ReadResource()
{
    // Must come before the open, since the path resolves only once the resource is registered.
    InitWorkGroupResource();
    QFile file(QString::fromLatin1(kWorkGroupTemplatePath));
    if (!file.open(QIODevice::ReadOnly))
        throw report::EReportError(QStringLiteral("No se pudo leer la plantilla %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

void RepeatStepRow(report::TTemplateBand& band)
{
    // The names the band holds, letter case ignored: one look-up per copied cell.
    QSet<QString> names;
    for (const report::TTemplateElement& element : band.elements)
        names.insert(element.name.toCaseFolded());
    std::vector<report::TTemplateElement> row;
    std::copy_if(band.elements.begin(), band.elements.end(), std::back_inserter(row), IsFirstRowCell);
    if (row.empty())
        return;
    const auto tallest = std::max_element(row.begin(), row.end(),
                                          [](const auto& a, const auto& b) { return a.rect.height() < b.rect.height(); });
    const double pitch = tallest->rect.height();
    const RowQuotes first = QuotesOf(kSteps.front());
    for (const StepNames& step : std::span(kSteps).subspan(1)) {
        const RowQuotes quotes = QuotesOf(step);
        for (const report::TTemplateElement& cell : row) {
            report::TTemplateElement copy =
                StepCell(cell, first, step, quotes, pitch * (step.number - kSteps.front().number));
            // A template written with its rows (the designer's) keeps them as they are.
            if (const QString key = copy.name.toCaseFolded(); !names.contains(key)) {
                names.insert(key);
                band.elements.push_back(std::move(copy));
            }
        }
    }
}

void CompleteStepRows(report::TReportTemplate& t)
{
    for (report::TTemplatePage& page : t.pages)
        for (report::TTemplateBand& band : page.bands)
            if (band.name.compare(QLatin1String(kWorkGroupBand), Qt::CaseInsensitive) == 0)
                RepeatStepRow(band);
}

report::TReportTemplate WorkGroupTemplate()
{
    report::TReportTemplate result = report::TReportTemplate::FromXml(ReadResource());
    CompleteStepRows(result);
    return result;
}

} // namespace nmvolpa
