#pragma once
// A flat tool button with a picture; it takes no keyboard focus.

#include "platform/ui/Control.h"
#include "platform/ui/Glyph.h"

#include <QPixmap>

class QToolButton;

namespace ui {

class TSpeedButton : public TControl {
    Q_OBJECT
public:
    explicit TSpeedButton(rtl::TComponent* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Flat() const;
    void SetFlat(bool flat);
    QPixmap Glyph() const { return glyph_.Pixmap(); }
    void SetGlyph(const TGlyphPicture& glyph, int count = 1);
    // Another button's picture as it is already split: a row of buttons shares one.
    void SetGlyphLike(const TSpeedButton& other);
    // Buttons of one group index other than 0 stay down one at a time.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Down() const;
    void SetDown(bool down);

private:
    QToolButton* Button() const;
    void UpdateStyle();

    TGlyphPicture glyph_;
    int groupIndex_ = 0;
};

} // namespace ui
