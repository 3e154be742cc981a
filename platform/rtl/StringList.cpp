/*
 * Holds the entries in a QStringList and converts them to and from two text forms, one entry per
 * line or separated by commas. Both setters clear the list before they parse, so they replace its
 * content. Access by position goes through CheckIndex, which throws before the underlying list is
 * touched.
 */
#include "platform/rtl/StringList.h"

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kDelimiter = u',';

// Blanks and control characters; U+0000 is not one of them, it ends the text as the
// class library's null-terminated scanning does.
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 0x20; }

// Reads a quoted entry starting at the opening quote; a doubled quote stands for one,
// a missing closing quote takes the rest of the text.
QString readQuoted(const QString& text, qsizetype& pos)
{
    QString entry;
    // Steps over the opening quote; on return pos is past the closing one, or where the text
    // ended.
    ++pos;
    while (pos < text.size() && text[pos] != QChar(u'\0')) {
        if (text[pos] == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                entry += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        entry += text[pos++];
    }
    return entry;
}

bool needsQuotes(const QString& entry)
{
    for (QChar c : entry)
        if (c.unicode() <= 0x20 || c == kQuote || c == kDelimiter)
            return true;
    return false;
}

} // namespace

// The limit is inclusive: access passes Count() - 1, which is -1 for an empty list and so rejects
// every index, while Insert passes Count() to allow adding at the end.
void TStringList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw Exception(QStringLiteral("Índice de lista fuera de los límites (%1)").arg(index));
}

const QString& TStringList::operator[](int index) const
{
    CheckIndex(index, Count() - 1);
    return items_[index];
}

QString& TStringList::operator[](int index)
{
    CheckIndex(index, Count() - 1);
    return items_[index];
}

int TStringList::Add(const QString& item)
{
    items_.append(item);
    return Count() - 1;
}

void TStringList::Insert(int index, const QString& item)
{
    CheckIndex(index, Count());
    items_.insert(index, item);
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    items_.removeAt(index);
}

int TStringList::IndexOf(const QString& item) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[i].compare(item, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStringList::Text() const
{
    QString text;
    for (const QString& item : items_)
        text += item + QStringLiteral("\r\n");
    return text;
}

void TStringList::SetText(const QString& text)
{
    items_.clear();
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (c == u'\r' || c == u'\n') {
            items_.append(text.mid(start, pos - start));
            // CR LF counts as one break, so "a\r\n\r\nb" gives "a", an empty entry and "b".
            pos += (c == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') ? 2 : 1;
            start = pos;
        } else {
            ++pos;
        }
    }
    if (start < text.size())
        items_.append(text.mid(start));
}

QString TStringList::CommaText() const
{
    // A lone empty entry is written as a pair of quotes, since a bare empty text is what an empty
    // list gives.
    if (Count() == 1 && items_[0].isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString& item : items_) {
        if (needsQuotes(item))
            parts.append(kQuote + QString(item).replace(kQuote, QStringLiteral("\"\"")) + kQuote);
        else
            parts.append(item);
    }
    return parts.join(kDelimiter);
}

void TStringList::SetCommaText(const QString& text)
{
    items_.clear();
    // Parsing stops at the first U+0000, if there is one.
    const qsizetype end = text.indexOf(QChar(u'\0')) >= 0 ? text.indexOf(QChar(u'\0')) : text.size();
    qsizetype pos = 0;
    const auto skipBlanks = [&] {
        while (pos < end && isBlank(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < end) {
        if (text[pos] == kQuote) {
            items_.append(readQuoted(text.left(end), pos));
        } else {
            const qsizetype first = pos;
            // A blank ends an unquoted entry just as a comma does, so "a b,c" gives three entries.
            // Two commas in a row produce an empty entry here, because the loop then takes no
            // character.
            while (pos < end && text[pos].unicode() > 0x20 && text[pos] != kDelimiter)
                ++pos;
            items_.append(text.mid(first, pos - first));
        }
        skipBlanks();
        if (pos < end && text[pos] == kDelimiter) {
            // A comma as the very last character adds an empty entry: "a," gives "a" and an empty
            // text. The main loop would end without adding it.
            if (pos + 1 == end)
                items_.append(QString());
            ++pos;
            skipBlanks();
        }
    }
}

} // namespace rtl
