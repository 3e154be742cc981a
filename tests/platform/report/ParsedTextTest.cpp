// A text read once and printed many times prints what expanding it afresh prints,
// values and errors alike, with each print's own values.
#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

namespace {

using report::EReportError;
using report::TParsedText;

// N counts up on every read; Q."F" is the row's field; nothing else exists.
class Counting : public report::IExpressionScope {
public:
    rtl::Variant FieldValue(const QString& dataSet, const QString& field) override
    {
        if (dataSet != QLatin1String("Q") || field != QLatin1String("F"))
            throw EReportError(QStringLiteral("El campo '%1' no existe en '%2'").arg(field, dataSet));
        return rtl::Variant(row);
    }
    bool NameValue(const QString& name, rtl::Variant& value) override
    {
        if (name != QLatin1String("N"))
            return false;
        value = rtl::Variant(++reads);
        return true;
    }
    rtl::Variant Aggregate(const QString&, const QString&) override { return rtl::Variant(0); }
    int reads = 0;
    int row = 0;
};

// What one print gives: the text, or the error and how many reads came before it.
QString Outcome(const TParsedText& parsed, int row, const QString& displayFormat)
{
    Counting scope;
    scope.row = row;
    try {
        return parsed.Expand(scope, displayFormat);
    } catch (const EReportError& e) {
        return e.Message() + QStringLiteral(" / ") + QString::number(scope.reads);
    }
}

TEST(ParsedText, EveryPrintEvaluatesAfreshAndFailsWhereTheTextFails)
{
    struct Case {
        const char* text;
        const char* format;
        const char* printed; // %1: the row
    };
    const Case cases[] = {
        {"", "", ""},
        {"plain text", "", "plain text"},
        {"[N] and [N]", "", "1 and 2"},
        {"Row [Q.\"F\"] of [N]", "", "Row %1 of 1"},
        {"[Q.\"F\"]", "%3.1n", "%1.0"},
        {"open [N", "", "open [N"},
        {"['unclosed] [N]", "", "['unclosed] [N]"},
        {"[1 ; 2] [N]", "", "Error en la expresión '1 ; 2': carácter inesperado ';' / 0"},
        {"[N] then [1 ; 2]", "", "Error en la expresión '1 ; 2': carácter inesperado ';' / 1"},
        {"[Unknown] then [1 ; 2]", "", "Error en la expresión 'Unknown': nombre desconocido 'Unknown' / 0"},
        {"[N] then [Q.\"G\"]", "", "El campo 'G' no existe en 'Q' / 1"},
        {"[1 +]", "", "Error en la expresión '1 +': falta un valor / 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TParsedText parsed(QString::fromUtf8(c.text));
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(Outcome(parsed, row, QString::fromUtf8(c.format)),
                      QString::fromUtf8(c.printed).replace(QStringLiteral("%1"), QString::number(row)));
    }
}

} // namespace
