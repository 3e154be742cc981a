#pragma once
// A form: a top-level window whose description is its constructor (it creates its
// components, sets their properties, binds their events); the creation event runs
// afterwards, from Loaded, which TApplication::CreateForm calls once the reference
// is set.

#include "platform/ui/Control.h"
#include "platform/ui/ModalResult.h"

#include <QString>

class QEventLoop;

namespace ui {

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
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }

    void Show();
    void Hide();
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

    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool showFired_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace ui
