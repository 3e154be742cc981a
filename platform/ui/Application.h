#pragma once
// The application object: one per process, created by whoever owns the Qt
// application (the host or a test). It owns the forms and data modules made through
// CreateForm, holds the current company in its Tag and shows the errors that leave
// event handlers.

#include "platform/rtl/Component.h"
#include "platform/ui/FormCreation.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace ui {

class TApplication : public rtl::TComponent {
    Q_OBJECT
public:
    // Raises when the process has no Qt application yet or already has an
    // application object.
    TApplication();
    ~TApplication() override;

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Builds a T owned by the application and stores it in `ref` before its creation
    // code (Loaded) runs, so that code may reach the instance through the reference.
    // When the creation raises, the instance is freed, `ref` is cleared and the error
    // goes on to the caller.
    template <class T>
    void CreateForm(T*& ref);

    // The display of an exception that left an event handler: an error box with its
    // message, nothing for the silent abort.
    void HandleException(const std::exception& error);

    // Lets the toolkit deliver what is pending (posted events, repaints).
    void ProcessMessages();

private:
    static void UseGrayTextWhenDisabled();

    QString title_;
};

// The process's application object; raises when there is none.
TApplication& Application();
bool HasApplication();

// Runs an event handler the way every control fires a user event: an exception that
// leaves it is shown (HandleException) and the event ends there. False when the
// handler raised.
bool Guarded(const std::function<void()>& handler);

// The text of an error box: the message, with a full stop added when its last
// character sorts after '.'.
QString ErrorBoxText(const std::exception& error);

// Calls Loaded on every component that `root` owns, in creation order.
void LoadOwnedComponents(rtl::TComponent& root);

template <class T>
void TApplication::CreateForm(T*& ref)
{
    ref = nullptr;
    const TFormCreation creation;
    std::unique_ptr<T> instance(new T(this));
    ref = instance.get();
    try {
        instance->Loaded();
    } catch (...) {
        instance.reset();
        ref = nullptr;
        throw;
    }
    instance.release();
}

} // namespace ui
