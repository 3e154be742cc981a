/*
 * Evaluates report expressions and expands texts that carry them in square brackets. The Lexer
 * cuts the source into tokens, and the Parser computes the value while it walks them, with no tree
 * in between, asking the scope for fields, names and aggregates. Because reading and computing are
 * one step, both sides of an operator and all arguments of a function are evaluated. TParsedText
 * splits a text once and keeps the tokens, so that each expansion repeats only the evaluation. The
 * class library's errors are turned into EReportError on the way out, with the expression in the
 * message.
 */
#include "platform/report/Expression.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace report {

namespace {

using rtl::Variant;
using rtl::VarType;

// A message names its expression; a very long one by its beginning only.
QString Quoted(const QString& expression)
{
    constexpr qsizetype kShown = 200;
    return expression.size() <= kShown ? expression : expression.left(kShown) + QStringLiteral("...");
}

[[noreturn]] void Fail(const QString& expression, const QString& what)
{
    throw EReportError(QStringLiteral("Error en la expresión '%1': %2").arg(Quoted(expression), what));
}

// ---- tokens

enum class Tok { End, Number, String, Name, Field, Var, LParen, RParen, Comma, Op };

// A Field token fills both texts: Orders."TOTAL" gives set Orders and text TOTAL, without the
// quotes.
struct Token {
    Token(Tok k = Tok::End, QString t = QString(), QString s = QString()) : kind(k), text(std::move(t)), set(std::move(s)) {}
    Tok kind;
    QString text; // name, operator, string contents, variable name
    QString set;  // Field: the data set's user name
    double number = 0;
};

bool IsNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

// Reads the source from left to right with a single position, i_. The source is held by reference
// and must outlive the lexer; the tokens own their texts and do not depend on it.
class Lexer {
public:
    explicit Lexer(const QString& source) : s_(source) {}

    std::vector<Token> Tokens()
    {
        std::vector<Token> tokens;
        for (;;) {
            SkipBlanks();
            if (i_ >= s_.size()) {
                // The list ends with an End token, so it is never empty and the parser can look at
                // the current token without a bounds test.
                tokens.push_back({});
                return tokens;
            }
            tokens.push_back(Next());
        }
    }

private:
    void SkipBlanks()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }

    Token Next()
    {
        const QChar c = s_[i_];
        if (c.isDigit())
            return NumberToken();
        if (c == QLatin1Char('\''))
            return StringToken();
        if (IsNameStart(c))
            return NameToken();
        // '<' may open a bracketed name or be an operator. The bracketed reading is tried first;
        // when it fails, the position is back on '<' and Punctuation takes it.
        if (c == QLatin1Char('<')) {
            Token bracketed;
            if (Bracketed(bracketed))
                return bracketed;
        }
        return Punctuation();
    }

    Token NumberToken()
    {
        const qsizetype start = i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.')))
            ++i_;
        Token t{Tok::Number, s_.mid(start, i_ - start)};
        bool ok = false;
        t.number = t.text.toDouble(&ok);
        if (!ok)
            Fail(s_, QStringLiteral("número no válido %1").arg(t.text));
        return t;
    }

