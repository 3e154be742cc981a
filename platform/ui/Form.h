#pragma once
// A form: a top-level window whose description is its constructor (it creates its
// components, sets their properties, binds their events); the creation event runs
// afterwards, from Loaded, which TApplication::CreateForm calls once the reference
// is set.

#include "platform/rtl/Set.h"
#include "platform/ui/Control.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/ModalResult.h"

#include <QString>

class QEventLoop;

namespace ui {

class TButton;
class TMainMenu;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };

enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using enum TBorderIcon;
RTL_SET_OPERATORS(TBorderIcon)
using TBorderIcons = rtl::TSet<TBorderIcon>;

class TForm : public TControl {
    Q_OBJECT
public:
    explicit TForm(rtl::TComponent* owner = nullptr);
    ~TForm() override;

    // The native id of the form's window, allocated on the first request and the
    // same afterwards.
    WId Handle() const;

    QString Caption() const;
    void SetCaption(const QString& caption);
    // The client area lies below the menu bar, when the form has one.
    QWidget* ClientWidget() const override { return client_; }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height() - MenuHeight(); }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height + MenuHeight()); }
    void SetBounds(int left, int top, int width, int height) override;

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    // The enabled, visible button marked Default (Enter) or Cancel (Esc); nullptr
    // when there is none.
    TButton* DefaultButton() const;
    TButton* CancelButton() const;

    // Shows the form; the focus goes to its first tab stop unless it is inside already.
    void Show();
    void Hide();
    // Focuses the first control of the keyboard order that is shown, enabled and can
    // take a value of its field; false when there is none.
    bool FocusFirstEditable();
    void SetVisible(bool visible) override;
    // Outside a modal run: the close event, then the form hides. During a modal run:
    // ends it with the Cancel result.
    void Close();

    // Runs the form modally through the message service; the result that ended it.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    // A result other than mrNone ends a modal run.
    void SetModalResult(TModalResult result);
    bool Modal() const { return modal_; }

    // The real modal loop, which the default message service runs: shows the form,
    // waits until a modal result is set, fires the close event and hides the form.
    TModalResult ExecuteModalLoop();

    // Runs Loaded of every owned component, then the creation event.
    void Loaded() override;

    rtl::TNotifyEvent OnCreate;
    rtl::TNotifyEvent OnShow;
    rtl::TNotifyEvent OnClose;

protected:
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoClose();

private:
    friend class TFormWindow;
    void WindowShown();
    void WindowHidden() { showFired_ = false; }
    void LayOutWindow();
    int MenuHeight() const;
    void UpdateWindowFlags();
    bool PressDialogKey(int key);
    bool Reachable(const QWidget& widget) const;
    QWidget* FirstTabStop(const TControl& control) const;
    void FocusFirstTabStop();

    QWidget* client_;
    QPointer<TMainMenu> menu_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDesigned;

    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool showFired_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace ui
