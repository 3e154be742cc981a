/*
 * Builds report bands and printable controls for the report forms. The owner goes to each object's
 * constructor, while the report or band it sits on is set separately as its parent. The label and
 * data-text makers run the shared Make and Place steps first, then add only their caption or their
 * field binding.
 */
#include "reports/QRControls.h"

#include "platform/report/QRBand.h"
#include "platform/report/QRDBText.h"
#include "platform/report/QRLabel.h"
#include "platform/report/QuickRep.h"

namespace nmvolpa::qr {

// The style is a bit mask: Bold | Italic is 3 and sets both flags, Regular is 0 and clears both.
// Fields not set here keep the defaults of TFontSpec.
report::TFontSpec Font(const char* family, double size, unsigned style)
{
    report::TFontSpec font;
    font.family = QString::fromLatin1(family);
    font.size = size;
    font.bold = (style & Bold) != 0;
    font.italic = (style & Italic) != 0;
    return font;
}

report::TQRBand* MakeBand(rtl::TComponent& owner, const QString& name, report::TQuickRep& report, report::TQRBandType type,
                          double height)
{
    auto* band = new report::TQRBand(&owner);
    band->SetName(name);
    band->SetParent(&report);
    band->SetBandType(type);
    band->SetHeight(height);
    band->SetForceNewPage(false);
    band->SetForceNewColumn(false);
    return band;
}

void Place(report::TQRPrintable& control, const QString& name, report::TQRBand& band, const Box& box,
           const report::TFontSpec& font, ui::TAlignment alignment)
{
    // Make runs this before MakeLabel sets the caption or MakeDBText binds the field, so automatic
    // sizing is already off when the content arrives.
    control.SetName(name);
    control.SetParent(&band);
    control.SetBounds(box.left, box.top, box.width, box.height);
    control.AutoSize = false;
    control.Font = font;
    control.Alignment = alignment;
}

report::TQRLabel* MakeLabel(rtl::TComponent& owner, const QString& name, report::TQRBand& band, const Box& box,
                            const report::TFontSpec& font, const QString& caption, ui::TAlignment alignment)
{
    auto* label = Make<report::TQRLabel>(owner, name, band, box, font, alignment);
    label->SetCaption(caption);
    return label;
}

report::TQRDBText* MakeDBText(rtl::TComponent& owner, const QString& name, report::TQRBand& band, const Box& box,
                              const report::TFontSpec& font, db::TDataSet* dataSet, const QString& field,
                              ui::TAlignment alignment)
{
    auto* text = Make<report::TQRDBText>(owner, name, band, box, font, alignment);
    text->SetDataSet(dataSet);
    text->SetDataField(field);
    return text;
}

} // namespace nmvolpa::qr
