#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <variant>

namespace rtl {

namespace {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QChar thousandSeparator = u',';
    QChar decimalSeparator = u'.';
};

// Qt's date patterns read the same in the class library's case-blind letters, so the
// locale's short format is taken as it is. A separator of more than one character
// (some locales group with a narrow no-break space and a mark) keeps its first.
FormatSettings settingsOf(const QLocale& locale)
{
    FormatSettings result;
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.isEmpty())
        result.shortDateFormat = dateFormat;
    if (!locale.groupSeparator().isEmpty())
        result.thousandSeparator = locale.groupSeparator().front();
    if (!locale.decimalPoint().isEmpty())
        result.decimalSeparator = locale.decimalPoint().front();
    return result;
}

// A function-local static is built on first use, so settings can be used even while other static
// objects are being initialized.
std::mutex& settingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

FormatSettings& settings()
{
    // As the class library does when the program starts: the user's regional settings.
    static FormatSettings value = settingsOf(QLocale::system());
    return value;
}

// Returns a copy made under the lock, so no reference to shared state escapes. The lock covers one
// setting at a time, and the mutex is not recursive: code holding it must not call the accessors.
template <class T>
T readSetting(T FormatSettings::*member)
{
    std::lock_guard lock(settingsMutex());
    return settings().*member;
}

template <class T>
void writeSetting(T FormatSettings::*member, T value)
{
    std::lock_guard lock(settingsMutex());
    settings().*member = std::move(value);
}

bool isTrimmed(QChar c) { return c.unicode() <= 0x20; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void notAnInteger(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' no es un valor entero válido").arg(text));
}

[[noreturn]] void badFormat(const QString& format)
{
    throw EConvertError(QStringLiteral("Formato '%1' inválido o incompatible con el argumento").arg(format));
}

// The width is a minimum: 7 with two digits gives "07", while 123 stays whole.
QString padded(long long value, int digits) { return QStringLiteral("%1").arg(value, digits, 10, QChar(u'0')); }

// Inserts the thousands separator into a run of integer digits.
QString grouped(const QString& digits)
{
    const QChar separator = ThousandSeparator();
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: in "1234567"
        // before the 2 (six left) and the 5 (three left). The test on i keeps "123456" from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

struct FixedParts {
    bool negative = false;
    QString integer;  // digits without sign
    QString fraction; // exactly the requested decimals
};

// The value rounded to `decimals`, ties away from zero as the class library rounds.
FixedParts fixedParts(double value, int decimals)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Valor numérico no válido"));
    double magnitude = std::fabs(value);
    const double scale = std::pow(10.0, decimals);
    // Scaling is used only while the product stays below about 2^53, where a double can still hold
    // a fraction; larger values go straight to the text conversion. For example 0.125 with two
    // decimals becomes 12.5, then 13, then 0.13.
    if (magnitude * scale < 9.0e15)
        magnitude = std::round(magnitude * scale) / scale;
    const QString text = QString::number(magnitude, 'f', decimals);
    FixedParts parts;
    const qsizetype point = text.indexOf(u'.');
    parts.integer = point < 0 ? text : text.left(point);
    parts.fraction = point < 0 ? QString() : text.mid(point + 1);
    // True when the text is nothing but zeros and the point. It drops the sign of values that
    // round to zero: -0.001 with two decimals gives "0.00", not "-0.00".
    const bool zero = text.count(u'0') + (point < 0 ? 0 : 1) == text.size();
    parts.negative = value < 0 && !zero;
    return parts;
}

QString fixedText(double value, int decimals, bool thousands)
{
    const FixedParts parts = fixedParts(value, decimals);
    QString out = parts.negative ? QStringLiteral("-") : QString();
    out += thousands ? grouped(parts.integer) : parts.integer;
    if (decimals > 0)
        out += DecimalSeparator() + parts.fraction;
    return out;
}

// ---- FormatDateTime

QString dateTimeText(const QString& pattern, const QDateTime& value, bool nested);

// The text of one run of `count` equal pattern letters (lower case `letter`).
QString dateTimeToken(char16_t letter, qsizetype count, bool afterHour, const QDateTime& value, bool nested)
{
    // Month and day names are Spanish whatever the system locale is.
    static const QLocale names(QLocale::Spanish);
    const QDate date = value.date();
    const QTime time = value.time();
    const auto n = static_cast<int>(count);
    switch (letter) {
    case u'y': return count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
    case u'm':
        // One or two m's right after an hour token mean minutes; three or more are a month name
        // even there.
        if (afterHour && count <= 2)
            return padded(time.minute(), n);
        if (count <= 2)
            return padded(date.month(), n);
        return names.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    case u'd':
        if (count <= 2)
            return padded(date.day(), n);
        if (count <= 4)
            return names.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        // Five or more d's insert the short date format. That format may itself contain such a
        // run, so the nested flag makes the inner one yield nothing instead of recursing without
        // end.
        return nested ? QString() : dateTimeText(ShortDateFormat(), value, true);
    case u'h': return padded(time.hour(), std::min(n, 2));
    case u'n': return padded(time.minute(), std::min(n, 2));
    case u's': return padded(time.second(), std::min(n, 2));
    // One or two z's give the milliseconds without padding, three or more pad them: 7 becomes "7"
    // or "007".
    case u'z': return padded(time.msec(), count < 3 ? 1 : 3);
    default: return QString();
    }
}

bool isDateTimeLetter(char16_t c) { return QStringView(u"ymdhnsz").contains(QChar(c)); }

QString dateTimeText(const QString& pattern, const QDateTime& value, bool nested)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            // An unclosed quote takes the rest of the pattern; i then passes the end and the loop
            // stops.
            qsizetype close = pattern.indexOf(c, i + 1);
            if (close < 0)
                close = pattern.size();
            out += pattern.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // Letters match in either case, so the MM of the default short date is the month.
        const char16_t letter = c.isUpper() && c.unicode() < 0x80 ? c.toLower().unicode() : c.unicode();
        if (!isDateTimeLetter(letter)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern[i + count].toLower() == QChar(letter))
            ++count;
        out += dateTimeToken(letter, count, afterHour, value, nested);
        // Only another token changes this flag; literals leave it alone. In "hh:mm dd/mm" the
        // colon keeps it set, so the first mm is minutes, and that token clears it, so the second
        // is the month.
        afterHour = letter == u'h';
        i += count;
    }
    return out;
}

