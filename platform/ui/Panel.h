/*
 * Holds the two bevels and the border flag as plain fields, while the caption is kept by the
 * widget. A change to a bevel or the border must go through its setter, since the frame on screen
 * is only worked out again there.
 */
#pragma once
// A container with a bevelled edge and a caption drawn in its middle.

#include "platform/ui/Control.h"

namespace ui {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
    Q_OBJECT
public:
    explicit TPanel(rtl::TComponent* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    bool BorderSingle() const { return borderSingle_; }
    void SetBorderSingle(bool single);

protected:
    bool MouseClicks() const override { return true; }

private:
    void UpdateFrame();

    // The constructor applies these starting values, so a new panel has a raised edge.
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    bool borderSingle_ = false;
};

} // namespace ui
