#pragma once
// How a description creates each of its components: owned by the form (or dialog)
// that frees it, named so that FindComponent and the handlers' bindings reach it,
// and, for a control, placed in its parent container, which may differ from the owner.

#include "platform/rtl/Component.h"
#include "platform/ui/Control.h"

#include <QRect>
#include <QString>
#include <type_traits>

namespace ui {

template <class T>
T* CreateComponent(rtl::TComponent* owner, const QString& name, TControl* parent = nullptr)
{
    auto* component = new T(owner);
    component->SetName(name);
    if constexpr (std::is_base_of_v<TControl, T>) {
        if (parent)
            component->SetParent(parent);
    }
    return component;
}

template <class T>
T* CreateComponent(rtl::TComponent* owner, const QString& name, TControl* parent, const QRect& bounds)
{
    static_assert(std::is_base_of_v<TControl, T>, "only a control has bounds");
    T* control = CreateComponent<T>(owner, name);
    // A widget shown in its parent before it has a size is first sized to its
    // contents, which costs a measure of its texts that the bounds then undo.
    control->Widget()->setGeometry(bounds);
    if (parent)
        control->SetParent(parent);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return control;
}

} // namespace ui
