/*
 * Checks length-prefixed UTF-16 strings: their memory layout, reading, reallocation and limits.
 * Strings come from the allocation functions and are read back through the stored length, so
 * embedded zeros survive. Tests either give the pointer to a holder or pass it to SysFreeString
 * themselves.
 */
#include "platform/rtl/OleString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(OleString, StoresTheByteLengthBeforeTheTextAndAZeroAfterIt)
{
    rtl::OleStrHolder s(rtl::SysAllocString(QStringLiteral("Año")));
    std::uint32_t prefix = 0;
    // The prefix sits in the four bytes just before the pointer and counts bytes, not characters:
    // three UTF-16 units make 6.
    std::memcpy(&prefix, reinterpret_cast<const char*>(s.get()) - 4, 4);
    EXPECT_EQ(prefix, 6u);
    EXPECT_EQ(rtl::SysStringLen(s.get()), 3u);
    EXPECT_EQ(s.get()[3], u'\0');
    EXPECT_EQ(rtl::FromOleStr(s.get()), QStringLiteral("Año"));
}

TEST(OleString, IsReadWithItsStoredLengthZerosIncluded)
{
    // The fourth unit lies past the requested length, so a result containing c would show that the
    // count was ignored.
    const char16_t text[] = {u'a', u'\0', u'b', u'c'};
    rtl::OleStrHolder s(rtl::SysAllocStringLen(text, 3));
    EXPECT_EQ(rtl::FromOleStr(s.get()), QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
    rtl::OleStrHolder zeros(rtl::SysAllocStringLen(nullptr, 2));
    EXPECT_EQ(rtl::FromOleStr(zeros.get()), QString(2, QChar(u'\0')));
}

TEST(OleString, NullAndEmptyStrings)
{
    EXPECT_EQ(rtl::SysStringLen(nullptr), 0u);
    EXPECT_TRUE(rtl::FromOleStr(nullptr).isEmpty());
    rtl::SysFreeString(nullptr);
    rtl::OleStrHolder empty(rtl::SysAllocString(QString()));
    // An empty string is still an allocated block, unlike null; ASSERT stops here because the
    // lines below dereference it.
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(rtl::SysStringLen(empty.get()), 0u);
    EXPECT_EQ(empty.get()[0], u'\0');
}

TEST(OleString, ReAllocationReplacesAndFreesTheOldString)
{
    rtl::OleStr variable = rtl::SysAllocString(QStringLiteral("old"));
    rtl::SysReAllocString(variable, QStringLiteral("new text"));
    EXPECT_EQ(rtl::FromOleStr(variable), QStringLiteral("new text"));
    rtl::SysFreeString(variable);
    // Reallocation also accepts a null variable and then simply allocates.
    rtl::OleStr none = nullptr;
    rtl::SysReAllocString(none, QStringLiteral("x"));
    EXPECT_EQ(rtl::FromOleStr(none), QStringLiteral("x"));
    rtl::SysFreeString(none);
}

TEST(OleString, ALengthBeyondThePrefixIsRefused)
{
    // 0x80000000 units of two bytes are 2^32 bytes, one more than a 32-bit prefix can hold.
    EXPECT_THROW(rtl::SysAllocStringLen(nullptr, 0x80000000u), std::bad_alloc);
}

} // namespace
