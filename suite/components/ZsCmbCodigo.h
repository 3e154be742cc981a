#pragma once
// A combo whose shown items run parallel to a list of codes: the code at the chosen
// index is what the program reads.

#include "platform/rtl/StringList.h"
#include "platform/ui/ComboBox.h"

namespace components {

class TZsCmbCodigo : public ui::TComboBox {
    Q_OBJECT
public:
    explicit TZsCmbCodigo(rtl::TComponent* owner = nullptr);

    rtl::TStringList& Codigos() { return codigos_; }
    const rtl::TStringList& Codigos() const { return codigos_; }
    // Adds a shown item and its code.
    void AddItem(const QString& item, const QString& codigo);
    using ui::TComboBox::AddItem;
    // Empties the shown items and the codes.
    void Limpiar();

    // The code at the chosen index; empty when nothing is chosen or the code list is
    // shorter.
    QString Codigo() const;
    QString CodigoAt(int index) const;
    // Chooses the first item whose code is `codigo` (letter case ignored); none: -1.
    void SetCodigo(const QString& codigo);

private:
    rtl::TStringList codigos_;
};

} // namespace components
