/*
 * Drives the controls the way a user would, with simulated keys and clicks on the real Qt widgets,
 * and compares what their events report with what the same change made from code reports. Each
 * test builds its controls on one shown form, lets handlers append to a shared list of events, and
 * compares that list in order. Errors raised in handlers and modal runs end up in the fixture's
 * recording service. Other tests check layout, tab order, colours, glyphs and menus, and the last
 * two compare label sizes with those of a plain QLabel.
 */
#include "UiFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HandlerTable.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCreation.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PrinterSetupDialog.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using namespace ui;

// A shown, active form that owns and parents every control a test makes.
class ControlsTest : public UiTest {
protected:
    void SetUp() override
    {
        form->SetName(QStringLiteral("Forma"));
        form->SetBounds(0, 0, 400, 300);
        form->Show();
        // Qt gives keyboard focus only within the active window, so without this the tests that
        // use SetFocus or Focused would depend on the platform activating the form.
        QApplication::setActiveWindow(form->Widget());
    }

    // The form owns every control made here, whatever its parent, so the form finds it by name and
    // frees it. The parent decides only where it is shown and defaults to the form.
    template <class T>
    T* Make(const char* name, TControl* parent = nullptr)
    {
        auto* control = new T(form);
        control->SetName(QString::fromLatin1(name));
        control->SetParent(parent ? parent : form);
        return control;
    }

    TForm* form = new TForm(&app);
    QStringList events;
};

TEST_F(ControlsTest, EveryControlIsReachableByNameFromItsForm)
{
    auto* panel = Make<TPanel>("PnlMenu");
    Make<TLabel>("LblTUR_ROT1", panel);
    // The label sits inside the panel but is found on the form, because lookup goes by owner and
    // not by parent. It ignores case as well.
    EXPECT_EQ(form->FindComponent(QStringLiteral("lbltur_rot1"))->Name(), QStringLiteral("LblTUR_ROT1"));
    EXPECT_EQ(rtl::ComponentAs<TPanel>(*form, QStringLiteral("PnlMenu")), panel);
    // The name exists but belongs to a panel, so asking for an edit raises and does not return
    // null.
    EXPECT_THROW(rtl::ComponentAs<TEdit>(*form, QStringLiteral("PnlMenu")), rtl::EInvalidCast);
}

TEST_F(ControlsTest, KeyEventsSeeTheTypedTextAndCanSwallowTheKey)
{
    auto* edit = Make<TEdit>("DBEdtDIA_DESC");
    // The key arrives by reference so that a handler can change it. Shift is filtered out because
    // a simulated click with a modifier may send the modifier's own key events too.
    edit->OnKeyDown = [&](QObject*, int& key, TShiftState shift) {
        if (key != Qt::Key_Shift)
            events
                << QStringLiteral("down %1%2").arg(QChar(key)).arg(shift & ssShift ? QStringLiteral("+shift") : QString());
    };
    edit->OnKeyPress = [&](QObject*, QChar& key) {
        if (key == QLatin1Char('x'))
            key = QChar(); // swallowed
    };
    edit->OnKeyUp = [&](QObject*, int& key, TShiftState) {
        if (key != Qt::Key_Shift)
            events << QStringLiteral("up ") + edit->Text();
    };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), QStringLiteral("3x"));
    QTest::keyClick(edit->Widget(), Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), QStringLiteral("3a"));
    // OnKeyDown gives the key code, so a typed x reads as X with no shift, and it runs before the
    // text changes. OnKeyUp runs afterwards and sees the result. The swallowed x still fires both,
    // but the text stays at 3.
    EXPECT_EQ(events, (QStringList{QStringLiteral("down 3"), QStringLiteral("up 3"), QStringLiteral("down X"),
                                   QStringLiteral("up 3"), QStringLiteral("down A+shift"), QStringLiteral("up 3a")}));
}

TEST_F(ControlsTest, KeyPressReportsTypedAndControlCharactersButNotDeleteOrTab)
{
    auto* edit = Make<TEdit>("edtBusqueda");
    QList<int> typed;
    edit->OnKeyPress = [&](QObject*, QChar& key) { typed << key.unicode(); };
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_A);
    QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
    QTest::keyClick(edit->Widget(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit->Widget(), Qt::Key_Delete);
    QTest::keyClick(edit->Widget(), Qt::Key_Left);
    // Backspace arrives as 8 and Ctrl+V as 22, V being the 22nd letter. Delete and the left arrow
    // produce no character and are not reported.
    EXPECT_EQ(typed, (QList<int>{'a', 8, 22}));
}

