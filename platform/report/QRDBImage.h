#pragma once
// The picture held in a blob field of the current row; nothing for a null value or
// bytes that are not a picture.

#include "platform/db/DataSet.h"
#include "platform/report/QRPrintable.h"

namespace report {

class TQRDBImage : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRDBImage(rtl::TComponent* owner = nullptr);
    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    bool Center = true;
    bool Stretch = false;
    void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const override;

private:
    QPointer<db::TDataSet> dataSet_;
    QString dataField_;
};

} // namespace report
