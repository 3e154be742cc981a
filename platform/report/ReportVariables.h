#pragma once
// The list of a template's report variables: category entries (their names begin with
// a blank) each followed by its variables. A variable may declare an expression; the
// report evaluates it and then lets its value event answer (TReport::VariableValue).

#include <QString>
#include <QStringList>
#include <vector>

namespace report {

struct TReportVariable {
    QString name;
    QString expression; // empty: declared without a value
    bool isCategory = false;
    QString category; // the category entry above it ("" before any)
};

class TReportVariables {
public:
    // Appends a category entry; the variables added after it belong to it.
    void AddCategory(const QString& name);
    // Appends a variable under the last category.
    void AddVariable(const QString& name, const QString& expression = QString());
    void Clear() { entries_.clear(); }

    // The entries in order, categories included.
    const std::vector<TReportVariable>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // The variable (not a category) by name, letter case ignored; nullptr when none.
    const TReportVariable* Find(const QString& name) const;
    TReportVariable* Find(const QString& name);
    QStringList Names() const;      // variables only, in order
    QStringList Categories() const; // category names, in order

private:
    std::vector<TReportVariable> entries_;
};

} // namespace report
