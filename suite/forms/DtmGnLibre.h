#pragma once
// The suite's shared data module: one instance per process, shared by every module.

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DataModule.h"

#include <vector>

namespace forms {

class TDtmGnLibre : public ui::TDataModule {
    Q_OBJECT
public:
    explicit TDtmGnLibre(rtl::TComponent* owner = nullptr);
    ~TDtmGnLibre() override;

    // Gives the dataset's parameters the values, in their order, and opens it again
    // on the server: one fetch. Its current record is then the first row; with no
    // row its fields read as null. More values than parameters is an error.
    void ReConsultar(db::TClientDataSet& dataSet, const std::vector<rtl::Variant>& values);
};

// The process's shared data module.
TDtmGnLibre& DtmGnLibre();

} // namespace forms