// ---- Format

using FormatArg = std::variant<double, std::int64_t, QString>;

// A width or precision of -1 means that the directive gave none.
struct FormatSpec {
    bool left = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

int readNumber(const QString& format, qsizetype& pos)
{
    int value = 0;
    bool any = false;
    // The bound stops reading once the value has six digits, so the int cannot overflow. A further
    // digit is then taken as the type letter and rejected by renderSpec.
    while (pos < format.size() && isDigit(format[pos]) && value < 100000) {
        value = value * 10 + (format[pos].unicode() - u'0');
        ++pos;
        any = true;
    }
    return any ? value : -1;
}

// Reads the directive after a '%' at `pos`.
FormatSpec readSpec(const QString& format, qsizetype& pos)
{
    // The parts come in a fixed order: "%-8.2f" reads as left-aligned, width 8, precision 2, type
    // f. A point without digits after it is an error.
    FormatSpec spec;
    if (pos < format.size() && format[pos] == u'-') {
        spec.left = true;
        ++pos;
    }
    spec.width = readNumber(format, pos);
    if (pos < format.size() && format[pos] == u'.') {
        ++pos;
        spec.precision = readNumber(format, pos);
        if (spec.precision < 0)
            badFormat(format);
    }
    if (pos >= format.size())
        badFormat(format);
    spec.type = format[pos++].toLower();
    return spec;
}

std::optional<double> asNumber(const FormatArg& arg)
{
    if (const auto* d = std::get_if<double>(&arg))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&arg))
        return static_cast<double>(*i);
    return std::nullopt;
}

QString wholeNumberText(std::int64_t value, int precision)
{
    QString digits =
        QString::number(value < 0 ? -static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
    if (precision > digits.size())
        digits = QString(precision - digits.size(), u'0') + digits;
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

QString renderSpec(const FormatSpec& spec, const FormatArg& arg, const QString& format)
{
    const std::optional<double> number = asNumber(arg);
    // A type that does not suit the argument leaves the switch and raises the format error.
    // Integers are accepted by d, f and n, doubles by f and n, texts by s alone.
    switch (spec.type.unicode()) {
    case u'd':
        if (const auto* i = std::get_if<std::int64_t>(&arg))
            return wholeNumberText(*i, spec.precision);
        break;
    case u'f':
    case u'n':
        // Two decimals when none are asked for, and at most 18.
        if (number)
            return fixedText(*number, spec.precision < 0 ? 2 : std::min(spec.precision, 18), spec.type == u'n');
        break;
    case u's':
        // For texts the precision is a maximum length.
        if (const auto* s = std::get_if<QString>(&arg))
            return spec.precision < 0 ? *s : s->left(spec.precision);
        break;
    default: break;
    }
    badFormat(format);
}

QString formatOne(const QString& format, const FormatArg& arg)
{
    QString out;
    bool used = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] != u'%') {
            out += format[i++];
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // There is a single argument, so a second directive is an error; "%%" does not count as
        // one. A format without directives returns its text and ignores the argument.
        if (used)
            badFormat(format);
        const FormatSpec spec = readSpec(format, i);
        const QString text = renderSpec(spec, arg, format);
        // Padding never cuts: a text longer than the width, or a width of -1, leaves it as it is.
        // 3.14159 under "%6.2f" gets two leading spaces.
        out += spec.left ? text.leftJustified(spec.width) : text.rightJustified(spec.width);
        used = true;
    }
    return out;
}

// ---- FormatFloat

