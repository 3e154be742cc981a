#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Reads the current page before setting the new one and puts it back on scope exit, even when an
// assertion or exception leaves the test early.
class CodePageScope {
public:
    explicit CodePageScope(const char* name) : saved_(rtl::AnsiCodePage()) { rtl::SetAnsiCodePage(name); }
    ~CodePageScope() { rtl::SetAnsiCodePage(saved_); }

private:
    QByteArray saved_;
};

struct AnsiCase {
    const char* codePage;
    QString text;
    QByteArray bytes;
    QString back; // the text read back from the bytes
};

class AnsiConversion : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiConversion, GoesThroughTheProcessCodePage)
{
    CodePageScope scope(GetParam().codePage);
    const rtl::AnsiString ansi = rtl::AnsiString::FromUnicode(GetParam().text);
    EXPECT_EQ(ansi.Bytes().toHex(), GetParam().bytes.toHex());
    EXPECT_EQ(ansi.ToUnicode(), GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiConversion,
    ::testing::Values(AnsiCase{"WINDOWS-1252", QStringLiteral("Código ñ €"),
                               QByteArray("C\xf3"
                                          "digo \xf1 \x80"),
                               QStringLiteral("Código ñ €")},
                      AnsiCase{"WINDOWS-1252", QStringLiteral("a\u0416b"), QByteArray("a?b"), QStringLiteral("a?b")},
                      AnsiCase{"WINDOWS-1252", QStringLiteral("x\U0001F600y"), QByteArray("x?y"), QStringLiteral("x?y")},
                      AnsiCase{"WINDOWS-1252", QString(QChar(0xD800)) + QStringLiteral("z"), QByteArray("?z"),
                               QStringLiteral("?z")},
                      AnsiCase{"WINDOWS-1252", QString(), QByteArray(), QString()},
                      AnsiCase{"ISO-8859-1", QStringLiteral("€é"), QByteArray("?\xe9"), QStringLiteral("?é")},
                      AnsiCase{"WINDOWS-1251", QStringLiteral("Жé"), QByteArray("\xc6?"), QStringLiteral("Ж?")}));

// A text field given a null text holds an empty one, as a conversion gives it: the
// storage keeps a null text as null, an empty one as empty.
TEST(AnsiString, ANullTextInTheCodePageIsAnEmptyOne)
{
    for (const QString& text : {QString(), QStringLiteral("")}) {
        EXPECT_TRUE(rtl::InCodePage(text).isEmpty());
        EXPECT_FALSE(rtl::InCodePage(text).isNull());
    }
}

TEST(AnsiString, BytesTheCodePageLacksReadAsQuestionMarks)
{
    EXPECT_EQ(rtl::AnsiCodePage(), QByteArray("WINDOWS-1252"));
    EXPECT_EQ(rtl::AnsiString(QByteArray("a\x81"
                                         "b"))
                  .ToUnicode(),
              QStringLiteral("a?b"));
}

TEST(AnsiString, AnUnknownCodePageIsRefusedAndTheOldOneStays)
{
    EXPECT_THROW(rtl::SetAnsiCodePage("NO-SUCH-PAGE-42"), rtl::EConvertError);
    EXPECT_EQ(rtl::AnsiCodePage(), QByteArray("WINDOWS-1252"));
}

// A code page whose converter joins a letter and the accent after it: neither is a
// character on its own there, so no shortcut may convert them one by one.
TEST(AnsiString, ALetterAndTheAccentAfterItReadAsOneCharacter)
{
    CodePageScope scope("WINDOWS-1258");
    EXPECT_EQ(rtl::AnsiString(QByteArray("a\xec")).ToUnicode(), QStringLiteral("á"));
    EXPECT_EQ(rtl::InCodePage(QStringLiteral("á")), QStringLiteral("á"));
    EXPECT_EQ(rtl::InCodePage(QStringLiteral("xá")), QStringLiteral("xá"));
}

TEST(AnsiString, ALongTextConvertsWhole)
{
    const QString text = QString(5000, u'é') + QStringLiteral("\u0416");
    const rtl::AnsiString ansi = rtl::AnsiString::FromUnicode(text);
    EXPECT_EQ(ansi.Length(), 5001);
    EXPECT_EQ(ansi.ToUnicode(), QString(5000, u'é') + QStringLiteral("?"));
}

} // namespace
