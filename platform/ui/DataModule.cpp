/*
 * Runs a container of components through loading and destruction: the owned components are loaded
 * before the module's creation event, and are deleted last first.
 */
#include "platform/ui/DataModule.h"

#include "platform/ui/Application.h"

namespace ui {

TDataModule::TDataModule(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TDataModule::~TDataModule()
{
    while (const int count = ComponentCount())
        delete Components(count - 1);
}

void TDataModule::Loaded()
{
    LoadOwnedComponents(*this);
    DoCreate();
}

void TDataModule::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

} // namespace ui
