#pragma once
// A framed container with a caption in its top edge.

#include "platform/ui/Control.h"

class QGroupBox;

namespace ui {

class TGroupBox : public TControl {
    Q_OBJECT
public:
    explicit TGroupBox(rtl::TComponent* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);

protected:
    QGroupBox* GroupBox() const;
};

} // namespace ui
