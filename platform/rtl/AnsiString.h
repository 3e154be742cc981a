#pragma once
// 8-bit text in the process's ANSI code page. The bytes are what a caller of the 8-bit
// interfaces sees; the conversions to and from UTF-16 go through the code page that
// the process has set (Windows-1252 unless told otherwise).

#include <QByteArray>
#include <QString>

namespace rtl {

class AnsiString {
public:
    AnsiString() = default;
    // Takes the bytes as they are, without any conversion.
    explicit AnsiString(QByteArray bytes) : bytes_(std::move(bytes)) {}
    explicit AnsiString(const char* bytes) : bytes_(bytes) {}

    // The text in the process code page; a character the code page lacks becomes "?".
    static AnsiString FromUnicode(const QString& text);
    QString ToUnicode() const;

    const QByteArray& Bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.constData(); }
    int Length() const { return static_cast<int>(bytes_.size()); }
    bool IsEmpty() const { return bytes_.isEmpty(); }

    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.bytes_ == b.bytes_; }

private:
    QByteArray bytes_;
};

// The text as the code page holds it: every character it lacks becomes "?".
QString InCodePage(const QString& text);
// Characters as the code page counts them: a surrogate pair is one character, so a
// count never splits one.
int CharacterCount(const QString& text);
QString LeftCharacters(const QString& text, int count);

// The process's ANSI code page by its iconv name. Setting a name that iconv does not
// know raises EConvertError and keeps the one in force.
void SetAnsiCodePage(const QByteArray& name);
QByteArray AnsiCodePage();

} // namespace rtl
