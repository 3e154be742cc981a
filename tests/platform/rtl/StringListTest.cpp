/*
 * Checks how a string list is read from and written to its two text forms, and how it is edited.
 * The comma form is tested in both directions, ending with a list that must survive the round
 * trip.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

using rtl::TStringList;

namespace {

struct CommaCase {
    const char* text;
    QStringList entries;
};

class CommaTextRead : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextRead, SplitsByTheClassLibraryRule)
{
    // Starts with an entry to show that reading replaces the old content.
    TStringList list{QStringLiteral("stale")};
    list.SetCommaText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(list.Items(), GetParam().entries) << GetParam().text;
}

// A closing quote ends the entry even with no separator after it, a quote inside a bare entry is
// an ordinary character, and an unclosed one runs to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextRead,
    ::testing::Values(CommaCase{"", {}}, CommaCase{"   ", {}}, CommaCase{"a,b", {"a", "b"}}, CommaCase{"a , b", {"a", "b"}},
                      CommaCase{"a b", {"a", "b"}}, CommaCase{"  a", {"a"}}, CommaCase{"a,,b", {"a", "", "b"}},
                      CommaCase{"a, ,b", {"a", "", "b"}}, CommaCase{"a,", {"a", ""}}, CommaCase{"\"a b\",c", {"a b", "c"}},
                      CommaCase{"\"a,b\"", {"a,b"}}, CommaCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
                      CommaCase{"\"a\"b", {"a", "b"}}, CommaCase{"a\"b", {"a\"b"}}, CommaCase{"\"open", {"open"}},
                      CommaCase{"\"\"", {""}}, CommaCase{"\"ZNmTurno\", \"ZNmTurno\"", {"ZNmTurno", "ZNmTurno"}},
                      CommaCase{"a\tb", {"a", "b"}}));

TEST(CommaTextWrite, QuotesWhatWouldNotReadBack)
{
    TStringList list{"a", "b c", "d,e", "f\"g", ""};
    // The empty last entry is written as nothing after the comma.
    EXPECT_EQ(list.CommaText(), QStringLiteral("a,\"b c\",\"d,e\",\"f\"\"g\","));
    TStringList single{""};
    // A lone empty entry needs its quotes, since an empty text reads back as no entries.
    EXPECT_EQ(single.CommaText(), QStringLiteral("\"\""));
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(back, list);
}

TEST(Text, EveryEntryEndsWithCrLfAndSplitsOnAnyBreak)
{
    TStringList list{"one", "two"};
    EXPECT_EQ(list.Text(), QStringLiteral("one\r\ntwo\r\n"));
    list.SetText(QStringLiteral("a\r\nb\nc\rd\r\n"));
    EXPECT_EQ(list.Items(), (QStringList{"a", "b", "c", "d"}));
    // The last break ends an entry and does not open another.
    list.SetText(QStringLiteral("x\r\n\r\n"));
    EXPECT_EQ(list.Items(), (QStringList{"x", ""}));
}

TEST(Editing, AddInsertDeleteIndexOf)
{
    TStringList list;
    list.Add("b");
    list.Insert(0, "a");
    list.Add("c");
    list.Delete(1);
    EXPECT_EQ(list.Items(), (QStringList{"a", "c"}));
    // The search ignores letter case.
    EXPECT_EQ(list.IndexOf("C"), 1);
    EXPECT_EQ(list.IndexOf("z"), -1);
    EXPECT_THROW(list.Delete(5), rtl::Exception);
}

} // namespace
