#pragma once
// What the report forms' descriptions share: fonts by name and size, and the making
// of a band or printable control with its name, place and font in one call.

#include "platform/report/PreparedReport.h"
#include "platform/ui/Label.h"

#include <QString>

namespace db {
class TDataSet;
}

namespace rtl {
class TComponent;
}

namespace report {
class TQRBand;
class TQRDBText;
class TQRLabel;
class TQRPrintable;
class TQuickRep;
enum class TQRBandType;
} // namespace report

namespace nmvolpa::qr {

// A control's place on its band, in millimetres.
struct Box {
    double left;
    double top;
    double width;
    double height;
};

enum FontStyle : unsigned { Regular = 0, Bold = 1u << 0, Italic = 1u << 1 };

report::TFontSpec Font(const char* family, double size, unsigned style = Regular);

report::TQRBand* MakeBand(rtl::TComponent& owner, const QString& name, report::TQuickRep& report, report::TQRBandType type,
                          double height);

// Names the control, puts it on the band in its box (a fixed box: no automatic size)
// with the font and the alignment.
void Place(report::TQRPrintable& control, const QString& name, report::TQRBand& band, const Box& box,
           const report::TFontSpec& font, ui::TAlignment alignment = ui::TAlignment::taLeftJustify);

template <class T>
T* Make(rtl::TComponent& owner, const QString& name, report::TQRBand& band, const Box& box, const report::TFontSpec& font,
        ui::TAlignment alignment = ui::TAlignment::taLeftJustify)
{
    auto* control = new T(&owner);
    Place(*control, name, band, box, font, alignment);
    return control;
}

report::TQRLabel* MakeLabel(rtl::TComponent& owner, const QString& name, report::TQRBand& band, const Box& box,
                            const report::TFontSpec& font, const QString& caption,
                            ui::TAlignment alignment = ui::TAlignment::taLeftJustify);

// A data-bound text; without a dataset it prints nothing.
report::TQRDBText* MakeDBText(rtl::TComponent& owner, const QString& name, report::TQRBand& band, const Box& box,
                              const report::TFontSpec& font, db::TDataSet* dataSet, const QString& field,
                              ui::TAlignment alignment = ui::TAlignment::taLeftJustify);

} // namespace nmvolpa::qr
