#pragma once
// A set of the elements of one enumeration, one bit per element (its ordinal), as the
// class library's `set of`. Sets of different enumerations do not mix: or-ing flags of
// two sets, or passing one set where another is expected, does not compile.
//
// Elements are scoped enumerations whose enumerators are brought into the enclosing
// namespace with `using enum`, so they keep their class-library spelling (`ssCtrl`);
// RTL_SET_OPERATORS gives two elements the `|` that makes a set of them.

#include <cstdint>
#include <type_traits>

namespace rtl {

template <typename E>
requires std::is_enum_v<E>
class TSet {
public:
    using Bits = std::uint32_t;

    constexpr TSet() noexcept = default;
    // One element is a set of one, so a single flag goes wherever its set does.
    constexpr TSet(E element) noexcept : bits_(BitOf(element)) {} // NOLINT(google-explicit-constructor)

    // For the few places where the set crosses a boundary that carries plain bits.
    static constexpr TSet FromBits(Bits bits) noexcept
    {
        TSet set;
        set.bits_ = bits;
        return set;
    }
    constexpr Bits ToBits() const noexcept { return bits_; }

    constexpr bool Contains(E element) const noexcept { return (bits_ & BitOf(element)) != 0; }
    constexpr bool Empty() const noexcept { return bits_ == 0; }
    constexpr explicit operator bool() const noexcept { return bits_ != 0; }

    // Adds the element when `on`, removes it otherwise.
    constexpr TSet& Set(E element, bool on) noexcept
    {
        bits_ = on ? (bits_ | BitOf(element)) : (bits_ & ~BitOf(element));
        return *this;
    }

    friend constexpr TSet operator|(TSet a, TSet b) noexcept { return FromBits(a.bits_ | b.bits_); }
    friend constexpr TSet operator&(TSet a, TSet b) noexcept { return FromBits(a.bits_ & b.bits_); }
    // The elements of `a` that are not in `b`.
    friend constexpr TSet operator-(TSet a, TSet b) noexcept { return FromBits(a.bits_ & ~b.bits_); }
    constexpr TSet& operator|=(TSet other) noexcept { return *this = *this | other; }
    constexpr TSet& operator&=(TSet other) noexcept { return *this = *this & other; }
    constexpr TSet& operator-=(TSet other) noexcept { return *this = *this - other; }
    friend constexpr bool operator==(const TSet&, const TSet&) noexcept = default;

private:
    static constexpr Bits BitOf(E element) noexcept { return Bits{1} << static_cast<unsigned>(element); }

    Bits bits_ = 0;
};

} // namespace rtl

// Two elements of `Element` or-ed together make a set; declared beside the enumeration so
// that argument-dependent lookup finds it.
#define RTL_SET_OPERATORS(Element)                                                                                          \
    constexpr ::rtl::TSet<Element> operator|(Element a, Element b) noexcept { return ::rtl::TSet<Element>(a) | b; }
