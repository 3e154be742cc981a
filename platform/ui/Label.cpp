#include "platform/ui/Label.h"

#include "platform/ui/CreateComponent.h"
#include "platform/ui/FormCreation.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>
#include <utility>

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
        // Skips the mark and takes the next character as it is: "&File" gives "File", "A && B"
        // gives "A & B", and a single '&' at the very end stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A plain text's measure depends on nothing but the font, the text and the alignment.
struct Measure {
    QFont font;
    QString text;
    int flags;
    bool operator==(const Measure& other) const { return flags == other.flags && text == other.text && font == other.font; }
};

size_t qHash(const Measure& measure, size_t seed = 0) { return qHashMulti(seed, measure.font, measure.text, measure.flags); }

// While forms are being created, the labels of one font and text (a tab's headings)
// are measured once; the measures go with the creation.
QHash<Measure, QSize>& CreationMeasures()
{
    static QHash<Measure, QSize> measures;
    if (measures.isEmpty())
        TFormCreation::AtEnd([] { measures.clear(); });
    return measures;
}

// A plain text with neither frame, margins nor buddy, measured as the toolkit's
// label measures it. Its size hint measures the text three times, for the minimum
// sizes too; here it is measured once.
QSize PlainTextSize(const QLabel& label, const Measure& measure)
{
    constexpr int kRoom = 2000;
    return label.fontMetrics().boundingRect(0, 0, kRoom, kRoom, measure.flags, measure.text).size();
}

QSize CachedTextSize(const QLabel& label, const Measure& measure)
{
    if (!TFormCreation::Active())
        return PlainTextSize(label, measure);
    QHash<Measure, QSize>& measures = CreationMeasures();
    if (const auto found = measures.constFind(measure); found != measures.cend())
        return found.value();
    const QSize size = PlainTextSize(label, measure);
    measures.insert(measure, size);
    return size;
}

// The size the toolkit's label asks for. A label that is not plain is asked, and so
// is an empty one, whose size the label's own history decides.
QSize TextSize(QLabel& label)
{
    label.ensurePolished();
    const QString text = label.text();
    const bool plain = !text.isEmpty() && (label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(text))
                       && !label.buddy() && label.frameWidth() == 0 && label.margin() == 0 && label.indent() < 0
                       && label.contentsMargins().isNull() && label.minimumWidth() <= 0 && !label.wordWrap();
    if (!plain)
        return label.sizeHint();
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = QStyle::visualAlignment(direction, label.alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    return CachedTextSize(label, {label.font(), text, flags}).expandedTo(label.minimumSize());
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
    fitPending_ = Unseen();
    if (!fitPending_)
        FitText();
}

// Only while forms are being created, and only a text of its own: an empty label's
// size is the toolkit's label's, which depends on what it showed before.
bool TLabel::Unseen() const
{
    const QLabel* label = Label();
    return TFormCreation::Active() && !label->text().isEmpty() && !label->isWindow() && !label->isVisibleTo(label->window());
}

void TLabel::FitText()
{
    if (autoSize_ && !Label()->wordWrap()) {
        const QSize size = TextSize(*Label());
        SetBounds(Left(), Top(), size.width(), size.height());
    }
}

void TLabel::SettleBounds() const
{
    // Settling changes the widget, not what the label is: its bounds only show late.
    if (std::exchange(fitPending_, false))
        const_cast<TLabel*>(this)->FitText();
}

bool TLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget() && event->type() == QEvent::Show)
        SettleBounds();
    return TControl::eventFilter(watched, event);
}

TLabel* CreateLabel(rtl::TComponent* owner, const QString& name, TControl* parent, const QString& caption, QPoint at)
{
    auto* label = CreateComponent<TLabel>(owner, name, parent, {at, QSize(0, 0)});
    label->SetCaption(caption);
    return label;
}

} // namespace ui
