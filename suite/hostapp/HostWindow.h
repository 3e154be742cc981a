#pragma once
// The host's window: a frame whose client area holds the module's main form, sized
// with the frame through the module's CambiarTamano, and the module unloaded when the
// frame closes.

#include "suite/hostapp/ModuleLibrary.h"

#include <QWidget>

namespace hostapp {

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(ModuleLibrary& module);

    // Puts the window with this native id into the client area; false when the
    // process has no such window.
    bool Embed(std::int32_t handle);
    // Unloads the module once; later calls do nothing.
    void UnloadModule();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ModuleLibrary& module_;
    QWidget* container_;
    bool loaded_ = false;
};

} // namespace hostapp
