#pragma once
// A rectangle, a circle or a rule across the control's box.

#include "platform/report/QRPrintable.h"

namespace report {

enum class TQRShapeType { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };

class TQRShape : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRShape(rtl::TComponent* owner = nullptr);
    TQRShapeType Shape() const { return shape_; }
    void SetShape(TQRShapeType shape) { shape_ = shape; }
    // The pen width in screen pixels as the pack counts it (a 96th of an inch); its colour.
    int PenWidth = 1;
    QColor PenColor = Qt::black;
    QColor BrushColor; // invalid: hollow
    void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const override;

private:
    TQRShapeType shape_ = TQRShapeType::qrsRectangle;
};

} // namespace report
