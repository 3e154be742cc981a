/*
 * Maps the names that templates use to the fields of one dataset. SetFieldAliases turns the alias
 * lines into a lookup table, FieldOf resolves a name through it, and Field, which Value and
 * DisplayText build on, finds the field in the open dataset. Once there are aliases, only the
 * listed names resolve.
 */
#include "platform/report/ReportDataSet.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace report {

TReportDataSet::TReportDataSet(rtl::TComponent* owner) : rtl::TComponent(owner) {}

void TReportDataSet::SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }

QStringList TReportDataSet::FieldNames() const
{
    QStringList names;
    if (!aliases_.isEmpty()) {
        for (const QString& line : aliases_)
            names << line.section(QLatin1Char('='), 0, 0).trimmed();
        return names;
    }
    if (dataSet_)
        for (const db::TField* field : dataSet_->FieldList())
            names << field->FieldName();
    return names;
}

void TReportDataSet::SetFieldAliases(const QStringList& aliases)
{
    aliases_ = aliases;
    fieldByAlias_.clear();
    for (const QString& line : aliases_) {
        // The line "Total = AMOUNT" is stored under TOTAL with the value AMOUNT. A line without an
        // equals sign, such as "Code", is stored under CODE and stands for the field Code.
        const int equals = line.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? line : line.left(equals)).trimmed();
        const QString key = name.toUpper();
        if (!fieldByAlias_.contains(key))
            fieldByAlias_.insert(key, equals < 0 ? name : line.mid(equals + 1).trimmed());
    }
}

QString TReportDataSet::FieldOf(const QString& alias) const
{
    if (aliases_.isEmpty())
        return alias;
    // Templates mostly write an alias as it is kept, in upper case.
    if (const auto exact = fieldByAlias_.constFind(alias); exact != fieldByAlias_.cend())
        return *exact;
    // An alias outside the list gives an empty name, not the alias itself.
    return fieldByAlias_.value(alias.toUpper());
}

db::TField* TReportDataSet::Field(const QString& alias) const
{
    // The guarded pointer is null once the dataset is destroyed, so that case and a closed dataset
    // both end here.
    if (!dataSet_ || !dataSet_->Active())
        return nullptr;
    return dataSet_->FindField(FieldOf(alias));
}

rtl::Variant TReportDataSet::Value(const QString& alias) const
{
    const db::TField* field = Field(alias);
    return field ? field->Value() : rtl::Variant(rtl::Variant::Null);
}

QString TReportDataSet::DisplayText(const QString& alias) const
{
    const db::TField* field = Field(alias);
    return field && !field->IsNull() ? field->DisplayText() : QString();
}

} // namespace report
