#pragma once
// A value of the run: the report title, the page number, the date, the time, the
// date and time, or the number of detail records printed so far; after a prefix text.

#include "platform/report/QRPrintable.h"

namespace report {

enum class TQRSysDataType { qrsTime, qrsDate, qrsDateTime, qrsPageNumber, qrsReportTitle, qrsDetailCount, qrsDetailNo };

class TQRSysData : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRSysData(rtl::TComponent* owner = nullptr);
    TQRSysDataType Data() const { return data_; }
    void SetData(TQRSysDataType data) { data_ = data; }
    QString Text() const { return text_; }
    void SetText(const QString& prefix) { text_ = prefix; }
    // The value as it prints in the context (without the prefix).
    QString Value(const TQRPrintContext& context) const;
    void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const override;

private:
    TQRSysDataType data_ = TQRSysDataType::qrsTime;
    QString text_;
};

} // namespace report