    // 'text' with '' for a quote.
    Token StringToken()
    {
        QString text;
        ++i_;
        for (;;) {
            if (i_ >= s_.size())
                Fail(s_, QStringLiteral("texto sin cerrar"));
            if (s_[i_] == QLatin1Char('\'')) {
                // The doubled quote has to be tested before the closing one: 'it''s' reads as
                // it's, and '''' as a single quote.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    i_ += 2;
                    continue;
                }
                ++i_;
                return {Tok::String, text};
            }
            text += s_[i_++];
        }
    }

    QString Name()
    {
        const qsizetype start = i_;
        while (i_ < s_.size() && IsNamePart(s_[i_]))
            ++i_;
        return s_.mid(start, i_ - start);
    }

    // ."FIELD" after a data set's name; false (and nothing consumed) when absent.
    bool FieldPart(QString& field)
    {
        if (i_ + 1 >= s_.size() || s_[i_] != QLatin1Char('.') || s_[i_ + 1] != QLatin1Char('"'))
            return false;
        // After the point and the quote there is no way back: a name left open raises instead of
        // answering false. Spaces and points inside the quotes belong to the name.
        const qsizetype close = s_.indexOf(QLatin1Char('"'), i_ + 2);
        if (close < 0)
            Fail(s_, QStringLiteral("nombre de campo sin cerrar"));
        field = s_.mid(i_ + 2, close - i_ - 2);
        i_ = close + 1;
        return true;
    }

    Token NameToken()
    {
        const QString name = Name();
        QString field;
        if (FieldPart(field))
            return {Tok::Field, field, name};
        return {Tok::Name, name};
    }

    // <Set."FIELD"> or <Variable>; false (nothing consumed) when '<' is an operator.
    bool Bracketed(Token& token)
    {
        const qsizetype saved = i_;
        ++i_;
        if (i_ < s_.size() && IsNameStart(s_[i_])) {
            const QString name = Name();
            QString field;
            const bool isField = FieldPart(field);
            // The closing '>' decides. <Total> is a variable, while in A <B + 1 no '>' follows the
            // name, so the position is restored and '<' becomes an operator. Blanks are not
            // skipped in here, so a blank inside the brackets also makes '<' an operator.
            if (i_ < s_.size() && s_[i_] == QLatin1Char('>')) {
                ++i_;
                token = isField ? Token{Tok::Field, field, name} : Token{Tok::Var, name};
                return true;
            }
        }
        i_ = saved;
        return false;
    }

    Token Punctuation()
    {
        // Two-character operators come before their own first character; with '<' ahead of '<=', A
        // <= B would split into '<' and '='.
        static const std::array<const char*, 12> ops{"<>", "<=", ">=", "=", "<", ">", "+", "-", "*", "/", "(", ")"};
        const QStringView rest = QStringView(s_).mid(i_);
        for (const char* op : ops) {
            const QLatin1String text(op);
            if (rest.startsWith(text)) {
                i_ += text.size();
                if (text == QLatin1String("("))
                    return {Tok::LParen, text};
                if (text == QLatin1String(")"))
                    return {Tok::RParen, text};
                return {Tok::Op, text};
            }
        }
        if (s_[i_] == QLatin1Char(',')) {
            ++i_;
            return {Tok::Comma, QStringLiteral(",")};
        }
        Fail(s_, QStringLiteral("carácter inesperado '%1'").arg(s_[i_]));
    }

    const QString& s_;
    qsizetype i_ = 0;
};

// ---- values

bool IsNumber(const Variant& v) { return v.Type() == VarType::Integer || v.Type() == VarType::Float; }
bool IsWhole(const Variant& v) { return v.Type() == VarType::Integer; }

double NumberOf(const Variant& v)
{
    // Null counts as 0 in arithmetic. A value that does not convert raises the library's message
    // as an EReportError, which Parsed lets through as it is.
    if (v.IsClear())
        return 0;
    try {
        return v.AsFloat();
    } catch (const rtl::Exception& e) {
        throw EReportError(e.Message());
    }
}

// A number as a whole number, its fraction cut off; out of the 64-bit range (NaN and
// the infinities included) is an error rather than a wrapped value.
std::int64_t WholeOf(const Variant& v)
{
    if (IsWhole(v))
        return v.AsInt64();
    // The cut is towards zero: 2.7 gives 2 and -2.7 gives -2.
    const double cut = std::trunc(NumberOf(v));
    // 2^63 is the first double past the range; the lower end is exact.
    if (!(cut >= -9223372036854775808.0 && cut < 9223372036854775808.0))
        throw EReportError(QStringLiteral("El número %1 está fuera del rango de los enteros").arg(NumberOf(v)));
    // The cast is defined only for values in range. NaN fails both comparisons, so the negated
    // test above stops it as well.
    return static_cast<std::int64_t>(cut);
}

// A position or length within a text: whole, and clamped to what a text can hold.
qsizetype TextIndexOf(const Variant& v)
{
    const std::int64_t whole = WholeOf(v);
    // A position of 5000000000 becomes 2147483647, and anything negative becomes -1, which COPY
    // then raises to its own lower limit.
    return static_cast<qsizetype>(std::clamp<std::int64_t>(whole, -1, std::numeric_limits<int>::max()));
}

