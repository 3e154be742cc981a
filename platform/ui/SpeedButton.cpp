/*
 * Wraps a tool button that can act alone or as one of a group under the same parent. The pressed
 * state lives in the toolkit button; SetDown releases the others of the group, and UpdateStyle
 * picks the layout after each change of text or picture.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/Application.h"

#include <QToolButton>

namespace ui {

TSpeedButton::TSpeedButton(rtl::TComponent* owner) : TControl(owner, new QToolButton)
{
    Button()->setFocusPolicy(Qt::NoFocus);
    connect(Button(), &QToolButton::clicked, this, [this] {
        // The toolkit has already toggled the button, so a click on one that was down would
        // release it; this presses it again before the handler runs.
        if (groupIndex_ != 0)
            SetDown(true);
        Guarded([this] { Click(); });
    });
}

QToolButton* TSpeedButton::Button() const { return static_cast<QToolButton*>(Widget()); }

QString TSpeedButton::Caption() const { return Button()->text(); }

void TSpeedButton::SetCaption(const QString& caption)
{
    Button()->setText(caption);
    UpdateStyle();
}

bool TSpeedButton::Flat() const { return Button()->autoRaise(); }

void TSpeedButton::SetFlat(bool flat) { Button()->setAutoRaise(flat); }

void TSpeedButton::SetGlyph(const TGlyphPicture& glyph, int count)
{
    glyph_ = glyph;
    ShowGlyph(*Button(), glyph, count);
    UpdateStyle();
}

void TSpeedButton::SetGlyphLike(const TSpeedButton& other)
{
    glyph_ = other.glyph_;
    Button()->setIcon(other.Button()->icon());
    // Without a picture there is no size worth taking over, so this button keeps its own.
    if (!glyph_.IsNull())
        Button()->setIconSize(other.Button()->iconSize());
    UpdateStyle();
}

void TSpeedButton::UpdateStyle()
{
    const bool text = !Button()->text().isEmpty(), picture = !glyph_.IsNull();
    // With neither text nor picture the style is text only.
    Button()->setToolButtonStyle(text && picture ? Qt::ToolButtonTextBesideIcon
                                 : picture       ? Qt::ToolButtonIconOnly
                                                 : Qt::ToolButtonTextOnly);
}

void TSpeedButton::SetGroupIndex(int index)
{
    groupIndex_ = index;
    Button()->setCheckable(index != 0);
}

bool TSpeedButton::Down() const { return Button()->isChecked(); }

void TSpeedButton::SetDown(bool down)
{
    Button()->setChecked(down);
    // Releasing a button leaves the others alone, so a whole group can be up.
    if (!down || groupIndex_ == 0 || !Parent())
        return;
    // The search covers the parent's controls, so equal indexes under different parents do not
    // affect each other.
    for (TControl* sibling : Parent()->Controls())
        if (auto* other = qobject_cast<TSpeedButton*>(sibling); other && other != this && other->groupIndex_ == groupIndex_)
            other->Button()->setChecked(false);
}

} // namespace ui
