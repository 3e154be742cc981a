/*
 * Checks number, date and text conversions against tables of inputs and exact results. The
 * parameterised suites hold the plain cases, and the single tests cover errors and settings.
 * Separators and the short date format belong to the whole process, so the tests that change them
 * put them back; the other cases count on a comma for thousands, a point for decimals and
 * dd/MM/yyyy.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value; // nullopt: the conversion error
};

class StrToIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntCases, ConvertsOrRaisesWithTheText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    if (GetParam().value) {
        EXPECT_EQ(rtl::StrToInt(text), *GetParam().value) << GetParam().text;
        return;
    }
    // EXPECT_THROW would not do here, because the message must quote the text as it was given.
    try {
        rtl::StrToInt(text);
        ADD_FAILURE() << "no error for " << GetParam().text;
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' no es un valor entero válido").arg(text));
    }
}

// Blanks are accepted before the number but not after it, and a tab not even before. Both ends of
// the 32-bit range convert and one step beyond either raises. Digits outside ASCII are refused, as
// are hexadecimal forms.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntCases,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"800", 800}, IntCase{"+7", 7}, IntCase{"-42", -42},
                                           IntCase{"007", 7}, IntCase{"   12", 12}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", INT32_MIN}, IntCase{"", std::nullopt},
                                           IntCase{" ", std::nullopt}, IntCase{"-", std::nullopt},
                                           IntCase{"12 ", std::nullopt}, IntCase{"\t12", std::nullopt},
                                           IntCase{"1x", std::nullopt}, IntCase{"2147483648", std::nullopt},
                                           IntCase{"-2147483649", std::nullopt},
                                           IntCase{"99999999999999999999999", std::nullopt}, IntCase{"0x10", std::nullopt},
                                           IntCase{"$10", std::nullopt}, IntCase{"1.0", std::nullopt},
                                           IntCase{"+-1", std::nullopt}, IntCase{"١٢", std::nullopt}));

TEST(Trim, RemovesBlanksAndControlCharactersAtBothEndsOnly)
{
    const QString inner = QStringLiteral("a \t b");
    // The zero character has trailing blanks behind it, so trimming must go through it; the blanks
    // and the tab inside stay.
    EXPECT_EQ(rtl::Trim(QStringLiteral(" \t\r\n") + inner + QChar(u'\0') + QStringLiteral("  ")), inner);
    EXPECT_EQ(rtl::Trim(QString(QChar(u'\0')) + QStringLiteral("x")), QStringLiteral("x"));
    // The no-break space is neither a blank nor a control character for Trim.
    EXPECT_EQ(rtl::Trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
    EXPECT_EQ(rtl::Trim(QStringLiteral("   ")), QString());
}

TEST(UpperCase, ChangesOnlyAsciiLetters)
{
    // The characters { and ` sit right after z and right before a, so they catch a range that is
    // one too wide.
    EXPECT_EQ(rtl::UpperCase(QStringLiteral("andes ñú z{`@")), QStringLiteral("ANDES ñú Z{`@"));
}

struct DateCase {
    const char* pattern;
    const char* text;
};

class FormatDateTimeCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTimeCases, GivesTheClassLibraryText)
{
    // Day, month, hour, minute and second have one digit each, so the padding of every field
    // shows.
    const QDateTime when(QDate(2013, 3, 7), QTime(9, 5, 4, 30));
    EXPECT_EQ(rtl::FormatDateTime(QString::fromUtf8(GetParam().pattern), when), QString::fromUtf8(GetParam().text))
        << GetParam().pattern;
}

// mm is the month, except after the hours, where it means the minutes: DD/mm gives 07/03 but hh:mm
// gives 09:05. nn is the minutes. Quoted text is copied without its quotes, and ddddd gives the
// short date.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDateTimeCases,
                         ::testing::Values(DateCase{"YY", "13"}, DateCase{"yy", "13"}, DateCase{"yyyy", "2013"},
                                           DateCase{"YYYY", "2013"}, DateCase{"dd/MM/yyyy", "07/03/2013"},
                                           DateCase{"DD/mm/YYYY", "07/03/2013"}, DateCase{"d/m/y", "7/3/13"},
                                           DateCase{"hh:mm:ss", "09:05:04"}, DateCase{"hh:nn", "09:05"},
                                           DateCase{"h:m", "9:5"}, DateCase{"zzz", "030"},
                                           DateCase{"'Versión' yy", "Versión 13"}, DateCase{"\"dd\" dd", "dd 07"},
                                           DateCase{"ddddd", "07/03/2013"}, DateCase{"x-yy!", "x-13!"}));

TEST(FormatDateTime, FollowsTheProcessShortDateFormat)
{
    const QString saved = rtl::ShortDateFormat();
    EXPECT_EQ(saved, QStringLiteral("dd/MM/yyyy"));
    // The short date format names itself here. The inner ddddd must come out empty instead of
    // expanding again without end, which leaves the blank at the end of the result.
    rtl::SetShortDateFormat(QStringLiteral("yyyy-mm-dd ddddd"));
    EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("ddddd"), QDateTime(QDate(2001, 2, 3), QTime())),
              QStringLiteral("2001-02-03 "));
    rtl::SetShortDateFormat(saved);
}

// Shared by the Format suite and the FormatFloat suite further down.
struct NumberCase {
    const char* format;
    double value;
    const char* text;
};

class FormatNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberCases, GivesTheClassLibraryText)
{
    EXPECT_EQ(rtl::Format(QString::fromUtf8(GetParam().format), GetParam().value), QString::fromUtf8(GetParam().text))
        << GetParam().format << " " << GetParam().value;
}

// Halves round away from zero, so 2.5 gives 3, and -0.4 rounds to a 0 without its sign. Rounding
// comes before grouping: 999.96 to one decimal becomes 1,000.0. Without a precision, %n writes two
// decimals.
INSTANTIATE_TEST_SUITE_P(Cases, FormatNumberCases,
                         ::testing::Values(NumberCase{"%2.0n", 1234, "1,234"}, NumberCase{"%2.0n", 5, " 5"},
                                           NumberCase{"%2.0n", 0, " 0"}, NumberCase{"%2.0n", 12, "12"},
                                           NumberCase{"%2.0n", -3, "-3"}, NumberCase{"%2.0n", -1234567, "-1,234,567"},
                                           NumberCase{"%2.0n", 2.5, " 3"}, NumberCase{"%2.0n", -0.4, " 0"},
                                           NumberCase{"%n", 1234.5, "1,234.50"}, NumberCase{"%.1n", 999.96, "1,000.0"},
                                           NumberCase{"%8.2f", 3.14159, "    3.14"}, NumberCase{"%-6.0n", 12, "12    "},
                                           NumberCase{"[%2.0n] %%", 7, "[ 7] %"}));

TEST(Format, WholeNumbersAndTexts)
{
    EXPECT_EQ(rtl::Format(QStringLiteral("%3d"), 5), QStringLiteral("  5"));
    // For whole numbers the precision is the least count of digits, and the sign is not counted.
    EXPECT_EQ(rtl::Format(QStringLiteral("%.3d"), -5), QStringLiteral("-005"));
    EXPECT_EQ(rtl::Format(QStringLiteral("<%-4s>"), QStringLiteral("ab")), QStringLiteral("<ab  >"));
    // For texts it is the greatest length.
    EXPECT_EQ(rtl::Format(QStringLiteral("%.2s"), QStringLiteral("abc")), QStringLiteral("ab"));
}

TEST(Format, SpecificationsThatDoNotFitRaise)
{
    // In turn: three arguments of the wrong kind, a second specification with no argument left,
    // one that breaks off before its letter, and an unknown letter.
    EXPECT_THROW(rtl::Format(QStringLiteral("%d"), 1.5), rtl::EConvertError);
    EXPECT_THROW(rtl::Format(QStringLiteral("%n"), QStringLiteral("x")), rtl::EConvertError);
    EXPECT_THROW(rtl::Format(QStringLiteral("%s"), 1), rtl::EConvertError);
    EXPECT_THROW(rtl::Format(QStringLiteral("%d %d"), 1), rtl::EConvertError);
    EXPECT_THROW(rtl::Format(QStringLiteral("%2."), 1), rtl::EConvertError);
    EXPECT_THROW(rtl::Format(QStringLiteral("%q"), 1), rtl::EConvertError);
}

TEST(Format, ReadsTheProcessSeparators)
{
    rtl::SetThousandSeparator(u'.');
    rtl::SetDecimalSeparator(u',');
    const QString text = rtl::Format(QStringLiteral("%.2n"), 1234567.891);
    // Put back before the comparison, so that later tests find the usual separators.
    rtl::SetThousandSeparator(u',');
    rtl::SetDecimalSeparator(u'.');
    EXPECT_EQ(text, QStringLiteral("1.234.567,89"));
}

TEST(FormatSettings, ComeFromTheLocaleGiven)
{
    struct Case {
        QLocale locale;
        const char* number;
        const char* date;
    };
    const Case cases[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), "1.234.567,89", "7/3/13"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,234,567.89", "3/7/13"},
    };
    const QString savedDate = rtl::ShortDateFormat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Replaces the separators and the short date format for the whole process, which the next
        // two checks read back through Format and ddddd.
        rtl::GetFormatSettings(c.locale);
        EXPECT_EQ(rtl::Format(QStringLiteral("%.2n"), 1234567.891), QString::fromUtf8(c.number));
        EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("ddddd"), QDateTime(QDate(2013, 3, 7), QTime())),
                  QString::fromUtf8(c.date));
    }
    rtl::SetShortDateFormat(savedDate);
    rtl::SetThousandSeparator(u',');
    rtl::SetDecimalSeparator(u'.');
}

class FormatFloatCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatFloatCases, GivesTheClassLibraryText)
{
    EXPECT_EQ(rtl::FormatFloat(QString::fromUtf8(GetParam().format), GetParam().value), QString::fromUtf8(GetParam().text))
        << GetParam().format << " " << GetParam().value;
}

// A 0 always writes a digit, while # writes one only when the number has it: 2 under 0.## loses
// even its point, and 0.5 under #.## its leading zero. Halves round away from zero, a result of
// zero drops its minus sign, and quoted text is copied.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFloatCases,
                         ::testing::Values(NumberCase{"#,##0", 1234, "1,234"}, NumberCase{"#,##0.00", 1234.5, "1,234.50"},
                                           NumberCase{"0.##", 2.5, "2.5"}, NumberCase{"0.##", 2, "2"},
                                           NumberCase{"#.##", 0.5, ".5"}, NumberCase{"000", 7, "007"},
                                           NumberCase{"0", -2.5, "-3"}, NumberCase{"$ #,##0 'Bs'", 1000, "$ 1,000 Bs"},
                                           NumberCase{"0.0", -0.01, "0.0"}));

} // namespace