QString TextOf(const Variant& v) { return TExpression::ValueText(v); }

// Whole numbers stay whole while the result fits; past the range it is kept as a
// floating-point number, as a literal of that size is.
Variant WholeArithmetic(const QString& op, std::int64_t x, std::int64_t y)
{
    std::int64_t r = 0;
    // The builtins report overflow through their result, where a plain signed overflow would be
    // undefined. The last branch stands for '*' alone, because Arithmetic deals with '/' before it
    // calls here.
    const bool overflow = op == QLatin1String("+")   ? __builtin_add_overflow(x, y, &r)
                          : op == QLatin1String("-") ? __builtin_sub_overflow(x, y, &r)
                                                     : __builtin_mul_overflow(x, y, &r);
    if (!overflow)
        return Variant(r);
    // The wrapped r is dropped and the operation is done again in floating point:
    // 9223372036854775807 + 1 gives about 9.22e18.
    const double a = static_cast<double>(x), b = static_cast<double>(y);
    return Variant(op == QLatin1String("+") ? a + b : op == QLatin1String("-") ? a - b : a * b);
}

Variant Arithmetic(const QString& op, const Variant& a, const Variant& b)
{
    // A text on either side turns '+' into joining: 'N' + 3 gives N3, and a null adds nothing.
    // This comes before NumberOf, which would try to turn the text into a number.
    if (op == QLatin1String("+") && (a.Type() == VarType::Text || b.Type() == VarType::Text))
        return Variant(TextOf(a) + TextOf(b));
    const double x = NumberOf(a), y = NumberOf(b);
    // A null counts as a whole 0, so null + 2 stays the integer 2; any other operand that is not
    // an integer makes the result floating-point.
    const bool whole = (IsWhole(a) || a.IsClear()) && (IsWhole(b) || b.IsClear());
    if (op == QLatin1String("/")) {
        // A null divisor was read as 0, so it raises too.
        if (y == 0)
            throw EReportError(QStringLiteral("División por cero"));
        // Division leaves the whole numbers even when it comes out even: 7 / 2 is 3.5, and 6 / 2
        // is a floating-point 3.
        return Variant(x / y);
    }
    if (whole)
        return WholeArithmetic(op, a.IsClear() ? 0 : a.AsInt64(), b.IsClear() ? 0 : b.AsInt64());
    return Variant(op == QLatin1String("+") ? x + y : op == QLatin1String("-") ? x - y : x * y);
}

int Compare(const Variant& a, const Variant& b)
{
    // Numbers compare by value, and a null beside a number counts as 0. Two nulls and all other
    // pairs compare by their texts, with letter case significant: 10 is greater than 9, but '10'
    // is less than '9', since '1' sorts before '9'.
    if ((IsNumber(a) || a.IsClear()) && (IsNumber(b) || b.IsClear()) && !(a.IsClear() && b.IsClear())) {
        const double x = NumberOf(a), y = NumberOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(TextOf(a), TextOf(b));
}

Variant Comparison(const QString& op, const Variant& a, const Variant& b)
{
    const int c = Compare(a, b);
    if (op == QLatin1String("="))
        return Variant(c == 0);
    if (op == QLatin1String("<>"))
        return Variant(c != 0);
    if (op == QLatin1String("<"))
        return Variant(c < 0);
    if (op == QLatin1String(">"))
        return Variant(c > 0);
    if (op == QLatin1String("<="))
        return Variant(c <= 0);
    return Variant(c >= 0);
}

bool Truth(const Variant& v)
{
    if (v.Type() == VarType::Boolean)
        return v.AsBoolean();
    if (IsNumber(v))
        return NumberOf(v) != 0;
    // Any text that is not empty is true, '0' and 'False' included; a null has an empty text and
    // is false.
    return !TextOf(v).isEmpty();
}

// ---- functions, one table

using Args = std::vector<Variant>;
// The functions index their arguments without looking at the count, so arity must match what the
// body reads; Call checks it before calling.
struct Function {
    const char* name;
    int arity;
    Variant (*call)(const Args&);
};

Variant Time(const Variant& v)
{
    return v.IsClear() ? Variant(QString()) : Variant(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), v.AsDateTime()));
}

