#pragma once
// A data module: a non-visual container of datasets and other components, created
// like a form (TApplication::CreateForm) and with the same creation event.

#include "platform/rtl/Component.h"

namespace ui {

class TDataModule : public rtl::TComponent {
    Q_OBJECT
public:
    explicit TDataModule(rtl::TComponent* owner = nullptr);
    ~TDataModule() override;

    // Runs Loaded of every owned component, then the creation event.
    void Loaded() override;

    rtl::TNotifyEvent OnCreate;

protected:
    virtual void DoCreate();
};

} // namespace ui
