/*
 * Draws a row of buttons that move through, edit and refresh the dataset behind a data source. The
 * data link reports changes of the dataset, and each report recomputes which buttons are enabled.
 * A mouse click and a key press both end in BtnClick, which calls the event before the action,
 * runs the action on the dataset and calls the event after it. The strip widget shares its width
 * among the visible buttons on each resize. All per-button tables and loops use the order of
 * TNavigateBtn, so a new button needs its place in each of them.
 */
#include "suite/components/ZNavegador.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Glyph.h"
#include "platform/ui/MessageService.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <QToolButton>

namespace components {

namespace {

const QString kConfirmDelete = QStringLiteral("¿Borrar el registro?");

struct ButtonInfo {
    const char* name;
    const char* hint;
};

// In TNavigateBtn order.
constexpr ButtonInfo kButtons[kNavigateBtnCount] = {
    {"First", "Primer registro"},   {"Prior", "Registro anterior"},  {"Next", "Registro siguiente"},
    {"Last", "Último registro"},    {"Insert", "Insertar registro"}, {"Delete", "Borrar registro"},
    {"Edit", "Editar registro"},    {"Post", "Grabar cambios"},      {"Cancel", "Cancelar cambios"},
    {"Refresh", "Refrescar datos"},
};

QPainterPath Triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// The button's picture, drawn so that it needs no image files or fonts.
void DrawSymbol(QPainter& p, TNavigateBtn button)
{
    // The coordinates below assume the 16 by 16 picture made in PaintedSymbol.
    const QColor ink(0, 0, 0);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    switch (button) {
    case nbFirst:
        p.drawRect(QRectF(3, 3, 1.5, 10));
        p.drawPath(Triangle({12, 3}, {12, 13}, {6, 8}));
        break;
    case nbPrior: p.drawPath(Triangle({11, 3}, {11, 13}, {5, 8})); break;
    case nbNext: p.drawPath(Triangle({5, 3}, {5, 13}, {11, 8})); break;
    case nbLast:
        p.drawPath(Triangle({4, 3}, {4, 13}, {10, 8}));
        p.drawRect(QRectF(11.5, 3, 1.5, 10));
        break;
    case nbInsert:
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case nbDelete: p.drawLine(QPointF(3, 8), QPointF(13, 8)); break;
    case nbEdit: p.drawPath(Triangle({3, 11}, {13, 11}, {8, 5})); break;
    case nbPost:
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        break;
    case nbCancel:
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case nbRefresh:
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc starts at 60 degrees and spans 280, ending at 340, which leaves a gap of 80 degrees
        // on the right; the arrowhead sits at the 60 degree end.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
        p.setBrush(ink);
        p.drawPath(Triangle({10, 1.5}, {13.5, 4.5}, {9.5, 6}));
        break;
    }
}

QIcon PaintedSymbol(TNavigateBtn button)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        DrawSymbol(p, button);
    }
    return QIcon(picture);
}

// The picture is painted when the toolkit first asks for it: most of a navigator's
// buttons are hidden, and a dialog's are not seen until it opens.
QIcon SymbolIcon(TNavigateBtn button)
{
    return ui::DeferredIcon([button] { return PaintedSymbol(button); });
}

} // namespace

// The strip that holds the buttons; it lays them out whenever it is resized.
class TZNavegador::Strip : public QWidget {
public:
    // Only the reference is stored here, because the strip is created while the navigator itself
    // is still under construction.
    explicit Strip(TZNavegador& owner) : owner_(owner) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        owner_.ArrangeButtons();
    }

private:
    TZNavegador& owner_;
};

class TZNavegador::Link : public db::TDataLink {
public:
    explicit Link(TZNavegador& owner) : owner_(owner) {}

protected:
    void ActiveChanged() override { owner_.UpdateButtons(); }
    void EditingChanged() override { owner_.UpdateButtons(); }
    void DataSetChanged() override { owner_.UpdateButtons(); }

private:
    TZNavegador& owner_;
};

TZNavegador::TZNavegador(rtl::TComponent* owner)
    : ui::TControl(owner, new Strip(*this)), link_(std::make_unique<Link>(*this))
{
    // The buttons must exist first, since the calls below work on them.
    CreateButtons();
    // One tab stop: the arrows pick a button, Space or Enter presses it.
    Widget()->setFocusPolicy(Qt::TabFocus);
    SetBounds(0, 0, 240, 25);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // made directly.
    ArrangeButtons();
    UpdateButtons();
}

