#include "suite/forms/DtmGnLibre.h"

#include "platform/rtl/Exceptions.h"

namespace forms {

TDtmGnLibre::TDtmGnLibre(rtl::TComponent* owner) : ui::TDataModule(owner) { SetName(QStringLiteral("DtmGnLibre")); }

TDtmGnLibre::~TDtmGnLibre() = default;

void TDtmGnLibre::ReConsultar(db::TClientDataSet& dataSet, const std::vector<rtl::Variant>& values)
{
    db::TParams& params = dataSet.Params();
    // Checked before Close, so a rejected call leaves the dataset as it was. With two parameters
    // and one value, the second parameter keeps its earlier value.
    if (static_cast<int>(values.size()) > params.Count())
        throw rtl::EDatabaseError(QStringLiteral("El conjunto de datos '%1' tiene %2 parámetros y se dieron %3 valores")
                                      .arg(dataSet.Name())
                                      .arg(params.Count())
                                      .arg(values.size()));
    dataSet.Close();
    for (std::size_t i = 0; i < values.size(); ++i)
        params.Items(static_cast<int>(i)).SetValue(values[i]);
    dataSet.Open();
}

TDtmGnLibre& DtmGnLibre()
{
    static TDtmGnLibre instance;
    return instance;
}

} // namespace forms