TEST_F(ControlsTest, AnErrorInAKeyHandlerIsShownAndTheKeyGoesNoFurther)
{
    auto* edit = Make<TEdit>("Edit1");
    edit->OnKeyDown = [](QObject*, int& key, TShiftState) {
        if (key == Qt::Key_9)
            throw rtl::Exception(QStringLiteral("Día validación rotación descanso no debe ser mayor a 31"));
    };
    // The handler raises for the 9, which shows the message and drops that key alone. The 1 on
    // either side is typed as usual, which leaves 11.
    QTest::keyClicks(edit->Widget(), QStringLiteral("191"));
    EXPECT_EQ(edit->Text(), QStringLiteral("11"));
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Día validación rotación descanso no debe ser mayor a 31.")});
}

// A plain QObject with a published table: handlers can be bound by name on objects that are not
// forms.
class THandlers : public QObject {
    Q_OBJECT
public:
    THandlers()
    {
        rtl::PublishHandlers<THandlers>({
            {"DBEdtDIA_DESCKeyUp", &THandlers::DBEdtDIA_DESCKeyUp},
            {"LabelMouseDown", &THandlers::LabelMouseDown},
        });
    }
    QStringList calls;
    void DBEdtDIA_DESCKeyUp(QObject* sender, int& key, TShiftState shift)
    {
        calls << QStringLiteral("%1 %2 %3").arg(sender->objectName()).arg(key == Qt::Key_5).arg(shift.ToBits());
        // Clears the key through the reference, to consume it. The call is recorded first, because
        // the comparison with Key_5 needs the original value.
        key = 0;
    }
    void LabelMouseDown(QObject* sender, int button, TShiftState shift, int x, int y)
    {
        calls << QStringLiteral("%1 %2 %3 %4,%5").arg(sender->objectName()).arg(button).arg(shift.ToBits()).arg(x).arg(y);
    }
};

TEST_F(ControlsTest, KeyAndMouseHandlersBindByName)
{
    THandlers handlers;
    auto* edit = Make<TEdit>("DBEdtDIA_DESC");
    auto* label = Make<TLabel>("LblTUR_ROT1");
    label->SetCaption(QStringLiteral("1."));
    edit->OnKeyUp = BindKey(&handlers, "DBEdtDIA_DESCKeyUp");
    label->OnMouseDown = BindMouse(&handlers, "LabelMouseDown");
    QTest::keyClick(edit->Widget(), Qt::Key_5);
    QTest::mouseClick(label->Widget(), Qt::RightButton, Qt::ControlModifier, QPoint(2, 3));
    // The mouse button is reported as 1 for the right one, and the shift state holds that button
    // together with Ctrl. The position is relative to the label. For the key, 1 means that it was
    // Key_5 and 0 that no modifier was held.
    EXPECT_EQ(handlers.calls, (QStringList{QStringLiteral("DBEdtDIA_DESC 1 0"),
                                           QStringLiteral("LblTUR_ROT1 1 %1 2,3").arg((ssCtrl | ssRight).ToBits())}));
    // An unknown name raises when it is bound and not later, when the event fires.
    EXPECT_THROW(BindKey(&handlers, "NoSuchHandler"), rtl::EInvalidCast);
}

TEST_F(ControlsTest, EditChangeRunsForTypingAndForCodeButOnlyTypingIsGuarded)
{
    auto* edit = Make<TEdit>("edtBusqueda");
    // The handler raises for two texts to show both paths. The abort raised while typing 1x ends
    // silently inside the control, but an error raised by SetText reaches the caller.
    edit->OnChange = [&](QObject*) {
        events << edit->Text();
        if (edit->Text() == QLatin1String("1x"))
            throw rtl::EAbort(QString());
        if (edit->Text() == QLatin1String("boom"))
            throw rtl::EConvertError(QStringLiteral("malo"));
    };
    QTest::keyClicks(edit->Widget(), QStringLiteral("1x"));
    edit->SetText(QStringLiteral("1x")); // same text: no change
    // The error travels to this line and is not shown, which is why the list of errors is still
    // empty at the end. The event itself ran, so boom is recorded.
    EXPECT_THROW(edit->SetText(QStringLiteral("boom")), rtl::EConvertError);
    EXPECT_EQ(events, (QStringList{QStringLiteral("1"), QStringLiteral("1x"), QStringLiteral("boom")}));
    EXPECT_TRUE(messages.Errors().isEmpty());
}

