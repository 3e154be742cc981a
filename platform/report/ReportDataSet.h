#pragma once
// A data set of the report: one dataset of the application offered to templates under
// a user name, with its fields under aliases (each alias its field's name unless
// given). Templates write a field as UserName."ALIAS".

#include "platform/db/DataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

namespace report {

class TReportDataSet : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TReportDataSet(rtl::TComponent* owner = nullptr);

    QString UserName() const { return userName_; }
    void SetUserName(const QString& name) { userName_ = name; }
    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet);

    // "ALIAS=FIELD" lines; empty: every field under its own name, in the dataset's order.
    QStringList FieldAliases() const { return aliases_; }
    void SetFieldAliases(const QStringList& aliases);
    // Kept as stored: whether a run closes the dataset after it, and whether decimal
    // fields read as currency. The engine closes nothing and converts nothing.
    bool CloseDataSource() const { return closeDataSource_; }
    void SetCloseDataSource(bool close) { closeDataSource_ = close; }
    bool BCDToCurrency() const { return bcdToCurrency_; }
    void SetBCDToCurrency(bool convert) { bcdToCurrency_ = convert; }

    // The aliases offered, in order.
    QStringList FieldNames() const;
    // The field behind an alias (letter case ignored); nullptr when none or closed.
    db::TField* Field(const QString& alias) const;
    // The current row's value; null when the alias names no field.
    rtl::Variant Value(const QString& alias) const;
    // The current row's value as a control shows it; '' for null.
    QString DisplayText(const QString& alias) const;

private:
    QString FieldOf(const QString& alias) const;

    QString userName_;
    QPointer<db::TDataSet> dataSet_;
    QStringList aliases_;
    QHash<QString, QString> fieldByAlias_; // by upper-case alias; the first line of an alias wins
    bool closeDataSource_ = false;
    bool bcdToCurrency_ = false;
};

} // namespace report
