#pragma once
// A static text. Its caption marks an access key with '&' ("&&" is an ampersand);
// with a FocusControl the key moves the focus there. AutoSize fits the label to its
// text.

#include "platform/ui/Control.h"

class QLabel;

namespace ui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
    Q_OBJECT
public:
    explicit TLabel(rtl::TComponent* owner = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The text as shown, without the access-key marks.
    QString DisplayText() const;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    bool Transparent() const { return !Widget()->autoFillBackground(); }
    void SetTransparent(bool transparent) { Widget()->setAutoFillBackground(!transparent); }
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);
    void SetFont(const QFont& font) override;

protected:
    bool MouseClicks() const override { return true; }

private:
    QLabel* Label() const;
    void Refresh();

    QString caption_;
    bool autoSize_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    QPointer<TControl> focusControl_;
};

} // namespace ui