// Arguments arrive already evaluated, so IIF chooses between two finished values: IIF(N = 0, 0, 10
// / N) still raises the division by zero when N is 0. A new entry needs the array size raised with
// it.
const std::array<Function, 11> kFunctions{{
    {"TRIM", 1, [](const Args& a) { return Variant(rtl::Trim(TextOf(a[0]))); }},
    {"UPPERCASE", 1, [](const Args& a) { return Variant(rtl::UpperCase(TextOf(a[0]))); }},
    {"LOWERCASE", 1, [](const Args& a) { return Variant(TextOf(a[0]).toLower()); }},
    {"LENGTH", 1, [](const Args& a) { return Variant(static_cast<std::int64_t>(TextOf(a[0]).size())); }},
    {"COPY", 3,
     [](const Args& a) {
         // COPY counts characters from 1 and mid from 0: COPY('REPORT', 3, 2) becomes mid(2, 2)
         // and gives PO. A start below 1 counts as 1 without shortening the length. The lower
         // limit on the length matters because mid takes -1 as "to the end".
         const qsizetype from = std::max<qsizetype>(1, TextIndexOf(a[1]));
         return Variant(TextOf(a[0]).mid(from - 1, std::max<qsizetype>(0, TextIndexOf(a[2]))));
     }},
    {"INTTOSTR", 1, [](const Args& a) { return Variant(QString::number(WholeOf(a[0]))); }},
    {"FLOATTOSTR", 1, [](const Args& a) { return Variant(TExpression::ValueText(Variant(NumberOf(a[0])))); }},
    {"FORMATFLOAT", 2, [](const Args& a) { return Variant(rtl::FormatFloat(TextOf(a[0]), NumberOf(a[1]))); }},
    {"DATETOSTR", 1,
     [](const Args& a) {
         return a[0].IsClear() ? Variant(QString())
                               : Variant(rtl::FormatDateTime(rtl::ShortDateFormat(), a[0].AsDateTime()));
     }},
    {"TIMETOSTR", 1, [](const Args& a) { return Time(a[0]); }},
    {"IIF", 3, [](const Args& a) { return Truth(a[0]) ? a[1] : a[2]; }},
}};

// Kept apart from the function table because the argument is the name of a band, not a value to
// evaluate.
const std::array<const char*, 1> kAggregates{"COUNT"};

// ---- the parser, evaluating as it goes

// Deep enough for any text a person writes, shallow enough for the stack.
constexpr int kMaxNesting = 200;

// Recursive descent, one method for each level of precedence, from the loosest to the tightest:
// Or, And, Not, Comparison, Sum, Product, Unary, Primary. Each method starts on its first token
// and returns with the position just past its last. Source, tokens and scope are held by reference
// and must outlive the parser, which serves a single Run.
class Parser {
public:
    Parser(const QString& source, const std::vector<Token>& tokens, IExpressionScope& scope)
        : source_(source), tokens_(tokens), scope_(scope)
    {}

