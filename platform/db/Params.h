/*
 * Holds the named, typed values that go with a dataset's command. A parameter starts null and
 * takes whatever variant is set; the list owns its parameters and copies them out through
 * FillParamList.
 */
#pragma once
// Parameters of a dataset's command: each travels to the provider with every fetch.

#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

class TParam {
public:
    TParam(QString name, TFieldType type, TParamType paramType);

    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TFieldType DataType() const { return type_; }
    // Changes the declared type only; the value already held is not converted.
    void SetDataType(TFieldType type) { type_ = type; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType paramType) { paramType_ = paramType; }

    const rtl::Variant& Value() const { return value_; }
    void SetValue(const rtl::Variant& value) { value_ = value; }
    // Null is tested first and reads as 0, so IsNull is what tells a null from a real 0.
    std::int32_t AsInteger() const { return value_.IsClear() ? 0 : value_.AsInteger(); }
    void SetAsInteger(std::int32_t value) { value_ = rtl::Variant(value); }
    QString AsString() const { return value_.ToStringOrEmpty(); }
    void SetAsString(const QString& text) { value_ = rtl::Variant(text); }
    bool IsNull() const { return value_.IsClear(); }
    void Clear() { value_ = rtl::Variant(rtl::Variant::Null); }

private:
    QString name_;
    TFieldType type_;
    TParamType paramType_;
    rtl::Variant value_{rtl::Variant::Null};
};

class TParams {
public:
    TParam& CreateParam(TFieldType type, const QString& name, TParamType paramType = ptInput);
    int Count() const { return static_cast<int>(params_.size()); }
    // An index out of range raises std::out_of_range; -1 does too, since the cast turns it into a
    // huge unsigned number.
    TParam& Items(int index) { return *params_.at(static_cast<std::size_t>(index)); }
    const TParam& Items(int index) const { return *params_.at(static_cast<std::size_t>(index)); }
    // By name, letter case ignored.
    TParam* FindParam(const QString& name) const;
    // Raises EDatabaseError "Parámetro 'X' no encontrado".
    TParam& ParamByName(const QString& name) const;
    void Clear() { params_.clear(); }

    // The parameters as they travel; `list` is refilled in place.
    void FillParamList(remote::ParamList& list) const;

private:
    // Held by pointer so that growth of the vector does not move the parameters callers refer to.
    std::vector<std::unique_ptr<TParam>> params_;
};

} // namespace db
