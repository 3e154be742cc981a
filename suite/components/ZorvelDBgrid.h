#pragma once
// The suite's data grid: the platform's grid with alternating row colours (rows
// 1, 3, 5 ... in ColorFilaA, rows 2, 4, 6 ... in ColorFilaB) and the colour of the
// current cell. A column's own colour wins over the row colours.

#include "platform/ui/DBGrid.h"

namespace components {

class TZorvelDBgrid : public ui::TDBGrid {
    Q_OBJECT
public:
    explicit TZorvelDBgrid(rtl::TComponent* owner = nullptr);

    QColor ColorFilaA() const { return colorFilaA_; }
    void SetColorFilaA(const QColor& color);
    QColor ColorFilaB() const { return colorFilaB_; }
    void SetColorFilaB(const QColor& color);
    QColor ColorFoco() const { return colorFoco_; }
    void SetColorFoco(const QColor& color);

private:
    QColor colorFilaA_;
    QColor colorFilaB_;
    QColor colorFoco_;
};

} // namespace components
