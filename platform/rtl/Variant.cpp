/*
 * Turns the value a variant holds into the kind a caller asks for, keeps the elements of its
 * arrays and compares two variants. A conversion branches on the stored kind and hands a kind it
 * can't turn to castError, so null, which has no branch of its own there, ends in an error, while
 * empty gives a zero-like value. Indexing goes through Array(), which insists on an array, then At
 * and Offset, which turn indices into a position in one flat vector. Array copies are deep, so two
 * variants don't share elements.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <limits>

namespace rtl {

namespace {

// Being [[noreturn]], it can close a branch of a value-returning conversion without a return after
// it.
[[noreturn]] void castError(VarType from, VarType to)
{
    throw EVariantTypeCastError(QStringLiteral("No se pudo convertir una variante de tipo (%1) al tipo (%2)")
                                    .arg(Variant::TypeName(from), Variant::TypeName(to)));
}

[[noreturn]] void overflowError(VarType from, VarType to)
{
    throw EVariantOverflowError(QStringLiteral("Desbordamiento al convertir una variante de tipo (%1) al tipo (%2)")
                                    .arg(Variant::TypeName(from), Variant::TypeName(to)));
}

[[noreturn]] void badIndex()
{
    throw EVariantBadIndexError(QStringLiteral("Índice de variante o de arreglo fuera de los límites"));
}

[[noreturn]] void notAnArray() { throw EVariantInvalidArgError(QStringLiteral("Argumento de variante no válido")); }

} // namespace

VarArray::VarArray(std::vector<VarBound> bounds) : bounds_(std::move(bounds))
{
    // The product of the counts: bounds 1..3 and 0..1 give 3 * 2 = 6 elements. A dimension whose
    // high is below its low counts as 0 and empties the whole array. Without bounds the product
    // would stay 1, hence the separate case in the resize.
    std::size_t total = 1;
    for (const VarBound& b : bounds_)
        total *= static_cast<std::size_t>(std::max(0, b.count()));
    elements_.resize(bounds_.empty() ? 0 : total);
}

VarBound VarArray::Bound(int dim) const
{
    if (dim < 1 || dim > DimCount())
        badIndex();
    return bounds_[static_cast<std::size_t>(dim - 1)];
}

// Row by row, the last index moving fastest. With bounds 1..3 and 0..1, indices {2, 1} give 0 * 3
// + 1 = 1, then 1 * 2 + 1 = 3.
std::size_t VarArray::Offset(const std::vector<int>& indices) const
{
    // One index per dimension is required, so operator[] with its single index raises on a
    // two-dimensional array.
    if (indices.size() != bounds_.size())
        badIndex();
    std::size_t offset = 0;
    for (std::size_t d = 0; d < bounds_.size(); ++d) {
        const VarBound& b = bounds_[d];
        if (indices[d] < b.low || indices[d] > b.high)
            badIndex();
        offset = offset * static_cast<std::size_t>(b.count()) + static_cast<std::size_t>(indices[d] - b.low);
    }
    return offset;
}

Variant& VarArray::At(const std::vector<int>& indices) { return elements_[Offset(indices)]; }
const Variant& VarArray::At(const std::vector<int>& indices) const { return elements_[Offset(indices)]; }

Variant::ArrayBox::ArrayBox(VarArray array) : array_(std::make_unique<VarArray>(std::move(array))) {}
// Copies the elements, not the pointer. The source must still own its array: a box that was moved
// from holds null.
Variant::ArrayBox::ArrayBox(const ArrayBox& other) : array_(std::make_unique<VarArray>(*other.array_)) {}
Variant::ArrayBox::~ArrayBox() = default;

// The copy is complete before the old array is released, so a copy that throws leaves this box as
// it was.
Variant::ArrayBox& Variant::ArrayBox::operator=(const ArrayBox& other)
{
    if (this != &other)
        array_ = std::make_unique<VarArray>(*other.array_);
    return *this;
}

Variant::Variant(VarArray array) : value_(ArrayBox(std::move(array))) {}

QString Variant::TypeName(VarType type)
{
    switch (type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Float: return QStringLiteral("Double");
    case VarType::Text: return QStringLiteral("String");
    case VarType::DateTime: return QStringLiteral("Date");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Array: return QStringLiteral("Array");
    }
    return {};
}

std::int64_t Variant::AsInt64() const
{
    switch (Type()) {
    case VarType::Empty: return 0;
    case VarType::Integer: return std::get<std::int64_t>(value_);
    // True is -1 here and in AsFloat, not 1.
    case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case VarType::Float: {
        const double d = std::get<double>(value_);
        // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives
        // 4.
        const double r = std::nearbyint(d);
        // Checked before the cast, because casting a double outside the 64-bit range is undefined.
        // The limit lies a little under 2^63, and NaN and the infinities stop at isfinite.
        if (!std::isfinite(r) || r < -9.2e18 || r > 9.2e18)
            overflowError(VarType::Float, VarType::Integer);
        return static_cast<std::int64_t>(r);
    }
    case VarType::Text: {
        bool ok = false;
        const QString t = std::get<QString>(value_).trimmed();
        // Whole numbers are read directly to keep digits a double would lose, such as the last one
        // of 9007199254740993. Only other text takes the way through double, where "2.5" rounds to
        // 2. Text too large for both raises the cast error, not the overflow.
        const qlonglong v = t.toLongLong(&ok);
        if (ok)
            return v;
        const double d = t.toDouble(&ok);
        if (ok && std::isfinite(d) && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(std::nearbyint(d));
        castError(VarType::Text, VarType::Integer);
    }
    default: castError(Type(), VarType::Integer);
    }
}

std::int32_t Variant::AsInteger() const
{
    // The 64-bit result is narrowed only after the range test: text "3000000000" passes AsInt64
    // and overflows here.
    const std::int64_t v = AsInt64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        overflowError(Type(), VarType::Integer);
    return static_cast<std::int32_t>(v);
}

double Variant::AsFloat() const
{
    switch (Type()) {
    case VarType::Empty: return 0.0;
    case VarType::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
    case VarType::Float: return std::get<double>(value_);
    case VarType::Boolean: return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::Text: {
        bool ok = false;
        const double d = std::get<QString>(value_).trimmed().toDouble(&ok);
        if (!ok)
            castError(VarType::Text, VarType::Float);
        return d;
    }
    default: castError(Type(), VarType::Float);
    }
}

bool Variant::AsBoolean() const
{
    switch (Type()) {
    case VarType::Empty: return false;
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::Integer: return std::get<std::int64_t>(value_) != 0;
    case VarType::Float: return std::get<double>(value_) != 0.0;
    // Accepts true and false in any case, or a whole number, where nonzero is true. "0.5" and
    // blank text raise.
    case VarType::Text: {
        const QString t = std::get<QString>(value_).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            castError(VarType::Text, VarType::Boolean);
        return v != 0;
    }
    default: castError(Type(), VarType::Boolean);
    }
}

QString Variant::AsString() const
{
    switch (Type()) {
    case VarType::Empty: return QString();
    case VarType::Text: return std::get<QString>(value_);
    case VarType::Integer: return QString::number(std::get<std::int64_t>(value_));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". Large values turn to
    // exponent form, 1e15 giving "1e+15".
    case VarType::Float: return QString::number(std::get<double>(value_), 'g', 15);
    case VarType::Boolean: return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    // A fixed pattern, independent of the process-wide date settings. AsDateTime tries the same
    // pattern first, so the text reads back, less the milliseconds.
    case VarType::DateTime: return std::get<QDateTime>(value_).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: castError(Type(), VarType::Text);
    }
}

QDateTime Variant::AsDateTime() const
{
    switch (Type()) {
    case VarType::Empty: return QDateTime();
    case VarType::DateTime: return std::get<QDateTime>(value_);
    case VarType::Text: {
        const QString t = std::get<QString>(value_).trimmed();
        // The whole text must match a pattern, day before month: "05/03/2024" fails the first for
        // want of a time and matches the second as 5 March, midnight.
        for (const char* pattern : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(pattern));
            if (dt.isValid())
                return dt;
        }
        const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (iso.isValid())
            return iso;
        castError(VarType::Text, VarType::DateTime);
    }
    default: castError(Type(), VarType::DateTime);
    }
}

// Only empty and null are spared the error; an array still raises in AsString.
QString Variant::ToStringOrEmpty() const { return IsClear() ? QString() : AsString(); }

Variant Variant::CreateArray(int low, int high) { return Variant(VarArray({VarBound{low, high}})); }

const VarArray& Variant::Array() const
{
    const auto* box = std::get_if<ArrayBox>(&value_);
    if (!box)
        notAnArray();
    return box->Get();
}

// The const_cast takes off only the const that as_const added to reach the other overload.
VarArray& Variant::Array() { return const_cast<VarArray&>(std::as_const(*this).Array()); }

int Variant::ArrayLowBound(int dim) const { return Array().Bound(dim).low; }
int Variant::ArrayHighBound(int dim) const { return Array().Bound(dim).high; }
int Variant::ArrayDimCount() const { return Array().DimCount(); }
// The reference points into this variant's own array and ends when the variant is given another
// value.
Variant& Variant::operator[](int index) { return Array().At({index}); }
const Variant& Variant::operator[](int index) const { return Array().At({index}); }

bool Variant::operator==(const Variant& other) const
{
    const VarType a = Type();
    const VarType b = other.Type();
    const auto numeric = [](VarType t) { return t == VarType::Integer || t == VarType::Float; };
    // Mixed kinds meet as doubles, so 3 equals 3.0. A boolean isn't numeric here: true differs
    // from -1.
    if (numeric(a) && numeric(b))
        return AsFloat() == other.AsFloat();
    if (a != b)
        return false;
    switch (a) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::Text: return std::get<QString>(value_) == std::get<QString>(other.value_);
    case VarType::DateTime: return std::get<QDateTime>(value_) == std::get<QDateTime>(other.value_);
    case VarType::Boolean: return std::get<bool>(value_) == std::get<bool>(other.value_);
    case VarType::Array: {
        const VarArray& x = Array();
        const VarArray& y = other.Array();
        // Compared first, since Bound would raise for a dimension the other array lacks.
        if (x.DimCount() != y.DimCount())
            return false;
        // Bounds are part of the value: 0..2 and 1..3 differ even with equal elements.
        for (int d = 1; d <= x.DimCount(); ++d)
            if (x.Bound(d).low != y.Bound(d).low || x.Bound(d).high != y.Bound(d).high)
                return false;
        return x.Elements() == y.Elements();
    }
    default: return false;
    }
}

} // namespace rtl
