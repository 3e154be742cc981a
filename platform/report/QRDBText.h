#pragma once
// The display text of a field in the current row of a dataset; nothing for a null
// value, or without a dataset or field.

#include "platform/db/DataSet.h"
#include "platform/report/QRPrintable.h"

namespace report {

class TQRDBText : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRDBText(rtl::TComponent* owner = nullptr);
    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    // What prints for the current row.
    QString Text() const;
    void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const override;

private:
    QPointer<db::TDataSet> dataSet_;
    QString dataField_;
};

} // namespace report