TEST_F(ControlsTest, CheckBoxClickRunsOnEveryChangeOfItsState)
{
    auto* box = Make<TCheckBox>("DBCheckBox1");
    box->SetCaption(QStringLiteral("Rotación de Descanso"));
    box->SetBounds(10, 10, 200, 20);
    box->OnClick = [&](QObject*) { events << (box->Checked() ? QStringLiteral("on") : QStringLiteral("off")); };
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 10));
    box->SetChecked(true); // unchanged: nothing
    // A change made from code fires OnClick just as the user's does, unlike the combo box further
    // down. Turning the box off here is also what lets the space key turn it on again.
    box->SetChecked(false);
    box->SetFocus();
    QTest::keyClick(box->Widget(), Qt::Key_Space);
    EXPECT_EQ(events, (QStringList{QStringLiteral("on"), QStringLiteral("off"), QStringLiteral("on")}));
}

TEST_F(ControlsTest, RadioGroupChoosesOneItemOrNone)
{
    auto* group = Make<TRadioGroup>("DBRGTIP_ROTT");
    group->SetCaption(QStringLiteral("  Tipo de Rotación  "));
    group->SetBounds(0, 0, 200, 120);
    group->SetItems(
        {QStringLiteral("Diaria"), QStringLiteral("Semanal"), QStringLiteral("Quincenal Fija"), QStringLiteral("Mensual")});
    group->OnClick = [&](QObject*) { events << QString::number(group->ItemIndex()); };
    QTest::mouseClick(group->Button(2), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(group->Button(2), Qt::LeftButton, {}, QPoint(5, 5)); // already chosen
    EXPECT_TRUE(group->Button(2)->isChecked());
    // There are four items, so 7 is out of range and clears the choice: the index becomes -1 and
    // OnClick reports it.
    group->SetItemIndex(7);
    EXPECT_FALSE(group->Button(2)->isChecked());
    EXPECT_EQ(events, (QStringList{QStringLiteral("2"), QStringLiteral("-1")}));
    // The items are stacked downwards, so the last one lies below the first.
    EXPECT_GT(group->Button(3)->y(), group->Button(0)->y());
}

TEST_F(ControlsTest, EnterAndEscPressTheDefaultAndCancelButtonsWhichSetTheModalResultFirst)
{
    auto* edit = Make<TEdit>("edtValor");
    auto* ok = Make<TBitBtn>("BitBtnAceptar");
    ok->SetCaption(QStringLiteral("Aceptar"));
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    // Reads the form's result from inside the click: 1 is mrOk, so the button had already set it
    // when its handler ran.
    ok->OnClick = [&](QObject*) { events << QStringLiteral("ok with %1").arg(form->ModalResult()); };
    auto* cancel = Make<TBitBtn>("BitBtn2");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    // Stands in for the modal loop. The keys go to the edit and not to the buttons, so the form
    // has to pass Enter on to the default button and Escape to the cancel button.
    messages.OnExecModal = [&](TForm& shown) {
        QTest::keyClick(edit->Widget(), Qt::Key_Return);
        events << QString::number(shown.ModalResult());
        // Cleared so that the result read after Escape can only come from the cancel button and
        // not from the earlier Enter.
        shown.SetModalResult(mrNone);
        QTest::keyClick(edit->Widget(), Qt::Key_Escape);
        return shown.ModalResult();
    };
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(events, (QStringList{QStringLiteral("ok with 1"), QStringLiteral("1")}));

    // Enter must not press a default button that is disabled, so no event is recorded.
    ok->SetEnabled(false);
    events.clear();
    QTest::keyClick(edit->Widget(), Qt::Key_Return);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ControlsTest, SpeedButtonClicksWithoutTakingTheFocus)
{
    auto* edit = Make<TEdit>("Edit1");
    auto* button = Make<TSpeedButton>("spbReporte");
    button->SetFlat(true);
    button->SetBounds(100, 0, 28, 28);
    button->OnClick = [&](QObject* sender) { events << sender->objectName(); };
    edit->SetFocus();
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(events, QStringList{QStringLiteral("spbReporte")});
    // The edit keeps the focus although the click landed on another control, so the user can go on
    // typing.
    EXPECT_TRUE(edit->Focused());
}

TEST_F(ControlsTest, AGlyphIsPaintedOnceWhenFirstShownAndSplitIntoItsNormalAndDisabledImages)
{
    int paints = 0;
    // The size is given up front, so a button can work out its icon size without running the
    // painter. The closure counts its runs.
    const TGlyphPicture glyph(QSize(32, 16), [&paints] {
        ++paints;
        QPixmap pair(32, 16);
        pair.fill(Qt::red);
        // The temporary painter is destroyed at the end of the statement, which finishes the
        // drawing before the pixmap is returned.
        QPainter(&pair).fillRect(16, 0, 16, 16, Qt::blue);
        return pair;
    });
    auto* first = Make<TSpeedButton>("ZPFldTUR_ROT1");
    auto* second = Make<TBitBtn>("BitBtnAceptar");
    // The 2 says that the picture holds two images side by side. The 32 by 16 picture splits into
    // two of 16 by 16, the left one for the normal state and the right one for the disabled state.
    first->SetGlyph(glyph, 2);
    second->SetGlyph(glyph, 2);
    EXPECT_EQ(paints, 0);
    const auto* tool = static_cast<QToolButton*>(first->Widget());
    EXPECT_EQ(tool->iconSize(), QSize(16, 16));
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // The explicit pixel ratio of 1 keeps the image at 16 by 16 on any screen, so the point (8, 8)
    // is its middle.
    const QImage normal = tool->icon().pixmap(QSize(16, 16), 1.0).toImage();
    const QImage disabled = tool->icon().pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    EXPECT_EQ(normal.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(disabled.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(second->Glyph().size(), QSize(32, 16));
    // Both buttons and both states have been read by now, yet the painter ran once: the copies of
    // the glyph share the painted picture.
    EXPECT_EQ(paints, 1);

    // An empty pixmap removes the glyph, and the button goes back to showing text only.
    first->SetGlyph(QPixmap());
    EXPECT_TRUE(tool->icon().isNull());
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

TEST_F(ControlsTest, PageControlTurnsPagesAndReportsOnlyTheUsersChoice)
{
    auto* pages = Make<TPageControl>("pgc1");
    pages->SetBounds(0, 0, 300, 200);
    for (const char* caption : {"Turnos 1-10", "Turnos 11-20", "Turnos 21-30"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(QString::fromUtf8(caption));
        // Joining the page control is what adds the page. The sheets get their indexes in this
        // order, 0 to 2.
        sheet->SetPageControl(pages);
    }
    pages->OnChange = [&](QObject*) { events << QString::number(pages->ActivePageIndex()); };
    // Turns to the third page from code and must stay silent. Only the click on the second tab
    // below reaches OnChange, which gives the single entry 1.
    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage()->Caption(), QStringLiteral("Turnos 21-30"));
    QTabBar* bar = static_cast<QTabWidget*>(pages->Widget())->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(events, QStringList{QStringLiteral("1")});
    EXPECT_EQ(pages->Pages(1)->PageIndex(), 1);
    EXPECT_EQ(pages->PageCount(), 3);
}

TEST_F(ControlsTest, ComboBoxReportsTheUsersChoiceButNotCode)
{
    auto* combo = Make<TComboBox>("cmbEmpresa");
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetItems({QStringLiteral("01 - Uno"), QStringLiteral("02 - Dos")});
    combo->OnClick = [&](QObject*) { events << QStringLiteral("click"); };
    combo->OnChange = [&](QObject*) { events << QStringLiteral("change %1").arg(combo->ItemIndex()); };
    // Chosen from code, so neither event fires. It also gives the Down key a starting point, from
    // which it moves to index 1.
    combo->SetItemIndex(0);
    combo->SetFocus();
    QTest::keyClick(combo->Widget(), Qt::Key_Down);
    EXPECT_EQ(combo->Text(), QStringLiteral("02 - Dos"));
    // One choice by the user fires both events, OnClick first, and the new index is already in
    // place when OnChange reads it.
    EXPECT_EQ(events, (QStringList{QStringLiteral("click"), QStringLiteral("change 1")}));
}

TEST_F(ControlsTest, MenuItemsClickAndCheck)
{
    auto* menu = new TMainMenu(form);
    menu->SetName(QStringLiteral("MMnFrm"));
    auto* file = new TMenuItem(form);
    file->SetCaption(QStringLiteral("&Archivo"));
    menu->Add(file);
    auto* print = new TMenuItem(form);
    print->SetName(QStringLiteral("Imprimir1"));
    print->SetCaption(QStringLiteral("Imprimir"));
    file->Add(print);
    auto* check = new TMenuItem(form);
    // The item flips its own mark each time it is triggered, without a handler: checked after the
    // first trigger and unchecked after the second.
    check->SetAutoCheck(true);
    file->Add(check);
    form->SetMenu(menu);
    // Raises after recording, to show that an error in a menu handler ends in the error box and
    // does not escape through Qt's trigger call.
    print->OnClick = [&](QObject* sender) {
        events << sender->objectName();
        throw rtl::Exception(QStringLiteral("Sin impresora"));
    };
    print->Action()->trigger();
    check->Action()->trigger();
    EXPECT_TRUE(check->Checked());
    check->Action()->trigger();
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(events, QStringList{QStringLiteral("Imprimir1")});
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Sin impresora.")});
    EXPECT_EQ(file->Count(), 2);
    EXPECT_EQ(menu->Items(0)->Items(0), print);
    // The menu bar comes on top of the client area, which keeps its size.
    EXPECT_EQ(form->ClientHeight(), 300);
    // The form grows by the height the bar asks for, and the client area moves down by that much,
    // so controls placed on it keep their room.
    EXPECT_EQ(form->Height(), 300 + menu->MenuBar()->sizeHint().height());
    EXPECT_EQ(form->ClientWidget()->y(), menu->MenuBar()->height());
}

TEST_F(ControlsTest, AlignedAndAnchoredControlsFollowTheirContainer)
{
    auto* top = Make<TPanel>("PnlMenu");
    top->SetHeight(40);
    top->SetAlign(TAlign::alTop);
    auto* bottom = Make<TPanel>("pnlAuditor");
    bottom->SetHeight(30);
    bottom->SetAlign(TAlign::alBottom);
    // The client panel takes what the aligned ones leave: 300 - 40 - 30 = 230 high at first, and
    // 400 - 70 = 330 once the form grows.
    auto* client = Make<TPanel>("PnlFrm");
    client->SetAlign(TAlign::alClient);
    auto* corner = Make<TSpeedButton>("spbPreview", client);
    corner->SetBounds(200, 10, 20, 20);
    // Anchored on the right only, the button keeps its distance to that edge. At a width of 400
    // its right side, at 220, is 180 away, so a width of 600 puts its left at 600 - 180 - 20 =
    // 400, and 500 puts it at 300.
    corner->SetAnchors(akTop | akRight);
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 40, 400, 230));
    form->SetBounds(0, 0, 600, 400);
    EXPECT_EQ(top->Widget()->geometry(), QRect(0, 0, 600, 40));
    EXPECT_EQ(bottom->Widget()->geometry(), QRect(0, 370, 600, 30));
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 40, 600, 330));
    EXPECT_EQ(corner->Left(), 400);
    form->Widget()->resize(500, 400); // the host resizes the window directly
    EXPECT_EQ(client->Width(), 500);
    EXPECT_EQ(corner->Left(), 300);
}

