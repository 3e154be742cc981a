// Numbers and nesting at their limits in expressions and template attributes: an
// error that names the fault, never a wrapped value or a blown stack.
#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "platform/report/Template.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using report::EReportError;
using report::TExpression;

// Feeds extreme numbers and very deep nesting to the expression evaluator and the template reader.
// The scope defined here knows no names, so results depend on literals, operators and built-in
// functions alone. Small helpers turn each evaluation or read into text, either the printed value
// or the error message, and the tests compare that text. Accepted values near a limit stand beside
// refused ones, which fixes where each limit lies.
class NoNames : public report::IExpressionScope {
public:
    rtl::Variant FieldValue(const QString&, const QString&) override { return rtl::Variant(rtl::Variant::Null); }
    bool NameValue(const QString&, rtl::Variant&) override { return false; }
    rtl::Variant Aggregate(const QString&, const QString&) override { return rtl::Variant(0); }
};

// Gives the message of a failed evaluation, or a fixed text when nothing failed, which then does
// not match the expected error.
QString ErrorOf(const QString& expression)
{
    NoNames scope;
    try {
        TExpression::Evaluate(expression, scope);
    } catch (const EReportError& e) {
        return e.Message();
    }
    return QStringLiteral("(sin error)");
}

// Does not catch: an expression that should print but fails ends the test with its exception.
QString Printed(const QString& expression)
{
    NoNames scope;
    return TExpression::ValueText(TExpression::Evaluate(expression, scope));
}

TEST(ExpressionLimits, WholeNumbersPastTheRangeStayNumbersOrFailButNeverWrap)
{
    struct Case {
        const char* expression;
        const char* printed;
    };
    // Whole numbers are exact up to 9223372036854775807; one more turns the result into a floating
    // value printed with 15 digits. Copy tolerates whole numbers far outside the text: a start
    // below 1 counts as 1, giving 'ab', and a length past the end takes the rest, giving 'bc'.
    const Case kept[] = {
        {"99999999999999999999", "1e+20"},
        {"9999999999 * 9999999999", "9.999999998e+19"},
        {"9223372036854775807 + 1", "9.22337203685478e+18"},
        {"0 - 9223372036854775807 - 2", "-9.22337203685478e+18"},
        {"9223372036854775807", "9223372036854775807"},
        {"3000000000 * 3", "9000000000"},
        {"Copy('abc', 2, 9999999999)", "bc"},
        {"Copy('abc', 0 - 9999999999, 2)", "ab"},
        {"IntToStr(2.9)", "2"},
    };
    for (const Case& c : kept)
        EXPECT_EQ(Printed(QString::fromLatin1(c.expression)), QString::fromLatin1(c.printed)) << c.expression;

    // The literals have no exponent: infinity is a product of large ones, NaN their difference.
    const QString inf = QStringList(17, QStringLiteral("99999999999999999999")).join(QLatin1Char('*'));
    // Seventeen factors of about 1e20 would make 1e340, past the largest double of about 1.8e308,
    // so the product is infinite and infinity minus itself is NaN.
    const QString nan = QStringLiteral("(%1) - (%1)").arg(inf);
    // Here a whole number is needed from a value that has none in range, so conversion has to fail
    // instead of giving an arbitrary integer.
    for (const QString& expression :
         {QStringLiteral("IntToStr(99999999999999999999.0)"), QStringLiteral("Copy('abc', 2, 99999999999999999999.0)"),
          QStringLiteral("IntToStr(0 - 99999999999999999999)"), QStringLiteral("IntToStr(%1)").arg(inf),
          QStringLiteral("IntToStr(%1)").arg(nan), QStringLiteral("Copy('abc', 1, %1)").arg(nan),
          QStringLiteral("Copy('abc', %1, 1)").arg(inf)}) {
        const QString message = ErrorOf(expression);
        EXPECT_TRUE(message.contains(QStringLiteral("fuera del rango"))) << message.left(300).toStdString();
    }
}

