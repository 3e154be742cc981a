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
    void SettleBounds() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label() const;
    void Refresh();
    // Whether the label cannot be seen when its form is first shown, so that fitting
    // its size can wait (most of a form's pages are hidden).
    bool Unseen() const;
    void FitText();

    QString caption_;
    bool autoSize_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    QPointer<TControl> focusControl_;
    mutable bool fitPending_ = false; // the size waits for the label to be shown or asked for
};

// An autosized label placed at `at` before it gets its parent, so that the toolkit does
// not size it to an empty text first; its caption sizes it.
TLabel* CreateLabel(rtl::TComponent* owner, const QString& name, TControl* parent, const QString& caption, QPoint at);

} // namespace ui
