/*
 * Turns raw bytes into one run of the report layer and answers with a fault text or nothing.
 * Template, Expression and the script mode run the layer inside Handled, which makes an
 * EReportError an empty answer. Scope and Host stand in for the report with fixed values; the only
 * thing they store is the element texts, and each run makes its own. ComparePatterns runs one
 * probe in the sandbox, then in the stock library, and compares the two texts.
 */
#include "tests/platform/report/fuzz/ReportFuzz.h"

#include "tests/platform/report/fuzz/PatternProbe.h"

#include "platform/report/Expression.h"
#include "platform/report/LuaScript.h"
#include "platform/report/ReportError.h"
#include "platform/report/Template.h"

#include <array>
#include <exception>
#include <functional>

namespace reportfuzz {

namespace {

QString TextOf(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The layer's own error is an answer; anything else escaping is a fault.
QString Handled(const std::function<void()>& run)
{
    try {
        run();
    } catch (const report::EReportError&) {
    } catch (const std::exception& e) {
        // Something thrown that is not a std::exception passes through Handled and ends the run as
        // a crash.
        return QStringLiteral("excepción ajena: %1").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

// Knows one data set, Q, and four names of different kinds, so expressions can mix text, fraction,
// integer and date. Another data set raises; another name is just not found.
class Scope : public report::IExpressionScope {
public:
    rtl::Variant FieldValue(const QString& dataSet, const QString& field) override
    {
        if (dataSet.compare(QLatin1String("Q"), Qt::CaseInsensitive) != 0)
            throw report::EReportError(QStringLiteral("El conjunto de datos '%1' no existe en el informe").arg(dataSet));
        // The value follows from the length of the field's name: three letters give 3000009.
        return field.isEmpty() ? rtl::Variant(rtl::Variant::Null)
                               : rtl::Variant(static_cast<std::int64_t>(field.size()) * 1000003);
    }
    bool NameValue(const QString& name, rtl::Variant& value) override
    {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("A"))
            value = rtl::Variant(QStringLiteral("texto"));
        else if (upper == QLatin1String("N"))
            value = rtl::Variant(1.5);
        else if (upper == QLatin1String("I"))
            value = rtl::Variant(static_cast<std::int64_t>(9223372036854775807LL));
        else if (upper == QLatin1String("D"))
            value = rtl::Variant(QDateTime(QDate(2026, 12, 30), QTime(23, 59)));
        else
            return false;
        return true;
    }
    rtl::Variant Aggregate(const QString&, const QString&) override { return rtl::Variant(3); }
};

// Answers scripts from the same Scope. A text set on an element reads back under any letter case,
// while a variable that is set is dropped.
class Host : public report::IScriptHost {
public:
    rtl::Variant FieldValue(const QString& dataSet, const QString& field) override
    {
        return scope_.FieldValue(dataSet, field);
    }
    rtl::Variant VariableValue(const QString& name) override
    {
        rtl::Variant value;
        return scope_.NameValue(name, value) ? value : rtl::Variant();
    }
    void SetVariable(const QString&, const rtl::Variant&) override {}
    QString ElementText(const QString& element) override { return texts_.value(element.toUpper()); }
    void SetElementText(const QString& element, const QString& text) override { texts_.insert(element.toUpper(), text); }
    int BandCount(const QString&) override { return 2; }
    int PageNumber() override { return 1; }

private:
    Scope scope_;
    QHash<QString, QString> texts_;
};

const std::array<const char*, 6> kFormats{"", "%2.0n", "%d", "%s", "#,##0.00", "%8.3f"};

// Small limits keep each input short; what matters is that they hold.
report::TScriptLimits FuzzLimits()
{
    report::TScriptLimits limits;
    limits.instructions = 50'000;
    limits.timeMs = 2'000;
    limits.memory = 8u * 1024u * 1024u;
    return limits;
}

QString RunScript(const QString& source)
{
    return Handled([&] {
        Host host;
        report::TLuaScript script(host, FuzzLimits());
        // A refused script is still asked for x and f below, so that the calls after a failed load
        // are exercised too.
        try {
            script.Load(source);
        } catch (const report::EReportError&) {
        }
        rtl::Variant value;
        script.Global(QStringLiteral("x"), value);
        if (script.HasProcedure(QStringLiteral("f")))
            script.Call(QStringLiteral("f"), QStringLiteral("Banda"));
    });
}

// The first byte after the mode: the pattern's length; then the pattern, then the
// subject.
QString ComparePatterns(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kMaxPattern = 24, kMaxSubject = 200;
    // Keeps the unsigned size - 1 below from wrapping round.
    if (size < 1)
        return {};
    // A length byte of 30 gives 30 % 25 = 5. A length byte of 24 with only three bytes after it is
    // cut to 3, which leaves the subject empty.
    const std::size_t patternSize = std::min<std::size_t>(data[0] % (kMaxPattern + 1), size - 1);
    const QByteArray pattern(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(patternSize));
    const std::size_t rest = size - 1 - patternSize;
    const QByteArray subject(reinterpret_cast<const char*>(data + 1 + patternSize),
                             static_cast<qsizetype>(std::min(rest, kMaxSubject)));
    const QString chunk = PatternProbe(subject, pattern);
    QString sandboxed;
    try {
        sandboxed = SandboxResult(chunk, 200'000);
    } catch (const report::EReportError&) {
        return {}; // over the budget: the stock matcher would take as long
    }
    const QString stock = StockResult(chunk);
    // Lua's error messages are part of both texts, so a different wording counts as a difference.
    if (sandboxed != stock)
        return QStringLiteral("los patrones difieren:\n%1\n--- la biblioteca:\n%2").arg(sandboxed, stock);
    return {};
}

} // namespace

QString Template(const std::uint8_t* data, std::size_t size)
{
    const QString xml = TextOf(data, size);
    return Handled([&] { report::TReportTemplate::FromXml(xml).ToXml(); });
}

QString Expression(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    const QString format = QString::fromLatin1(kFormats[data[0] % kFormats.size()]);
    const QString text = TextOf(data + 1, size - 1);
    return Handled([&] {
        Scope scope;
        // A refusal by Evaluate must not keep Expand from seeing the same text.
        try {
            report::TExpression::Evaluate(text, scope);
        } catch (const report::EReportError&) {
        }
        report::TExpression::Expand(text, scope, format);
    });
}

QString Script(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    if (data[0] % 2 == 0)
        return RunScript(TextOf(data + 1, size - 1));
    // A lone odd byte leaves size 0, which ComparePatterns answers with the empty text.
    return ComparePatterns(data + 1, size - 1);
}

} // namespace reportfuzz
