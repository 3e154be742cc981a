#pragma once
// A printable control of a form-based report, placed on a band in millimetres from
// the band's top-left corner.

#include "platform/report/PreparedReport.h"
#include "platform/rtl/Component.h"
#include "platform/ui/Label.h"

#include <QDateTime>
#include <QPointer>
#include <vector>

namespace report {

class TQRBand;
class TQuickRep;

// What a control can read while it prints.
struct TQRPrintContext {
    const TQuickRep* report = nullptr;
    int page = 0;
    int row = 0;         // the detail row being printed, from 1
    int detailCount = 0; // detail bands printed so far
    QDateTime preparedAt;
};

class TQRPrintable : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TQRPrintable(rtl::TComponent* owner = nullptr);
    ~TQRPrintable() override;

    TQRBand* Parent() const;
    void SetParent(TQRBand* band);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetBounds(double left, double top, double width, double height);

    TFontSpec Font;
    ui::TAlignment Alignment = ui::TAlignment::taLeftJustify;
    bool AutoSize = true;     // texts: the box fits the text's width
    bool AutoStretch = false; // texts: the box grows down for wrapped lines
    bool WordWrap = true;
    bool Transparent = true;
    QColor Color = Qt::white;
    TFrameSides Frame = {};
    double FrameWidth = 0.2;
    bool Enabled = true;

    // Appends what the control prints, relative to its band.
    virtual void PrintTo(const TQRPrintContext& context, std::vector<TDrawItem>& items) const = 0;

protected:
    // A text item in the control's box with its font, alignment and frame.
    TDrawItem TextItem(const QString& text) const;

private:
    QPointer<TQRBand> parent_;
    double left_ = 0, top_ = 0, width_ = 20, height_ = 5;
};

} // namespace report
