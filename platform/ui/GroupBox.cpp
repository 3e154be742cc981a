/*
 * Wraps a QGroupBox as a control, with the box's title as the only place where the caption is
 * kept.
 */
#include "platform/ui/GroupBox.h"

#include <QGroupBox>

namespace ui {

TGroupBox::TGroupBox(rtl::TComponent* owner) : TControl(owner, new QGroupBox) {}

QGroupBox* TGroupBox::GroupBox() const { return static_cast<QGroupBox*>(Widget()); }

QString TGroupBox::Caption() const { return GroupBox()->title(); }

void TGroupBox::SetCaption(const QString& caption) { GroupBox()->setTitle(caption); }

} // namespace ui
