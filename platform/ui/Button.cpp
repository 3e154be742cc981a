/*
 * Wraps a QPushButton whose clicks reach Click through Guarded, so an exception from a user's
 * click is shown, while one from a direct call to Click goes to the caller.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QPushButton>

namespace ui {

TButton::TButton(rtl::TComponent* owner) : TControl(owner, new QPushButton)
{
    connect(Button(), &QPushButton::clicked, this, [this] { Guarded([this] { Click(); }); });
}

QPushButton* TButton::Button() const { return static_cast<QPushButton*>(Widget()); }

QString TButton::Caption() const { return Button()->text(); }

void TButton::SetCaption(const QString& caption) { Button()->setText(caption); }

void TButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    Button()->setDefault(isDefault);
}

void TButton::Click()
{
    // Set ahead of the inherited click, so the click event can still replace the form's result.
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm(this))
            form->SetModalResult(modalResult_);
    TControl::Click();
}

} // namespace ui
