/*
 * Checks how a variant converts between kinds, what it raises when it cannot, and how an array
 * held in a variant behaves. Conversions that succeed are compared value by value. Those that fail
 * come from a table of closures, which one parameterized test runs to compare the exact error
 * text. The array tests cover bounds, the independence of copies, assignment from an array's own
 * element, and indexing over two dimensions.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <functional>

using rtl::Variant;

namespace {

TEST(Variant, ConvertsBetweenKinds)
{
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant().AsString(), QString());
    EXPECT_EQ(Variant(QStringLiteral(" 42 ")).AsInteger(), 42);
    EXPECT_EQ(Variant(2.5).AsFloat(), 2.5);
    EXPECT_EQ(Variant(7).AsString(), QStringLiteral("7"));
    // True converts to -1, so code that tests the integer must compare with zero and not with 1.
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(QStringLiteral("1.5")).AsFloat(), 1.5);
    // The day comes first: 2 January gives 02/01, and a swapped order would show as 01/02.
    EXPECT_EQ(Variant(QDateTime(QDate(2013, 1, 2), QTime(3, 4, 5))).AsString(), QStringLiteral("02/01/2013 03:04:05"));
    EXPECT_EQ(Variant(Variant::Null).ToStringOrEmpty(), QString());
    EXPECT_TRUE(Variant(3) == Variant(3.0));
    // Null and unassigned are distinct: unassigned converts to 0 or an empty text, while Null
    // raises unless ToStringOrEmpty is used.
    EXPECT_FALSE(Variant(Variant::Null) == Variant());
}

struct VariantErrorCase {
    const char* name;
    // Held as a closure so that the conversion runs inside the test's try block and not while the
    // table is being built.
    std::function<void()> convert;
    const char* message;
};

class VariantErrors : public ::testing::TestWithParam<VariantErrorCase> {};

TEST_P(VariantErrors, RaiseTheirOwnKind)
{
    try {
        GetParam().convert();
        // Reached only when the conversion returned normally. An error of another type is not
        // caught below and fails the test as well.
        ADD_FAILURE() << GetParam().name << ": no error";
    } catch (const rtl::EVariantError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().message)) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantErrors,
    ::testing::Values(VariantErrorCase{"null to integer", [] { Variant(Variant::Null).AsInteger(); },
                                       "No se pudo convertir una variante de tipo (Null) al tipo (Integer)"},
                      VariantErrorCase{"null to text", [] { Variant(Variant::Null).AsString(); },
                                       "No se pudo convertir una variante de tipo (Null) al tipo (String)"},
                      VariantErrorCase{"letters to integer", [] { Variant(QStringLiteral("x1")).AsInteger(); },
                                       "No se pudo convertir una variante de tipo (String) al tipo (Integer)"},
                      VariantErrorCase{"too large", [] { Variant(std::int64_t{1} << 40).AsInteger(); },
                                       "Desbordamiento al convertir una variante de tipo (Integer) al tipo (Integer)"},
                      VariantErrorCase{"index", [] { Variant::CreateArray(1, 3)[4]; },
                                       "Índice de variante o de arreglo fuera de los límites"},
                      VariantErrorCase{"bounds of a non-array", [] { Variant(1).ArrayHighBound(); },
                                       "Argumento de variante no válido"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "bounds of a
        // non-array" becomes bounds_of_a_non_array. Two cases must not end up with the same name.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ' || c == '-')
                c = '_';
        return name;
    });

TEST(VariantArray, KeepsBoundsAndStartsEmpty)
{
    Variant a = Variant::CreateArray(1, 32);
    EXPECT_EQ(a.ArrayLowBound(), 1);
    EXPECT_EQ(a.ArrayHighBound(), 32);
    EXPECT_EQ(a.ArrayDimCount(), 1);
    EXPECT_TRUE(a[1].IsEmpty());
    // The bounds 1 to 32 are inclusive, so 0 and 33 are the nearest indexes outside them.
    EXPECT_THROW(a[0], rtl::EVariantBadIndexError);
    EXPECT_THROW(a[33], rtl::EVariantBadIndexError);
    a[32] = QStringLiteral("fin");
    Variant copy = a;
    copy[32] = 5;
    EXPECT_EQ(a[32].AsString(), QStringLiteral("fin"));
    EXPECT_FALSE(copy == a);
    // Starts with the bounds 0 to 0, so a high bound of 32 afterwards shows that assignment
    // replaces the bounds along with the elements.
    Variant assigned = Variant::CreateArray(0, 0);
    assigned = a;
    assigned[32] = 6;
    EXPECT_EQ(assigned.ArrayHighBound(), 32);
    EXPECT_EQ(a[32].AsString(), QStringLiteral("fin"));
}

// An array takes the value of one of its own elements, copied or moved: the element
// is taken before the array lets it go.
TEST(VariantArray, TakesTheValueOfOneOfItsElements)
{
    const QString text = QStringLiteral("un texto que no cabe en el propio valor");
    // Builds a new array for each case, because each assignment below replaces the array it reads
    // from.
    const auto holding = [&] {
        Variant a = Variant::CreateArray(0, 2);
        a[0] = text;
        a[1] = Variant::CreateArray(0, 0);
        a[1][0] = text;
        a[2] = 7;
        return a;
    };
    Variant copied = holding();
    copied = copied[0];
    EXPECT_EQ(copied.AsString(), text);
    Variant nested = holding();
    nested = nested[1];
    EXPECT_EQ(nested[0].AsString(), text);
    Variant moved = holding();
    moved = std::move(moved[0]);
    EXPECT_EQ(moved.AsString(), text);
    Variant number = holding();
    number = number[2];
    EXPECT_EQ(number.AsInteger(), 7);
}

TEST(VariantArray, HasBoundsPerDimension)
{
    // The first dimension runs from 0 to 1 and the second from -2 to 2. ArrayLowBound counts
    // dimensions from 1, so 2 asks for the second and 3 is out of range.
    Variant grid(rtl::VarArray({{0, 1}, {-2, 2}}));
    EXPECT_EQ(grid.ArrayDimCount(), 2);
    EXPECT_EQ(grid.ArrayLowBound(2), -2);
    grid.Array().At({1, -2}) = 9;
    EXPECT_EQ(grid.Array().At({1, -2}).AsInteger(), 9);
    EXPECT_THROW(grid.Array().At({2, 0}), rtl::EVariantBadIndexError);
    EXPECT_THROW(grid.ArrayLowBound(3), rtl::EVariantBadIndexError);
}

} // namespace