TEST_F(ControlsTest, TabOrderNumbersSiblingsAndWalksIntoContainers)
{
    auto* a = Make<TEdit>("A");
    auto* group = Make<TGroupBox>("GBNUMEMPL");
    auto* inner = Make<TEdit>("Inner", group);
    auto* b = Make<TEdit>("B");
    auto* label = Make<TLabel>("Lbl");
    // The form's children were numbered as they were made: A 0, the group 1, B 2, the label 3.
    // Moving B to 0 pushes A to 1 and the group to 2, while the label stays at 3. Inner is counted
    // within its group and not here.
    b->SetTabOrder(0);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(label->TabOrder(), 3);
    form->ApplyTabOrder();
    // The chain lists only what can take the focus. The group gives way to the edit inside it, and
    // the label is left out although it has a number.
    EXPECT_EQ(form->TabChain(), (std::vector<QWidget*>{b->Widget(), a->Widget(), inner->Widget()}));
    b->SetFocus();
    QTest::keyClick(b->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(a->Focused());
    QTest::keyClick(a->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(inner->Focused());
}

TEST_F(ControlsTest, ColorsHintsAndFonts)
{
    EXPECT_EQ(clWindow, SystemColor(5));
    EXPECT_EQ(clInactiveBorder, SystemColor(11));
    EXPECT_NE(clWindow, clInactiveBorder);
    auto* edit = Make<TEdit>("DBEdtCOD_GRUT");
    EXPECT_EQ(edit->Color(), clWindow); // the plain default
    edit->SetColor(clInactiveBorder);
    EXPECT_EQ(edit->Color(), clInactiveBorder);
    // An edit paints its background with the Base role, so that is where the colour has to arrive.
    EXPECT_EQ(edit->Widget()->palette().color(QPalette::Base), clInactiveBorder);
    auto* notes = Make<TSpeedButton>("ZNotas1");
    notes->SetHint(QStringLiteral("Notas Zorvel"));
    // A hint alone shows nothing. The tooltip is set only once ShowHint is on as well.
    EXPECT_TRUE(notes->Widget()->toolTip().isEmpty());
    notes->SetShowHint(true);
    EXPECT_EQ(notes->Widget()->toolTip(), QStringLiteral("Notas Zorvel"));
    auto* label = Make<TLabel>("LblTUR_ROT1");
    label->SetCaption(QStringLiteral("1."));
    // Measured before the font changes, to have a width to compare the larger font with.
    const int plain = label->Width();
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    bold.setPointSize(20);
    label->SetFont(bold);
    label->SetFontColor(clBlack);
    EXPECT_GT(label->Width(), plain); // autosized to the new font
    EXPECT_TRUE(label->Font().bold());
}

TEST_F(ControlsTest, LabelShowsItsCaptionWithoutAccessKeyMarks)
{
    auto* label = Make<TLabel>("Label1");
    // A single ampersand marks the access key and is dropped, while a doubled one stands for one
    // visible ampersand.
    label->SetCaption(QStringLiteral("&Código && más"));
    EXPECT_EQ(label->DisplayText(), QStringLiteral("Código & más"));
    label->OnClick = [&](QObject*) { events << QStringLiteral("click"); };
    QTest::mouseClick(label->Widget(), Qt::LeftButton);
    EXPECT_EQ(events, QStringList{QStringLiteral("click")});
}

TEST_F(ControlsTest, ScrollBoxGrowsToHoldItsControls)
{
    auto* box = Make<TScrollBox>("ScBFrm");
    box->SetBounds(0, 0, 200, 100);
    auto* edit = Make<TEdit>("Far", box);
    edit->SetBounds(10, 300, 50, 20);
    // The edit ends at 300 + 20 = 320, well below the box's height of 100, so the content grows to
    // that height.
    EXPECT_EQ(box->ContentSize().height(), 320);
    // The edit reaches only to 60, so this width comes from the box itself: the content fills it,
    // with some allowance for its frame.
    EXPECT_GE(box->ContentSize().width(), 190);
    // Children belong to the inner widget that scrolls. Placed on the outer one, they would stay
    // still while the content moves.
    EXPECT_EQ(edit->Widget()->parentWidget(), box->ClientWidget());
}

TEST_F(ControlsTest, PrinterSetupRunsThroughTheMessageService)
{
    TPrinterSetupDialog dialog(form);
    dialog.SetName(QStringLiteral("PrinterSetupDialog1"));
    // With no answer set, the recording service does not confirm the dialog, so Execute returns
    // false. Both runs are recorded whatever the answer.
    EXPECT_FALSE(dialog.Execute());
    messages.DialogAnswer = mrOk;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(messages.Texts(TRecordingMessageService::Kind::StandardDialog).size(), 2);
}

} // namespace

#include "ControlsTest.moc"

// An autosized label takes the size the toolkit's own label asks for.
TEST_F(ControlsTest, AutoSizedLabelTakesTheSizeTheToolkitAsksFor)
{
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    struct Case {
        const char* caption;
        TAlignment alignment;
        bool boldFont;
    };
    // Besides plain words, the cases hold a line break, text that looks like markup, an access key
    // mark and an empty caption, where a measurement of the bare characters could differ from the
    // label's own.
    const Case cases[] = {
        {"Código", TAlignment::taLeftJustify, false},           {"1.", TAlignment::taLeftJustify, true},
        {"Día de Rotación", TAlignment::taRightJustify, false}, {"Versión 26.0", TAlignment::taCenter, true},
        {"Dos\nrenglones", TAlignment::taLeftJustify, false},   {"<b>negrita</b>", TAlignment::taLeftJustify, false},
        {"&Turno", TAlignment::taLeftJustify, false},           {"", TAlignment::taLeftJustify, false},
    };
    // Makes a label, gives a plain QLabel the same font, alignment and text, and expects both
    // sizes to agree.
    const auto check = [&](const Case& c) {
        auto* label = Make<TLabel>("Lbl");
        label->SetAlignment(c.alignment);
        if (c.boldFont)
            label->SetFont(bold);
        label->SetCaption(QString::fromUtf8(c.caption));
        // Shares the label's parent so that both inherit the same surroundings. It lives on the
        // stack and is gone when check returns.
        QLabel reference(label->Widget()->parentWidget());
        reference.setFont(label->Font());
        reference.setAlignment(static_cast<QLabel*>(label->Widget())->alignment());
        // Takes the text as displayed, because a plain QLabel would otherwise deal with the
        // ampersand by its own rules.
        reference.setText(label->DisplayText());
        EXPECT_EQ(QSize(label->Width(), label->Height()), reference.sizeHint()) << c.caption;
        // Removed at once, so that the next call can use the name again and the labels do not pile
        // up on the form.
        delete label;
    };
    for (const Case& c : cases)
        check(c);
    // A form's creation measures a font's text once: every case again, each twice,
    // the texts in the other font too.
    const TFormCreation creation;
    for (const Case& c : cases) {
        // The first call may measure the text and the second may find it already measured. Both
        // must give the same size.
        check(c);
        check(c);
        // The same text in the other font must not be given the size kept for the first one. The
        // test on the first character skips the empty caption.
        if (*c.caption)
            check({c.caption, c.alignment, !c.boldFont});
    }
}

// A label that a form's creation leaves hidden (on a page not shown) is fitted to its
// text by the time anyone sees it or asks for its size.
TEST_F(ControlsTest, AHiddenLabelIsFittedWhenShownOrAskedFor)
{
    auto* page = Make<TPanel>("PnlPagina");
    page->SetVisible(false);
    TLabel* shown = nullptr;
    TLabel* asked = nullptr;
    {
        // The block ends the creation before anything is checked, as for a form that has finished
        // building while the page is still hidden.
        const TFormCreation creation;
        shown = Make<TLabel>("LblTurno2", page);
        asked = Make<TLabel>("LblDuracion2", page);
        shown->SetCaption(QStringLiteral("17."));
        asked->SetCaption(QStringLiteral("Duración"));
    }
    // Builds the expected size from a new QLabel with the same font and displayed text,
    // independent of what the label has stored.
    const auto wanted = [](const TLabel& label) {
        QLabel reference;
        reference.setFont(label.Font());
        reference.setText(label.DisplayText());
        return reference.sizeHint();
    };
    // Asking for the width or height is enough to fit this label, although its page is still
    // hidden.
    EXPECT_EQ(QSize(asked->Width(), asked->Height()), wanted(*asked));
    page->SetVisible(true);
    // Reads the widget's own size, because asking the label for its width could fit it at that
    // moment and hide a failure to fit it on showing.
    EXPECT_EQ(shown->Widget()->size(), wanted(*shown));
}
