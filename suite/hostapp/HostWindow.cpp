/*
 * Frames the module's form in a Qt window and passes size changes and the close on to the module.
 * Embed marks the module as loaded, and resizing and unloading act only while that mark is set, so
 * the module's load has to come before Embed.
 */
#include "suite/hostapp/HostWindow.h"

#include "platform/ui/Application.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>

namespace hostapp {

HostWindow::HostWindow(ModuleLibrary& module) : module_(module), container_(new QWidget(this))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(container_);
    auto* client = new QVBoxLayout(container_);
    client->setContentsMargins(0, 0, 0, 0);
}

bool HostWindow::Embed(std::int32_t handle)
{
    // Set before the lookup, so the module can still be unloaded when no window is found.
    loaded_ = true;
    // Going through uint32_t keeps a handle with its top bit set from being sign-extended: -1
    // looks up 4294967295.
    QWidget* form = QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(handle)));
    if (!form)
        return false;
    if (!form->windowTitle().isEmpty())
        setWindowTitle(form->windowTitle());
    resize(form->size().expandedTo(QSize(640, 480)));
    // setParent hides the widget, hence the show() below.
    form->setParent(container_);
    container_->layout()->addWidget(form);
    form->show();
    return true;
}

void HostWindow::UnloadModule()
{
    if (!loaded_)
        return;
    // Cleared before the call, so an unload that leads back here does not run twice.
    loaded_ = false;
    module_.ZOpUnLoadDll();
}

void HostWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!loaded_)
        return;
    // The module's exports catch nothing; an error of its resizing ends here, shown.
    try {
        module_.CambiarTamano(container_->width(), container_->height());
    } catch (const std::exception& error) {
        ui::Application().HandleException(error);
    }
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    UnloadModule();
    event->accept();
}

} // namespace hostapp