    Variant Run()
    {
        Variant value = Or();
        // Or stops at the first token it cannot use. Without this test 1 2 would give 1 and the
        // rest would go unnoticed.
        if (Peek().kind != Tok::End)
            Fail(source_, QStringLiteral("sobra '%1'").arg(Peek().text));
        return value;
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // The position stays on the End token once it gets there, which keeps Peek in range. The
    // reference points into the token list, so it remains good after further calls.
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool IsWord(const char* word) const
    {
        return Peek().kind == Tok::Name && Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsOp(const char* op) const { return Peek().kind == Tok::Op && Peek().text == QLatin1String(op); }
    void Expect(Tok kind, const char* what)
    {
        if (Peek().kind != kind)
            Fail(source_, QStringLiteral("se esperaba %1").arg(QLatin1String(what)));
        Take();
    }

    // Counts one level of nesting while it lives.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser)
        {
            // Parentheses and arguments recurse through Or, and repeated signs and negations
            // through Unary and Not; all three hold a Nesting, so no recursion escapes the count.
            // The outermost Or counts as one level: 199 nested parentheses pass and 200 raise.
            // When this raises, the destructor does not run and the count stays up, but the
            // exception ends the parser as well.
            if (++parser_.depth_ > kMaxNesting)
                Fail(parser_.source_, QStringLiteral("demasiados niveles de anidamiento (más de %1)").arg(kMaxNesting));
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    Variant Or()
    {
        const Nesting level(*this);
        Variant value = And();
        while (IsWord("or")) {
            Take();
            // The right side is read into a variable before '||' sees it. Written as an operand of
            // '||' it would be skipped when the left side is true, and its tokens would be left
            // unread.
            const Variant right = And();
            value = Variant(Truth(value) || Truth(right));
        }
        return value;
    }

    Variant And()
    {
        Variant value = Not();
        while (IsWord("and")) {
            Take();
            // Read ahead of '&&' for the same reason: a false left side must not keep these tokens
            // from being consumed.
            const Variant right = Not();
            value = Variant(Truth(value) && Truth(right));
        }
        return value;
    }

    Variant Not()
    {
        if (IsWord("not")) {
            Take();
            const Nesting level(*this);
            // The operand is a whole comparison, so not A = B means not (A = B). The recursion
            // accepts not not A.
            return Variant(!Truth(Not()));
        }
        return Comparison();
    }

    Variant Comparison()
    {
        Variant value = Sum();
        static const std::array<const char*, 6> ops{"=", "<>", "<", ">", "<=", ">="};
        for (const char* op : ops)
            if (IsOp(op)) {
                Take();
                // One comparison for each level, without a loop: in 1 < 2 < 3 the second '<' is
                // left over and Run refuses it, while (1 < 2) = (3 < 4) works. The qualifier is
                // needed because this method hides the free function of the same name.
                return report::Comparison(QLatin1String(op), value, Sum());
            }
        return value;
    }

    Variant Sum()
    {
        Variant value = Product();
        // The loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3 and gives 3, where recursion
        // on the right side would give 9.
        while (IsOp("+") || IsOp("-")) {
            const QString op = Take().text;
            value = Arithmetic(op, value, Product());
        }
        return value;
    }

    Variant Product()
    {
        Variant value = Unary();
        while (IsOp("*") || IsOp("/")) {
            const QString op = Take().text;
            value = Arithmetic(op, value, Unary());
        }
        return value;
    }

    Variant Unary()
    {
        if (IsOp("-")) {
            Take();
            const Nesting level(*this);
            // The sign is computed as 0 - x, so a null gives 0 and the overflow rule of whole
            // numbers applies. It binds tighter than '*': -2 * 3 is (-2) * 3.
            return Arithmetic(QStringLiteral("-"), Variant(0), Unary());
        }
        return Primary();
    }

    Variant Primary()
    {
        const Token& t = Take();
        switch (t.kind) {
        case Tok::Number: {
            // A whole literal too large for an integer stays a number.
            bool whole = false;
            // A literal with a point does not read as an integer: 12 is whole, 12.0 is
            // floating-point.
            const qlonglong integer = t.text.toLongLong(&whole);
            return whole ? Variant(static_cast<std::int64_t>(integer)) : Variant(t.number);
        }
        case Tok::String: return Variant(t.text);
        case Tok::Field: return scope_.FieldValue(t.set, t.text);
        case Tok::Var: return NameValue(t.text);
        case Tok::LParen: {
            // Back to the loosest level, so that parentheses may hold any expression.
            Variant value = Or();
            Expect(Tok::RParen, "')'");
            return value;
        }
        // The parenthesis after the name makes it a function, so a function and a name of the
        // scope may be spelled alike.
        case Tok::Name: return Peek().kind == Tok::LParen ? Call(t.text) : NameValue(t.text);
        default:
            Fail(source_,
                 t.kind == Tok::End ? QStringLiteral("falta un valor") : QStringLiteral("'%1' inesperado").arg(t.text));
        }
    }

    Variant NameValue(const QString& name)
    {
        Variant value;
        if (!scope_.NameValue(name, value))
            Fail(source_, QStringLiteral("nombre desconocido '%1'").arg(name));
        return value;
    }

    Variant Call(const QString& name)
    {
        Take(); // (
        // Aggregates are picked out before the arguments are read: reading COUNT(Detail) the usual
        // way would look Detail up as a value. The table's spelling is passed on, so count(Detail)
        // reaches the scope as COUNT.
        for (const char* aggregate : kAggregates)
            if (name.compare(QLatin1String(aggregate), Qt::CaseInsensitive) == 0)
                return Aggregate(QString::fromLatin1(aggregate));
        Args args;
        if (Peek().kind != Tok::RParen) {
            args.push_back(Or());
            while (Peek().kind == Tok::Comma) {
                Take();
                args.push_back(Or());
            }
        }
        Expect(Tok::RParen, "')'");
        // The function is looked up after its arguments are evaluated, so an error inside an
        // argument is raised ahead of an unknown name or a wrong count.
        for (const Function& f : kFunctions)
            if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
                if (static_cast<int>(args.size()) != f.arity)
                    Fail(source_, QStringLiteral("%1 lleva %2 argumentos").arg(name).arg(f.arity));
                return f.call(args);
            }
        Fail(source_, QStringLiteral("función desconocida '%1'").arg(name));
    }

    Variant Aggregate(const QString& function)
    {
        // The band must be a bare name; a quoted text, a number or nothing at all is refused.
        if (Peek().kind != Tok::Name)
            Fail(source_, QStringLiteral("%1 lleva el nombre de una banda").arg(function));
        const QString band = Take().text;
        Expect(Tok::RParen, "')'");
        return scope_.Aggregate(function, band);
    }

    const QString& source_;
    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    IExpressionScope& scope_;
};

// The end of the bracketed expression that opens at `open`: brackets nest, and
// brackets inside quotes do not count. -1 when it does not close.
qsizetype ClosingBracket(const QString& text, qsizetype open)
{
    // The scan starts on the opening bracket itself, which brings depth to 1. In [A + ']'] the
    // quoted bracket is passed over. Only the kind of quote that opened a stretch ends it, and a
    // doubled quote closes and reopens at once, so it needs no case of its own.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && --depth == 0)
            return i;
    }
    return -1;
}

QString FormattedNumber(const QString& format, const Variant& value)
{
    // The format's last letter chooses the type of the argument: a whole number for d, a text for
    // s, a floating-point number otherwise.
    const QChar type = format.isEmpty() ? QChar() : format.back().toLower();
    // Rounded first, because WholeOf alone would cut: 2.7 prints as 3 with %d, and 2.5 also gives
    // 3, since halves go away from zero.
    if (type == QLatin1Char('d'))
        return rtl::Format(format, WholeOf(Variant(std::round(NumberOf(value)))));
    if (type == QLatin1Char('s'))
        return rtl::Format(format, TextOf(value));
    return rtl::Format(format, NumberOf(value));
}

// A value as an element prints it; the format's own error names the expression.
QString PrintedValue(const QString& expression, const Variant& value, const QString& displayFormat)
{
    try {
        // The conversion can raise as well, and those errors already carry their final message, so
        // the first handler passes them on unchanged.
        return TExpression::ValueText(value, displayFormat);
    } catch (const EReportError&) {
        throw;
    } catch (const rtl::Exception& e) {
        Fail(expression, e.Message());
    }
}

// Evaluates an expression from its tokens; the class library's errors name it.
Variant Parsed(const QString& expression, const std::vector<Token>& tokens, IExpressionScope& scope)
{
    try {
        // The handler for EReportError stands first so that a message that already names the
        // expression is not wrapped a second time.
        return Parser(expression, tokens, scope).Run();
    } catch (const EReportError&) {
        throw;
    } catch (const rtl::Exception& e) {
        Fail(expression, e.Message());
    }
}

QString PlainNumber(double value)
{
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 prints as 0.3.
    // QString::number writes a point whatever the locale, hence the replacement. Large values take
    // the exponent form, as 1e+15 does.
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char('.'), rtl::DecimalSeparator());
}

} // namespace

