/*
 * Holds a caption and overrides PrintTo, the call through which a printable appends its draw
 * items, placed relative to its band, to the caller's list.
 */
#pragma once
// A fixed caption.

#include "platform/report/QRPrintable.h"

namespace report {

class TQRLabel : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRLabel(rtl::TComponent* owner = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const override;

private:
    QString caption_;
};

} // namespace report
