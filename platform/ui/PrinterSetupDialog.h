#pragma once
// The printer set-up dialog over the process's printer (ui::Printer), run through
// the message service.

#include "platform/rtl/Component.h"

namespace ui {

class TPrinterSetupDialog : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(rtl::TComponent* owner = nullptr);

    // True when the user accepted the settings.
    bool Execute();
};

} // namespace ui