// Defined here, where Link is a complete type, as the unique_ptr to it requires.
TZNavegador::~TZNavegador() = default;

void TZNavegador::CreateButtons()
{
    for (int i = 0; i < kNavigateBtnCount; ++i) {
        const auto button = static_cast<TNavigateBtn>(i);
        auto* widget = new QToolButton(Widget());
        widget->setObjectName(QString::fromLatin1(kButtons[i].name));
        widget->setIcon(SymbolIcon(button));
        // Otherwise each button could be a tab stop of its own, and the focus would leave the
        // strip that handles the keys.
        widget->setFocusPolicy(Qt::NoFocus);
        connect(widget, &QToolButton::clicked, this, [this, button] { ui::Guarded([this, button] { BtnClick(button); }); });
        buttons_[static_cast<std::size_t>(i)] = widget;
    }
    UpdateHints();
}

db::TDataSource* TZNavegador::DataSource() const { return link_->DataSource(); }

void TZNavegador::SetDataSource(db::TDataSource* source)
{
    link_->SetDataSource(source);
    UpdateButtons();
}

db::TDataSet* TZNavegador::DataSet() const { return link_->DataSet(); }

void TZNavegador::SetVisibleButtons(TButtonSet buttons)
{
    // The mask drops bits that stand for no button: ten buttons give the bits of 1023.
    visible_ = buttons & kAllNavButtons;
    for (int i = 0; i < kNavigateBtnCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setVisible(ButtonVisible(static_cast<TNavigateBtn>(i)));
    // Hiding a button does not resize the strip, so the remaining ones are spread over the width
    // here.
    ArrangeButtons();
}

bool TZNavegador::ButtonVisible(TNavigateBtn button) const { return visible_.Contains(button); }

void TZNavegador::SetHints(const rtl::TStringList& hints)
{
    hints_ = hints;
    UpdateHints();
}

QString TZNavegador::ButtonHint(TNavigateBtn button) const
{
    const int i = static_cast<int>(button);
    // With two hints of which the first is empty, only the second button gets a new text; the
    // other nine keep their own.
    if (i < hints_.Count() && !hints_[i].isEmpty())
        return hints_[i];
    return QString::fromUtf8(kButtons[i].hint);
}

void TZNavegador::UpdateHints()
{
    for (int i = 0; i < kNavigateBtnCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setToolTip(ButtonHint(static_cast<TNavigateBtn>(i)));
}

void TZNavegador::SetFlat(bool flat)
{
    flat_ = flat;
    ShowKeyboardButton();
}

// The button that the keys act on is drawn raised while the navigator has the focus.
void TZNavegador::ShowKeyboardButton()
{
    // The keyboard button stands out only when flat_ is set; otherwise no button is auto-raised
    // and the focus changes nothing.
    const bool focused = Focused();
    for (int i = 0; i < kNavigateBtnCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setAutoRaise(flat_ && !(focused && i == keyboardButton_));
}

std::vector<int> TZNavegador::UsableButtons() const
{
    // Holds button numbers in ascending order, which is the order the arrow keys follow.
    std::vector<int> usable;
    for (int i = 0; i < kNavigateBtnCount; ++i)
        if (ButtonVisible(static_cast<TNavigateBtn>(i)) && buttons_[static_cast<std::size_t>(i)]->isEnabled())
            usable.push_back(i);
    return usable;
}

void TZNavegador::DoKeyDown(int& key, ui::TShiftState shift)
{
    // The base class goes first and can change the key, as it is passed by reference; the switch
    // below acts on what is left.
    ui::TControl::DoKeyDown(key, shift);
    const std::vector<int> usable = UsableButtons();
    if (usable.empty())
        return;
    // The remembered button may have been hidden or disabled since, and then the first usable one
    // stands in. With usable buttons 2, 3 and 9 and 0 remembered, Space presses 2, Right goes to 3
    // and Left wraps round to 9.
    auto at = std::find(usable.begin(), usable.end(), keyboardButton_);
    if (at == usable.end())
        at = usable.begin();
    switch (key) {
    case Qt::Key_Left: keyboardButton_ = at == usable.begin() ? usable.back() : *(at - 1); break;
    case Qt::Key_Right: keyboardButton_ = at + 1 == usable.end() ? usable.front() : *(at + 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyboardButton_ = *at;
        // Cleared before the action, so the key counts as used even when the action raises.
        key = 0;
        BtnClick(static_cast<TNavigateBtn>(keyboardButton_));
        return;
    default: return;
    }
    // Reached only by the arrows; other keys have returned with their value untouched.
    key = 0;
    ShowKeyboardButton();
}

void TZNavegador::DoEnter()
{
    ShowKeyboardButton();
    ui::TControl::DoEnter();
}

void TZNavegador::DoExit()
{
    ShowKeyboardButton();
    ui::TControl::DoExit();
}

QToolButton* TZNavegador::Button(TNavigateBtn button) const { return buttons_[static_cast<std::size_t>(button)]; }

bool TZNavegador::ButtonEnabled(TNavigateBtn button) const { return Button(button)->isEnabled(); }

void TZNavegador::UpdateButtons()
{
    // An inactive link counts as no dataset, which disables all the buttons. The tests on active
    // come first in each condition because ds is null in that case.
    const db::TDataSet* ds = link_->Active() ? DataSet() : nullptr;
    const bool active = ds != nullptr;
    const bool editing = active && link_->Editing();
    const bool canModify = active && ds->CanModify() && !link_->ReadOnly();
    const bool up = active && !ds->Bof();
    const bool down = active && !ds->Eof();
    // Bof and Eof together mean an empty dataset, the one position where delete is off. On a
    // middle record of a modifiable dataset that is not being edited, everything but post and
    // cancel is enabled; once editing starts, those two come on and insert, edit and refresh go
    // off.
    const bool enabled[kNavigateBtnCount] = {
        up,
        up,
        down,
        down,
        canModify && !editing,                  // insert
        canModify && !(ds->Bof() && ds->Eof()), // delete
        canModify && !editing,                  // edit
        canModify && editing,                   // post
        canModify && editing,                   // cancel
        active && !editing,                     // refresh
    };
    for (int i = 0; i < kNavigateBtnCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled[i]);
}

void TZNavegador::ArrangeButtons()
{
    // A resize can arrive before the buttons exist. The array starts out null and is filled in
    // order, so a set last element means that all are there.
    if (!buttons_.back())
        return; // still being built
    std::vector<QToolButton*> shown;
    for (int i = 0; i < kNavigateBtnCount; ++i)
        if (ButtonVisible(static_cast<TNavigateBtn>(i)))
            shown.push_back(buttons_[static_cast<std::size_t>(i)]);
    if (shown.empty())
        return;
    const int count = static_cast<int>(shown.size());
    const int width = Widget()->width(), height = Widget()->height();
    for (int i = 0; i < count; ++i) {
        // Computing both edges from the full width leaves no gaps and spreads the rounding: three
        // buttons over 100 take 0 to 33, 33 to 66 and 66 to 100.
        const int left = width * i / count, right = width * (i + 1) / count;
        shown[static_cast<std::size_t>(i)]->setGeometry(left, 0, right - left, height);
    }
}

bool TZNavegador::ConfirmedDelete() const
{
    // Without confirmation no dialog is opened; with it, any answer but yes keeps the record.
    return !confirmDelete_ || ui::MessageDlg(kConfirmDelete, ui::TMsgDlgType::mtConfirmation, ui::mbYesNo) == ui::mrYes;
}

void TZNavegador::BtnClick(TNavigateBtn button)
{
    // An exception from this handler skips the action and all that follows.
    if (BeforeAction)
        BeforeAction(this, button);
    RunAction(button);
    // A new record is typed at once: the keyboard goes to the first box that takes it.
    if (button == nbInsert && DataSet() && DataSet()->State() == db::dsInsert)
        if (ui::TForm* form = ui::ParentForm(this))
            form->FocusFirstEditable();
    // Not reached when the action raises, but called after a declined delete or when there is no
    // dataset, because RunAction then returns normally.
    if (OnNavClick)
        OnNavClick(this, button);
}

// The enabled state of the button is not looked at here, so a call from code reaches the dataset
// even for a disabled button.
void TZNavegador::RunAction(TNavigateBtn button)
{
    db::TDataSet* ds = DataSet();
    if (!ds)
        return;
    switch (button) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        if (ConfirmedDelete())
            ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
}

} // namespace components
