#include "suite/components/ZsCmbCodigo.h"

namespace components {

TZsCmbCodigo::TZsCmbCodigo(rtl::TComponent* owner) : ui::TComboBox(owner, ui::TComboBoxStyle::csDropDownList) {}

void TZsCmbCodigo::AddItem(const QString& item, const QString& codigo)
{
    ui::TComboBox::AddItem(item);
    codigos_.Add(codigo);
}

void TZsCmbCodigo::Limpiar()
{
    ClearItems();
    codigos_.Clear();
}

QString TZsCmbCodigo::CodigoAt(int index) const
{
    // With two codes, index 2 or -1 gives an empty string instead of reading outside the list.
    return index >= 0 && index < codigos_.Count() ? codigos_[index] : QString();
}

QString TZsCmbCodigo::Codigo() const { return CodigoAt(ItemIndex()); }

void TZsCmbCodigo::SetCodigo(const QString& codigo) { SetItemIndex(codigos_.IndexOf(codigo)); }

} // namespace components
