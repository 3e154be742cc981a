// The extra-parameter parser and the split of the client version.

#include "host/UCrearPrograma.h"
#include "suite/forms/LoginGlobals.h"

#include <gtest/gtest.h>

namespace {

// Feeds tables of texts to two splitters and compares the pieces. The parameter parser works in
// place: it receives the whole text by reference, puts the entries into a new shared list and
// leaves in the text only the first entry that begins with "and", or nothing. The client version
// splitter returns its two halves by value. Further tests cover very long texts and the release of
// the list that a new run replaces.
struct ParseCase {
    QString text;
    QStringList entries;
    QString andClause;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. The angle brackets make blanks at either end visible in a failure.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '<' << c.text.toStdString() << '>'; }

class Parser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parser, SplitsEntriesAndTakesOutTheFirstAndClause)
{
    QString text = GetParam().text;
    nmvolpa::SepararParametros(text);
    // Stops here on a missing list, before the next line would dereference it.
    ASSERT_TRUE(forms::gSlParams);
    EXPECT_EQ(forms::gSlParams->Items(), GetParam().entries);
    EXPECT_EQ(text, GetParam().andClause);
}

// Quotes hold a phrase together: "AND X = 1" in quotes is taken out whole, while without them only
// the word AND is taken and X, = and 1 stay as entries. A second such phrase is dropped from both
// results. The test looks at the first three letters alone, so "Andes" counts too. Phrases lose
// their outer blanks, and a closing quote ends an entry even with no blank after it.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, Parser,
                         ::testing::Values(ParseCase{"A B \"C D\" \"AND X = 1\"", {"A", "B", "C D"}, "AND X = 1"},
                                           ParseCase{"AND X = 1", {"X", "=", "1"}, "AND"},
                                           ParseCase{"\"AND A = 1\" \"AND B = 2\" z", {"z"}, "AND A = 1"},
                                           ParseCase{"x \"a b\"", {"x", "a b"}, ""},
                                           ParseCase{"\" a b \" c", {"a b", "c"}, ""},
                                           ParseCase{"\"a b\"c", {"a b", "c"}, ""},
                                           ParseCase{"\"a b\"\"c d\"", {"a b", "c d"}, ""},
                                           ParseCase{"a \"b c\" \"\" d", {"a", "b c", "", "d"}, ""},
                                           ParseCase{"A  B", {"A", "B"}, ""}, ParseCase{"   A B", {"A", "B"}, ""},
                                           ParseCase{"A;B C", {"A;B", "C"}, ""}, ParseCase{"Andes y", {"y"}, "Andes"}));

// Only a blank separates words: "a\tb" stays one entry, while in "a\t b" the tab is trimmed off
// the end of "a". An empty phrase still gives an empty entry. Case does not matter for "and", and
// the double blank inside "AND  y " survives though its outer blank goes.
INSTANTIATE_TEST_SUITE_P(EdgeCases, Parser,
                         ::testing::Values(ParseCase{"\"\"", {""}, ""}, ParseCase{"a\tb", {"a\tb"}, ""},
                                           ParseCase{"a\t b", {"a", "b"}, ""}, ParseCase{"\t a \r\n", {"a"}, ""},
                                           ParseCase{"\"and x=1\"", {}, "and x=1"}, ParseCase{"aNd", {}, "aNd"},
                                           ParseCase{"an d", {"an", "d"}, ""},
                                           ParseCase{"x \"AND  y \" AND", {"x"}, "AND  y"},
                                           // A double quote inside a word is one of its characters.
                                           ParseCase{"a\"b c\" d", {"a\"b", "c\"", "d"}, ""},
                                           // A phrase without its closing quote runs to the end.
                                           ParseCase{"a \"b c  ", {"a", "b c"}, ""}, ParseCase{"\"", {""}, ""},
                                           ParseCase{"a \" \t", {"a", ""}, ""}));

TEST(ParserLength, TextsAtAndBeyondThe16BitLimitAreTakenApartWhole)
{
    // The greatest signed 16-bit value, the first one beyond it, and a length that exceeds an
    // unsigned 16-bit count as well.
    for (const int length : {32767, 32768, 200000}) {
        QString text(length, u'x');
        nmvolpa::SepararParametros(text);
        ASSERT_EQ(forms::gSlParams->Count(), 1) << length;
        EXPECT_EQ((*forms::gSlParams)[0].size(), length);
    }
    // 20000 times three characters puts the clause at position 60000, so positions past 32767 must
    // work too, not just long entries.
    QString words = QString(QStringLiteral("ab ")).repeated(20000) + QStringLiteral("\"AND z\"");
    nmvolpa::SepararParametros(words);
    EXPECT_EQ(forms::gSlParams->Count(), 20000);
    EXPECT_EQ(words, QStringLiteral("AND z"));
}

TEST(ParserRuns, EachRunMakesANewListAndReleasesTheOneItReplaces)
{
    QString first = QStringLiteral("a b");
    nmvolpa::SepararParametros(first);
    // A weak pointer watches the list without holding it, so its expiry proves that nothing else
    // kept the old one.
    std::weak_ptr<rtl::TStringList> earlier = forms::gSlParams;
    QString second = QStringLiteral("c");
    nmvolpa::SepararParametros(second);
    EXPECT_EQ(forms::gSlParams->Items(), QStringList{"c"});
    EXPECT_TRUE(earlier.expired());
}

struct VersionCase {
    QString text;
    QString version;
    QString date;
};

class ClientVersionSplit : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ClientVersionSplit, CutsAtTheFirstSemicolon)
{
    const nmvolpa::ClientVersion client = nmvolpa::SepararVersionCliente(GetParam().text);
    EXPECT_EQ(client.version, GetParam().version);
    EXPECT_EQ(client.date, GetParam().date);
}

// Without a semicolon the whole text is the version and the date is empty. Later semicolons belong
// to the date: "5;2024;12:00" gives "5" and "2024;12:00".
INSTANTIATE_TEST_SUITE_P(Cases, ClientVersionSplit,
                         ::testing::Values(VersionCase{"5.2.1;2024-03-01", "5.2.1", "2024-03-01"},
                                           VersionCase{"5.2.1", "5.2.1", ""}, VersionCase{"5.2.1;", "5.2.1", ""},
                                           VersionCase{";2024-03-01", "", "2024-03-01"}, VersionCase{"", "", ""},
                                           VersionCase{"5;2024;12:00", "5", "2024;12:00"}));

} // namespace
