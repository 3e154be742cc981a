/*
 * Keeps named parameters and copies them into the list that travels to a provider. Names match
 * without regard to letter case; for an unknown one FindParam answers null and ParamByName raises.
 */
#include "platform/db/Params.h"

#include "platform/rtl/Exceptions.h"

namespace db {

TParam::TParam(QString name, TFieldType type, TParamType paramType)
    : name_(std::move(name)), type_(type), paramType_(paramType)
{}

TParam& TParams::CreateParam(TFieldType type, const QString& name, TParamType paramType)
{
    // Each parameter has its own allocation, so references to it survive the growth of the list.
    params_.push_back(std::make_unique<TParam>(name, type, paramType));
    return *params_.back();
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& param : params_)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    if (TParam* param = FindParam(name))
        return *param;
    throw rtl::EDatabaseError(QStringLiteral("Parámetro '%1' no encontrado").arg(name));
}

void TParams::FillParamList(remote::ParamList& list) const
{
    // Resizing drops surplus entries, so a list can be used again.
    list.resize(params_.size());
    for (std::size_t i = 0; i < params_.size(); ++i) {
        list[i].name = params_[i]->Name();
        list[i].type = ToRemoteType(params_[i]->DataType());
        list[i].value = params_[i]->Value();
    }
}

} // namespace db
