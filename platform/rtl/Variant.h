#pragma once
// The class library's variant: a value that is empty, null, an integer, a float, a
// text, a date-time, a boolean or an array with bounds per dimension. Arrays are
// values: copying a variant copies its elements.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace rtl {

enum class VarType { Empty, Null, Integer, Float, Text, DateTime, Boolean, Array };

class Variant;

struct VarBound {
    int low = 0;
    int high = -1;
    int count() const { return high - low + 1; }
};

class VarArray {
public:
    explicit VarArray(std::vector<VarBound> bounds);
    int DimCount() const { return static_cast<int>(bounds_.size()); }
    VarBound Bound(int dim) const; // dim counts from 1, as the class library does
    Variant& At(const std::vector<int>& indices);
    const Variant& At(const std::vector<int>& indices) const;
    const std::vector<Variant>& Elements() const { return elements_; }

private:
    std::size_t Offset(const std::vector<int>& indices) const;
    std::vector<VarBound> bounds_;
    std::vector<Variant> elements_;
};

class Variant {
public:
    struct NullTag {};
    static constexpr NullTag Null{};

    Variant() = default;
    Variant(NullTag) : value_(NullTag{}) {}
    Variant(int v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(std::int64_t v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(const QString& v) : value_(v) {}
    Variant(const char16_t* v) : value_(QString::fromUtf16(v)) {}
    Variant(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
    Variant(const QDateTime& v) : value_(v) {}
    Variant(VarArray array);

    // Inline: a dataset copies and drops values by the thousand, and every kind
    // but the array copies without help.
    Variant(const Variant&) = default;
    Variant(Variant&&) noexcept = default;
    // `other` may be an element of this value's array: it is taken before the array
    // goes.
    Variant& operator=(const Variant& other)
    {
        if (IsArray())
            return *this = Variant(other);
        value_ = other.value_;
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept
    {
        if (IsArray()) {
            Variant taken(std::move(other));
            value_ = std::move(taken.value_);
        } else {
            value_ = std::move(other.value_);
        }
        return *this;
    }
    ~Variant() = default;

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsArray() const { return Type() == VarType::Array; }
    // Empty or null: no value at all.
    bool IsClear() const { return IsEmpty() || IsNull(); }

    // Conversions with the class library's errors: null fails on every one of
    // them, empty gives 0 or ''; a number out of range overflows.
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QString AsString() const;
    QDateTime AsDateTime() const;
    // The class library's VarToStr: null and empty give ''.
    QString ToStringOrEmpty() const;

    // Arrays.
    static Variant CreateArray(int low, int high);
    int ArrayLowBound(int dim = 1) const;
    int ArrayHighBound(int dim = 1) const;
    int ArrayDimCount() const;
    Variant& operator[](int index);
    const Variant& operator[](int index) const;
    const VarArray& Array() const;
    VarArray& Array();

    // Equality of two values of the same kind; a number equals a number of the
    // other numeric kind with the same value. Null equals only null.
    bool operator==(const Variant& other) const;

    static QString TypeName(VarType type);

private:
    // An array held apart, copied element by element: arrays are values.
    class ArrayBox {
    public:
        explicit ArrayBox(VarArray array);
        ArrayBox(const ArrayBox& other);
        ArrayBox(ArrayBox&&) noexcept = default;
        ArrayBox& operator=(const ArrayBox& other);
        ArrayBox& operator=(ArrayBox&&) noexcept = default;
        ~ArrayBox();
        VarArray& Get() const { return *array_; }

    private:
        std::unique_ptr<VarArray> array_;
    };
    // The alternatives in the order of VarType, so that the index is the type.
    using Storage = std::variant<std::monostate, NullTag, std::int64_t, double, QString, QDateTime, bool, ArrayBox>;
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(VarType::Array), Storage>,
                                 ArrayBox> && std::variant_size_v<Storage> == static_cast<std::size_t>(VarType::Array) + 1);
    Storage value_;
};

} // namespace rtl
