/*
 * Scans a client's command text once from left to right and either raises an error or yields the
 * rewritten SQL with its parameter names. Parse makes one Scanner for the call; Run looks at the
 * character at pos_ and hands over to a helper, which appends to out_ and moves pos_ past what it
 * took. The first word must be SELECT or WITH, and depth_ tells later words inside parentheses
 * from those at the top level. After a semicolon, ended_ lets only blanks and comments through.
 */
#include "suite/appserver/ClientStatement.h"

#include "platform/rtl/Exceptions.h"

namespace appserver {

namespace {

[[noreturn]] void Refuse(const char* message) { throw rtl::EDatabaseError(QString::fromUtf8(message)); }
[[noreturn]] void RefuseWrite() { Refuse("Sólo se permiten consultas de lectura"); }

bool IsWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Words that make a statement write (or lock) when they stand outside parentheses.
bool WritesAtTopLevel(const QString& word)
{
    // INTO is here because a statement that begins with SELECT can still write through it.
    static const QStringList words{QStringLiteral("INSERT"),  QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                   QStringLiteral("REPLACE"), QStringLiteral("MERGE"),  QStringLiteral("INTO"),
                                   QStringLiteral("UPSERT")};
    return words.contains(word, Qt::CaseInsensitive);
}

struct Scanned {
    QString sql;
    QStringList names;
};

// Walks the text token by token. Literals, quoted names and comments pass through
// untouched; nothing inside them counts as a keyword, a placeholder or a separator.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    Scanned Run();

private:
    // Past the end this gives a null character, which equals none of the marks tested, so looking
    // ahead from the last character needs no check of its own.
    QChar At(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }
    void CopyUntil(qsizetype end)
    {
        out_ += QStringView(text_).mid(pos_, end - pos_);
        pos_ = end;
    }
    qsizetype EndOfQuoted(qsizetype start, QChar close) const;
    qsizetype EndOfComment() const;
    void Word();
    void Placeholder();
    void Other(QChar c);
    QChar NextSignificant(qsizetype from) const;

    const QString& text_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    bool sawWord_ = false;
    bool ended_ = false; // a ';' was seen: only blanks and comments may follow
    QString out_;
    QStringList names_;
};

// Gives the position just past the closing mark, or the end of the text when the mark is never
// closed. In 'it''s' starting at 0, the pair at 3 and 4 is skipped and the mark at 6 gives 7.
qsizetype Scanner::EndOfQuoted(qsizetype start, QChar close) const
{
    qsizetype i = start + 1;
    while (i < text_.size()) {
        if (text_[i] == close) {
            if (close != QLatin1Char(']') && At(i + 1) == close) { // a doubled mark stands for one
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text_.size();
}

qsizetype Scanner::EndOfComment() const
{
    if (text_[pos_ + 1] == QLatin1Char('-')) {
        const qsizetype eol = text_.indexOf(QLatin1Char('\n'), pos_);
        return eol < 0 ? text_.size() : eol + 1;
    }
    // The search starts after the opening pair, so its star cannot also serve as the start of the
    // closing pair.
    const qsizetype close = text_.indexOf(QLatin1String("*/"), pos_ + 2);
    return close < 0 ? text_.size() : close + 2;
}

QChar Scanner::NextSignificant(qsizetype from) const
{
    while (from < text_.size() && text_[from].isSpace())
        ++from;
    return At(from);
}

void Scanner::Word()
{
    qsizetype end = pos_ + 1;
    while (end < text_.size() && IsWordChar(text_[end]))
        ++end;
    const QString word = text_.mid(pos_, end - pos_);
    if (!sawWord_) {
        sawWord_ = true;
        // WITH a AS (SELECT 1) DELETE FROM t passes here and is refused at DELETE, where depth_ is
        // back to 0.
        if (word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0
            && word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) != 0)
            RefuseWrite();
    } else if (depth_ == 0 && WritesAtTopLevel(word)) {
        // REPLACE( is the text function, not the statement.
        if (word.compare(QLatin1String("REPLACE"), Qt::CaseInsensitive) != 0 || NextSignificant(end) != QLatin1Char('('))
            RefuseWrite();
    }
    CopyUntil(end);
}

void Scanner::Placeholder()
{
    // Other has already checked the character after the colon, so the name has at least one. From
    // a = :ID the list gets ID and the output gets a = ?.
    qsizetype end = pos_ + 2;
    while (end < text_.size() && IsWordChar(text_[end]))
        ++end;
    names_ << text_.mid(pos_ + 1, end - pos_ - 1);
    out_ += QLatin1Char('?');
    pos_ = end;
}

// Both colons of :: are taken together; otherwise the second, followed by a letter as in x::text,
// would be read as a placeholder. A bare ? is refused because it would add a marker with no name,
// and markers and names must match one to one.
void Scanner::Other(QChar c)
{
    const QChar next = At(pos_ + 1);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
        CopyUntil(EndOfQuoted(pos_, c));
    else if (c == QLatin1Char('['))
        CopyUntil(EndOfQuoted(pos_, QLatin1Char(']')));
    else if (c == QLatin1Char(':') && next == QLatin1Char(':'))
        CopyUntil(pos_ + 2);
    else if (c == QLatin1Char(':') && IsWordStart(next))
        Placeholder();
    else if (c == QLatin1Char('?'))
        Refuse("Los parámetros de la consulta se escriben :NOMBRE");
    else {
        depth_ += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        CopyUntil(pos_ + 1);
    }
}

Scanned Scanner::Run()
{
    while (pos_ < text_.size()) {
        const QChar c = text_[pos_];
        const QChar next = At(pos_ + 1);
        if (c.isSpace()) {
            CopyUntil(pos_ + 1);
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-'))
                   || (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            CopyUntil(EndOfComment());
        } else if (ended_) {
            // This test stands after blanks and comments but before the other cases, so even a
            // second semicolon is refused.
            Refuse("Sólo se permite una sentencia por consulta");
        } else if (c == QLatin1Char(';')) {
            // The semicolon is passed over without being copied: SELECT 1; comes out as SELECT 1.
            ended_ = true;
            ++pos_;
        } else if (IsWordStart(c)) {
            Word();
        } else if (!sawWord_) {
            RefuseWrite(); // a statement that reads begins with its keyword
        } else {
            Other(c);
        }
    }
    if (!sawWord_)
        Refuse("La consulta está vacía");
    return {out_.trimmed(), names_};
}

} // namespace

ClientStatement ClientStatement::Parse(const QString& text)
{
    Scanned parts = Scanner(text).Run();
    ClientStatement s;
    s.sql_ = std::move(parts.sql);
    s.placeholders_ = std::move(parts.names);
    return s;
}

} // namespace appserver
