#include "platform/ui/Application.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

TApplication* theApplication = nullptr;

QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

TApplication::TApplication()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw rtl::Exception(QStringLiteral("No existe la aplicación Qt"));
    if (theApplication)
        throw rtl::Exception(QStringLiteral("Ya existe el objeto de aplicación"));
    setObjectName(QStringLiteral("Application"));
    title_ = QCoreApplication::applicationName();
    theApplication = this;
    UseGrayTextWhenDisabled();
}

// The toolkit's own disabled text is a light grey that vanishes on the grey of a
// disabled box; the class library draws it in the system's grey text colour.
void TApplication::UseGrayTextWhenDisabled()
{
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, clGrayText);
    QApplication::setPalette(palette);
}

TApplication::~TApplication()
{
    // The forms go, last created first, before the application stops being
    // reachable: their destruction code may still ask for it.
    while (const int count = ComponentCount())
        delete Components(count - 1);
    theApplication = nullptr;
}

void TApplication::HandleException(const std::exception& error)
{
    if (dynamic_cast<const rtl::EAbort*>(&error))
        return;
    MessageService().ShowError(ErrorBoxText(error));
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

TApplication& Application()
{
    if (!theApplication)
        throw rtl::Exception(QStringLiteral("No existe el objeto de aplicación"));
    return *theApplication;
}

bool HasApplication() { return theApplication != nullptr; }

QString ErrorBoxText(const std::exception& error)
{
    QString text = MessageOf(error);
    // "Error" becomes "Error." and "?" also gains a stop, since it sorts after '.', while '!' and
    // ')' sort before it and stay. The empty check is needed because back() requires a character.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

bool Guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        // Without an application object the rule of HandleException is repeated here: a silent
        // abort shows nothing, yet the result is still false.
        if (HasApplication())
            Application().HandleException(error);
        else if (!dynamic_cast<const rtl::EAbort*>(&error))
            MessageService().ShowError(ErrorBoxText(error));
        return false;
    }
}

void LoadOwnedComponents(rtl::TComponent& root)
{
    // The count is read again on each pass, so components that a Loaded call appends get their
    // turn too.
    for (int i = 0; i < root.ComponentCount(); ++i)
        root.Components(i)->Loaded();
}

} // namespace ui