Variant TExpression::Evaluate(const QString& expression, IExpressionScope& scope)
{
    // The lexer runs outside Parsed because its own errors already name the expression.
    return Parsed(expression, Lexer(expression).Tokens(), scope);
}

QString TExpression::Expand(const QString& text, IExpressionScope& scope, const QString& displayFormat)
{
    return TParsedText(text).Expand(scope, displayFormat);
}

// What prints before an expression, and the expression with its tokens. An
// expression that does not read keeps no tokens: its print raises what reading it
// raises, when its turn comes.
struct TParsedText::Part {
    QString literal;
    QString expression;
    bool hasExpression = false;
    bool read = false;
    std::vector<Token> tokens;
};

TParsedText::TParsedText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), i);
        const qsizetype close = open < 0 ? -1 : ClosingBracket(text, open);
        Part part;
        // With no bracket left, or one that never closes, the rest is plain text: Total [A prints
        // as it stands.
        if (close < 0) {
            part.literal = text.mid(i);
            parts_.push_back(std::move(part));
            break;
        }
        // Total: [X] kg gives two parts, the literal "Total: " with the expression X, then the
        // literal " kg" alone.
        part.literal = text.mid(i, open - i);
        part.expression = text.mid(open + 1, close - open - 1);
        part.hasExpression = true;
        try {
            part.tokens = Lexer(part.expression).Tokens();
            part.read = true;
        } catch (const EReportError&) {
        }
        parts_.push_back(std::move(part));
        i = close + 1;
    }
}

