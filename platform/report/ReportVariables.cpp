/*
 * Keeps categories and variables in one flat list whose order carries the grouping. AddCategory
 * opens a group, and AddVariable stamps each later variable with that category's name; lookups go
 * through the list from the front.
 */
#include "platform/report/ReportVariables.h"

namespace report {

void TReportVariables::AddCategory(const QString& name) { entries_.push_back({name, QString(), true, name}); }

void TReportVariables::AddVariable(const QString& name, const QString& expression)
{
    QString category;
    // The last category is the nearest one from the end; with none the name stays empty.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->isCategory) {
            category = it->name;
            break;
        }
    entries_.push_back({name, expression, false, category});
}

// Of two variables with the same name the first one added is found.
const TReportVariable* TReportVariables::Find(const QString& name) const
{
    for (const TReportVariable& entry : entries_)
        if (!entry.isCategory && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

TReportVariable* TReportVariables::Find(const QString& name)
{
    return const_cast<TReportVariable*>(static_cast<const TReportVariables*>(this)->Find(name));
}

QStringList TReportVariables::Names() const
{
    QStringList names;
    for (const TReportVariable& entry : entries_)
        if (!entry.isCategory)
            names << entry.name;
    return names;
}

QStringList TReportVariables::Categories() const
{
    QStringList names;
    for (const TReportVariable& entry : entries_)
        if (entry.isCategory)
            names << entry.name;
    return names;
}

} // namespace report