TEST(ExpressionLimits, DeepNestingIsAnErrorThatQuotesOnlyTheStart)
{
    // Parentheses, not, unary minus and function calls each nest in their own way, and the depth
    // limit has to hold for all four.
    const QString parentheses = QString(20000, QLatin1Char('(')) + QStringLiteral("1") + QString(20000, QLatin1Char(')'));
    for (const QString& expression :
         {parentheses, QStringLiteral("not ").repeated(300000) + QStringLiteral("1"),
          QStringLiteral("- ").repeated(300000) + QStringLiteral("1"),
          QStringLiteral("Trim(").repeated(5000) + QStringLiteral("1") + QString(5000, QLatin1Char(')'))}) {
        const QString message = ErrorOf(expression);
        EXPECT_TRUE(message.contains(QStringLiteral("demasiados niveles de anidamiento")))
            << message.left(300).toStdString();
        // The expression with "not" is over 1.2 million characters long, so a message that quoted
        // it whole would fail here.
        EXPECT_LT(message.size(), 400);
    }
    // What a person writes still reads.
    EXPECT_EQ(Printed(QString(50, QLatin1Char('(')) + QStringLiteral("not not 1") + QString(50, QLatin1Char(')'))),
              QStringLiteral("True"));
}

// Puts the attribute on the report's print element, its page or its band, chosen by how the
// attribute's name begins. One with another beginning is dropped, and the template then reads
// without error.
QString TemplateError(const QString& attributes)
{
    try {
        report::TReportTemplate::FromXml(
            QStringLiteral("<report name=\"R\"><print %1/><page name=\"P\" %2>"
                           "<band name=\"B\" kind=\"masterdata\" %3/></page></report>")
                .arg(attributes.startsWith(QLatin1String("printonsheet")) ? attributes : QString(),
                     attributes.startsWith(QLatin1String("paper")) ? attributes : QString(),
                     attributes.startsWith(QLatin1String("rowcount")) ? attributes : QString()));
    } catch (const EReportError& e) {
        return e.Message();
    }
    return QStringLiteral("(sin error)");
}

TEST(TemplateNumbers, WholeAttributesOutOfRangeAndNonFiniteNumbersAreRefused)
{
    // 2147483648 is one more than a 32-bit integer holds, and 1e400 is past the range of a double.
    // Either of the two messages will do, since text such as "nan" may be refused as no number at
    // all.
    for (const char* attributes :
         {"printonsheet=\"1e10\"", "papercode=\"nan\"", "rowcount=\"-1e300\"", "rowcount=\"2147483648\"",
          "paperwidth=\"inf\"", "paperheight=\"-inf\"", "papercode=\"1e400\""}) {
        const QString message = TemplateError(QString::fromLatin1(attributes));
        EXPECT_TRUE(message.contains(QStringLiteral("fuera de rango"))
                    || message.contains(QStringLiteral("no es un número")))
            << attributes << ": " << message.toStdString();
    }
    // 2147483647.9 exceeds the largest 32-bit integer by its fraction alone and is still accepted.
    for (const char* attributes :
         {"printonsheet=\"2\"", "papercode=\"256\"", "rowcount=\"-1\"", "rowcount=\"2147483647.9\""})
        EXPECT_EQ(TemplateError(QString::fromLatin1(attributes)), QStringLiteral("(sin error)")) << attributes;
}

TEST(TemplateNumbers, ANumberReadsAsTheGeneralParserReadsIt)
{
    // Covers a sign on zero, leading zeros and spaces, a bare point at either end, more digits
    // than a double keeps, and the smallest normal and subnormal values.
    for (const char* text : {"12", "-3.75", "0.1", "210.00000000000003", "0.30000000000000004", "-0", "007", "1e2", " 7",
                             "+4", "1.", ".5", "-.5", "123456789012345678901234567890.5", "99999999999999999999",
                             "2.2250738585072014e-308", "4.9406564584124654e-324"}) {
        const QString number = QString::fromLatin1(text);
        const report::TReportTemplate read = report::TReportTemplate::FromXml(
            QStringLiteral("<report name=\"R\"><page name=\"P\" paperwidth=\"%1\"/></report>").arg(number));
        bool ok = false;
        // Qt's own conversion is the reference; the assertion after it makes sure the reference
        // itself is valid.
        const double expected = number.toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        const double width = read.pages.at(0).paperWidth;
        // Compares the bytes, because == would take -0 for 0.
        EXPECT_EQ(std::memcmp(&width, &expected, sizeof width), 0) << text << ": " << width << " != " << expected;
    }
}

} // namespace
