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
    // The pen's width in points as the pack counts it (1 = 0.1 mm here); its colour.
    int PenWidth = 1;
    QColor PenColor = Qt::black;
    QColor BrushColor; // invalid: hollow
    void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const override;

private:
    TQRShapeType shape_ = TQRShapeType::qrsRectangle;
};

} // namespace report
