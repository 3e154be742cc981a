#pragma once
// The expressions of element texts. A text prints as it stands except for the parts
// in square brackets, each an expression evaluated when the element prints:
//   data fields     QryNmVolpa."COD_GRUT", or <QryNmVolpa."COD_GRUT"> inside a call
//   variables       gStTitRepo (report, script or system variables, by name)
//   system values   PAGE# (page number), DATE and TIME (of the preparation), LINE# (row)
//   functions       Trim(x), UpperCase(x), LowerCase(x), Length(x), Copy(s, i, n),
//                   IntToStr(x), FloatToStr(x), FormatFloat(f, x), DateToStr(x),
//                   TimeToStr(x), IIF(c, a, b), COUNT(band)
//   literals        'text' ('' for a quote), 12, 3.5
//   operators       + - * / ( ), = <> < > <= >=, and or not (letter case ignored)
// A value prints with the element's display format when it has one ("%2.0n") and as
// the engine renders it otherwise; null prints as nothing.

#include "platform/rtl/Variant.h"

#include <QString>
#include <vector>

namespace report {

// What an expression can reach.
class IExpressionScope {
public:
    virtual ~IExpressionScope() = default;
    // DataSet."FIELD": the current row's value; raises EReportError for an unknown set.
    virtual rtl::Variant FieldValue(const QString& dataSet, const QString& field) = 0;
    // A bare name (variable or system value); false when nothing of that name exists.
    virtual bool NameValue(const QString& name, rtl::Variant& value) = 0;
    // COUNT(band) and the like: an aggregate over a band by name.
    virtual rtl::Variant Aggregate(const QString& function, const QString& band) = 0;
};

class TExpression {
public:
    // Evaluates one expression (without its brackets). Raises EReportError.
    static rtl::Variant Evaluate(const QString& expression, IExpressionScope& scope);
    // The text with each bracketed expression replaced by its value's text.
    static QString Expand(const QString& text, IExpressionScope& scope, const QString& displayFormat = QString());
    // How a value prints: with the display format when given, else as the engine
    // renders it (whole numbers plainly, dates in the short date format).
    static QString ValueText(const rtl::Variant& value, const QString& displayFormat = QString());
};

// A text with its bracketed expressions read once, for a text that prints many
// times: every print evaluates them without reading them again.
class TParsedText {
public:
    explicit TParsedText(const QString& text);
    ~TParsedText();
    TParsedText(TParsedText&&) noexcept;
    TParsedText& operator=(TParsedText&&) noexcept;

    // What TExpression::Expand answers for the text, errors included.
    QString Expand(IExpressionScope& scope, const QString& displayFormat = QString()) const;

private:
    struct Part;
    std::vector<Part> parts_;
};

} // namespace report
