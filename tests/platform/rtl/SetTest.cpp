/*
 * Checks that a set of enumerators behaves as a typed bit mask. The static assertions settle at
 * compile time which operands combine and convert, so a breach stops the build; the one test then
 * follows a set through its changes.
 */
#include "platform/rtl/Set.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

enum class TColour { clRed, clGreen, clBlue };
using enum TColour;
RTL_SET_OPERATORS(TColour)
using TColours = rtl::TSet<TColour>;

enum class TSize { szSmall, szLarge };
using enum TSize;
RTL_SET_OPERATORS(TSize)

template <typename A, typename B>
concept Orable = requires(A a, B b)
{
    a | b;
};

static_assert(Orable<TColour, TColour> && Orable<TColours, TColour>);
static_assert(!Orable<TColour, TSize>, "elements of two sets must not combine");
static_assert(!Orable<TColours, rtl::TSet<TSize>>);
static_assert(!Orable<TColours, unsigned>);
static_assert(!std::is_convertible_v<TSize, TColours>, "one set must not pass for another");
static_assert(!std::is_convertible_v<unsigned, TColours> && !std::is_convertible_v<TColours, unsigned>);
// clRed has ordinal 0 and clBlue ordinal 2, so the bits are 1 + 4 = 5.
static_assert((clRed | clBlue).ToBits() == 0b101u, "an element is the bit of its ordinal");

TEST(Set, HoldsTheElementsPutInIt)
{
    TColours set = clRed | clBlue;
    EXPECT_TRUE(set.Contains(clRed));
    EXPECT_FALSE(set.Contains(clGreen));
    EXPECT_TRUE(set.Contains(clBlue));

    set -= clRed;
    EXPECT_EQ(set, TColours(clBlue));
    // Set returns the set itself, so the calls chain: green comes in, then blue goes out.
    set.Set(clGreen, true).Set(clBlue, false);
    EXPECT_EQ(set, TColours(clGreen));
    EXPECT_TRUE((set & clBlue).Empty());
    EXPECT_FALSE(set & clBlue);
    EXPECT_TRUE(set & (clGreen | clBlue));
    EXPECT_TRUE(TColours().Empty());
    EXPECT_EQ(TColours::FromBits(set.ToBits()), set);
}

} // namespace
