#include "platform/ui/Label.h"

#include <QLabel>

namespace ui {

namespace {

Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// "&x" marks x, "&&" is one ampersand.
QString WithoutAccessKeys(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace

TLabel::TLabel(rtl::TComponent* owner) : TControl(owner, new QLabel) { Label()->setAlignment(QtAlignment(alignment_)); }

QLabel* TLabel::Label() const { return static_cast<QLabel*>(Widget()); }

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    Refresh();
}

QString TLabel::DisplayText() const { return WithoutAccessKeys(caption_); }

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Refresh();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Label()->setAlignment(QtAlignment(alignment));
}

bool TLabel::WordWrap() const { return Label()->wordWrap(); }

void TLabel::SetWordWrap(bool wrap) { Label()->setWordWrap(wrap); }

void TLabel::SetFocusControl(TControl* control)
{
    focusControl_ = control;
    Refresh();
}

void TLabel::SetFont(const QFont& font)
{
    TControl::SetFont(font);
    Refresh();
}

void TLabel::Refresh()
{
    // With a buddy the toolkit shows the marks as access keys itself.
    Label()->setBuddy(focusControl_ ? focusControl_->Widget() : nullptr);
    Label()->setText(focusControl_ ? caption_ : DisplayText());
    if (autoSize_ && !Label()->wordWrap()) {
        const QSize size = Label()->sizeHint();
        SetBounds(Left(), Top(), size.width(), size.height());
    }
}

} // namespace ui