// Defaulted here, after Part is defined, because destroying or moving the stored parts needs the
// complete type.
TParsedText::~TParsedText() = default;
TParsedText::TParsedText(TParsedText&&) noexcept = default;
TParsedText& TParsedText::operator=(TParsedText&&) noexcept = default;

QString TParsedText::Expand(IExpressionScope& scope, const QString& displayFormat) const
{
    QString out;
    // Nothing in the parts changes, so one parsed text can be expanded again and again as the
    // scope's values move on. The same display format goes to each of its expressions.
    for (const Part& part : parts_) {
        out += part.literal;
        if (!part.hasExpression)
            continue;
        const Variant value =
            part.read ? Parsed(part.expression, part.tokens, scope) : TExpression::Evaluate(part.expression, scope);
        out += PrintedValue(part.expression, value, displayFormat);
    }
    return out;
}

QString TExpression::ValueText(const Variant& value, const QString& displayFormat)
{
    // Null prints as nothing, whatever the format.
    if (value.IsClear())
        return {};
    const bool numeric = IsNumber(value);
    // A format that starts with '%' goes to rtl::Format; any other is a mask for FormatFloat or
    // FormatDateTime further down.
    if (!displayFormat.isEmpty() && displayFormat.startsWith(QLatin1Char('%'))) {
        if (numeric)
            return FormattedNumber(displayFormat, value);
        if (value.Type() == VarType::Text) {
            bool ok = false;
            // A text that reads as a number is formatted as one: ' 12.5 ' prints with two decimals
            // under %.2f. Any other text comes out untouched, blanks included.
            const double number = value.AsString().trimmed().toDouble(&ok);
            return ok ? FormattedNumber(displayFormat, Variant(number)) : value.AsString();
        }
    }
    switch (value.Type()) {
    case VarType::Integer: return QString::number(value.AsInt64());
    case VarType::Float:
        return displayFormat.isEmpty() ? PlainNumber(value.AsFloat()) : rtl::FormatFloat(displayFormat, value.AsFloat());
    case VarType::Boolean: return value.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::DateTime: {
        const QDateTime moment = value.AsDateTime();
        if (!displayFormat.isEmpty())
            return rtl::FormatDateTime(displayFormat, moment);
        const QString date = rtl::FormatDateTime(rtl::ShortDateFormat(), moment);
        // A time of exactly midnight is taken as a date without a time, so only the date prints.
        return moment.time() == QTime(0, 0)
                   ? date
                   : date + QLatin1Char(' ') + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), moment);
    }
    default: return value.ToStringOrEmpty();
    }
}

} // namespace report
