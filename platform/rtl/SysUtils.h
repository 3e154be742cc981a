#pragma once
// The class library's conversions and formats, and the process-wide format settings
// they read.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace rtl {

// A decimal whole number with an optional sign, leading blanks skipped, within the
// 32-bit signed range; anything else raises EConvertError.
std::int32_t StrToInt(const QString& text);

// Removes U+0000 to U+0020 (the blank and the control characters) at both ends.
QString Trim(const QString& text);
// Upper case of the letters a to z only; every other character stays.
QString UpperCase(const QString& text);

// The process-wide settings of the formats, taken from the user's locale (QLocale::system())
// on their first use; GetFormatSettings takes them anew from a locale.
void GetFormatSettings(const QLocale& locale);
QString ShortDateFormat();
void SetShortDateFormat(const QString& format);
QChar ThousandSeparator();
void SetThousandSeparator(QChar separator);
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// A date and time in a pattern of the class library; its letters are case-blind:
// y/yy two-digit year, yyy/yyyy four digits; m/mm month (minutes right after an hour),
// mmm/mmmm month name; d/dd day, ddd/dddd day name, ddddd the short date format;
// h/hh hour; n/nn minutes; s/ss seconds; z/zzz milliseconds; text between quotes
// ('...' or "...") as it stands; any other character as it stands.
QString FormatDateTime(const QString& pattern, const QDateTime& value);

// A number in a pattern: '0' a digit always shown, '#' a digit shown when significant,
// '.' the decimal point, ',' in the integer part asks for thousands separators; other
// characters and quoted text before or after the digits stand as they are. A negative
// value is preceded by '-'.
QString FormatFloat(const QString& pattern, double value);

// One value in a format directive "%[-][width][.precision]type", type d (whole
// number; precision = least digits), f (fixed), n (fixed with thousands separators;
// the precision is the number of decimals, 2 when not given) or s (text; precision =
// most characters). The width is a minimum, padded on the left (on the right with
// '-'). "%%" gives a percent sign. A directive that does not fit raises
// EConvertError.
QString Format(const QString& format, double value);
QString Format(const QString& format, std::int64_t value);
QString Format(const QString& format, int value);
QString Format(const QString& format, const QString& value);

} // namespace rtl