struct NumberPattern {
    QString prefix;
    QString suffix;
    // Zeros are digits that must appear, while decimalDigits also counts the optional # places.
    // "Total #,##0.0# kg" gives one integer zero, one decimal zero, two decimal digits, grouping,
    // and the literals around the body.
    int integerZeros = 0;
    int decimalZeros = 0;
    int decimalDigits = 0;
    bool thousands = false;
};

NumberPattern readNumberPattern(const QString& pattern)
{
    NumberPattern p;
    bool inBody = false;
    bool pastBody = false;
    bool inFraction = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const bool placeholder = c == u'0' || c == u'#';
        // The body starts at the first 0 or #, so a comma or point before it is plain prefix text.
        // Where the comma stands within the body does not matter.
        if (!pastBody && (placeholder || (inBody && (c == u',' || c == u'.')))) {
            inBody = true;
            if (c == u'.')
                inFraction = true;
            else if (c == u',')
                p.thousands = true;
            else if (inFraction) {
                ++p.decimalDigits;
                p.decimalZeros += c == u'0' ? 1 : 0;
            } else
                p.integerZeros += c == u'0' ? 1 : 0;
            continue;
        }
        // The first other character after the body closes it for good; later placeholders are
        // copied into the suffix.
        pastBody = pastBody || inBody;
        QString literal;
        if (c == u'\'' || c == u'"') {
            qsizetype close = pattern.indexOf(c, i + 1);
            if (close < 0)
                close = pattern.size();
            literal = pattern.mid(i + 1, close - i - 1);
            // Leaves i on the closing quote, which the loop's own increment then skips.
            i = close;
        } else
            literal = c;
        (pastBody ? p.suffix : p.prefix) += literal;
    }
    return p;
}

} // namespace

std::int32_t StrToInt(const QString& text)
{
    qsizetype pos = 0;
    // Only leading spaces are skipped; a trailing one fails as a non-digit.
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    if (pos == text.size())
        notAnInteger(text);
    // The magnitude may reach 2147483648 with a minus sign but 2147483647 without. Checking it
    // after each digit also keeps the 64-bit accumulator far from overflow, however long the text
    // is.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]))
            notAnInteger(text);
        value = value * 10 + (text[pos].unicode() - u'0');
        if (value > limit)
            notAnInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Control characters, U+0000 included, are trimmed along with spaces; a text made only of them
    // becomes empty.
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString UpperCase(const QString& text)
{
    QString out = text;
    // Only a to z change; accented letters such as ñ stay as they are.
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

void GetFormatSettings(const QLocale& locale)
{
    FormatSettings fresh = settingsOf(locale);
    std::lock_guard lock(settingsMutex());
    settings() = std::move(fresh);
}

QString ShortDateFormat() { return readSetting(&FormatSettings::shortDateFormat); }
void SetShortDateFormat(const QString& format) { writeSetting(&FormatSettings::shortDateFormat, format); }
QChar ThousandSeparator() { return readSetting(&FormatSettings::thousandSeparator); }
void SetThousandSeparator(QChar separator) { writeSetting(&FormatSettings::thousandSeparator, separator); }
QChar DecimalSeparator() { return readSetting(&FormatSettings::decimalSeparator); }
void SetDecimalSeparator(QChar separator) { writeSetting(&FormatSettings::decimalSeparator, separator); }

QString FormatDateTime(const QString& pattern, const QDateTime& value) { return dateTimeText(pattern, value, false); }

QString FormatFloat(const QString& pattern, double value)
{
    const NumberPattern p = readNumberPattern(pattern);
    const FixedParts parts = fixedParts(value, p.decimalDigits);
    // A lone zero is dropped and comes back only if the pattern has integer zeros: 0.5 gives ".5"
    // under "#.##" but "0.5" under "0.##".
    QString integer = parts.integer == QStringLiteral("0") ? QString() : parts.integer;
    if (integer.size() < p.integerZeros)
        integer = QString(p.integerZeros - integer.size(), u'0') + integer;
    QString fraction = parts.fraction;
    // Trailing zeros go until only the required decimals remain: 1234.5 under "#,##0.0#" starts
    // with "50" and keeps "5", giving "1,234.5" with the default separators.
    while (fraction.size() > p.decimalZeros && fraction.endsWith(u'0'))
        fraction.chop(1);
    // The minus sign goes ahead of the prefix. Grouping runs after the zero padding, so 1234 under
    // "000,000" gives "001,234".
    QString out = parts.negative ? QStringLiteral("-") : QString();
    out += p.prefix + (p.thousands ? grouped(integer) : integer);
    // With no decimals left the separator is omitted too.
    if (!fraction.isEmpty())
        out += DecimalSeparator() + fraction;
    return out + p.suffix;
}

QString Format(const QString& format, double value) { return formatOne(format, value); }
QString Format(const QString& format, std::int64_t value) { return formatOne(format, value); }
// Widened explicitly so that the argument is held as an integer, which d requires.
QString Format(const QString& format, int value) { return formatOne(format, std::int64_t{value}); }
QString Format(const QString& format, const QString& value) { return formatOne(format, value); }

} // namespace rtl
