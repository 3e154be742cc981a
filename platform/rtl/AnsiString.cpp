#include "platform/rtl/AnsiString.h"

#include "platform/rtl/Exceptions.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <optional>

namespace rtl {

namespace {

constexpr char kDefaultCodePage[] = "WINDOWS-1252";
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr char kUtf16[] = "UTF-16LE";
#else
constexpr char kUtf16[] = "UTF-16BE";
#endif

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; at a unit that has no counterpart `substitute` is
    // written and the input moves on by `unitSize(position)` bytes.
    template <class UnitSize>
    QByteArray run(const char* input, std::size_t size, const QByteArray& substitute, UnitSize unitSize)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QByteArray out;
        out.reserve(static_cast<qsizetype>(size * 2 + 8));
        char buffer[1024];
        char* in = const_cast<char*>(input);
        std::size_t inLeft = size;
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (r != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            // EILSEQ or an incomplete sequence at the end: one substitute per unit.
            out.append(substitute);
            const std::size_t skip = std::min(inLeft, unitSize(in, inLeft));
            in += skip;
            inLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<qsizetype>(dst - buffer));
        return out;
    }

    // The output of one unit converted on its own: none when it fails, or when the
    // descriptor holds it back or leaves a shift state (it might combine with what
    // follows).
    std::optional<QByteArray> alone(const char* input, std::size_t size)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* in = const_cast<char*>(input);
        char* dst = buffer;
        std::size_t inLeft = size;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(cd_, &in, &inLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || inLeft > 0)
            return std::nullopt;
        const QByteArray out(buffer, static_cast<qsizetype>(dst - buffer));
        char* end = dst;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        if (out.isEmpty() || dst != end)
            return std::nullopt;
        return out;
    }

private:
    iconv_t cd_;
};

[[noreturn]] void unknownCodePage(const QByteArray& name)
{
    throw EConvertError(QStringLiteral("Página de códigos desconocida: %1").arg(QString::fromLatin1(name)));
}

// A UTF-16 unit that fails is a lone surrogate or a character the code page lacks;
// a valid surrogate pair counts as one character.
std::size_t utf16CharSize(const char* at, std::size_t left)
{
    if (left >= 4) {
        char16_t first;
        char16_t second;
        std::memcpy(&first, at, 2);
        std::memcpy(&second, at + 2, 2);
        if (QChar::isHighSurrogate(first) && QChar::isLowSurrogate(second))
            return 4;
    }
    return 2;
}

// The code page byte by byte, as far as it is one: the bytes that stand for one
// character on their own and the characters that are one such byte. A text made of
// these alone converts by the table, the same as iconv converts it; any other text
// goes through iconv.
class ByteTable {
public:
    ByteTable(Converter& toAnsi, Converter& fromAnsi)
    {
        low_.fill(-1);
        for (int b = 0; b < 256; ++b)
            LearnByte(static_cast<unsigned char>(b), fromAnsi);
        for (int b = 0; b < 256; ++b)
            if (decodes_[static_cast<std::size_t>(b)])
                LearnUnit(units_[static_cast<std::size_t>(b)], toAnsi);
    }

    bool Decode(const QByteArray& bytes, QString& text) const
    {
        QString out(bytes.size(), Qt::Uninitialized);
        QChar* dst = out.data();
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (!decodes_[b])
                return false;
            *dst++ = QChar(units_[b]);
        }
        text = std::move(out);
        return true;
    }

    bool Encode(const QString& text, QByteArray& bytes) const
    {
        QByteArray out(text.size(), Qt::Uninitialized);
        char* dst = out.data();
        for (const QChar c : text) {
            const int b = ByteOf(c.unicode());
            if (b < 0)
                return false;
            *dst++ = static_cast<char>(b);
        }
        bytes = std::move(out);
        return true;
    }

    // Every character of the text converts to a byte that reads back as itself.
    bool Holds(const QString& text) const
    {
        return std::all_of(text.begin(), text.end(), [this](QChar c) { return ByteOf(c.unicode()) >= 0; });
    }

private:
    int ByteOf(char16_t unit) const
    {
        if (unit < 256)
            return low_[unit];
        return high_.value(unit, -1);
    }

    void LearnByte(unsigned char b, Converter& fromAnsi)
    {
        const char byte = static_cast<char>(b);
        const std::optional<QByteArray> out = fromAnsi.alone(&byte, 1);
        if (!out || out->size() != 2)
            return;
        char16_t unit;
        std::memcpy(&unit, out->constData(), 2);
        if (QChar::isSurrogate(unit))
            return;
        units_[b] = unit;
        decodes_[b] = true;
    }

    void LearnUnit(char16_t unit, Converter& toAnsi)
    {
        const std::optional<QByteArray> out = toAnsi.alone(reinterpret_cast<const char*>(&unit), 2);
        if (!out || out->size() != 1)
            return;
        const auto b = static_cast<unsigned char>(out->at(0));
        if (!decodes_[b] || units_[b] != unit)
            return;
        if (unit < 256)
            low_[unit] = b;
        else
            high_.insert(unit, b);
    }

    std::array<char16_t, 256> units_{};
    std::bitset<256> decodes_;
    std::array<std::int16_t, 256> low_{};
    QHash<char16_t, int> high_;
};

// Both directions of the process's code page, opened once when it is chosen; the
// descriptors carry shift state, so a conversion holds the lock while it runs.
struct CodePage {
    explicit CodePage(const QByteArray& pageName)
        : name(pageName), toAnsi(pageName.constData(), kUtf16), fromAnsi(kUtf16, pageName.constData())
    {
        if (!toAnsi.ok() || !fromAnsi.ok())
            unknownCodePage(pageName);
        table.emplace(toAnsi, fromAnsi);
    }
    QByteArray name;
    Converter toAnsi;
    Converter fromAnsi;
    std::optional<ByteTable> table;
};

std::mutex gCodePageLock;

std::unique_ptr<CodePage>& codePage()
{
    static std::unique_ptr<CodePage> page = std::make_unique<CodePage>(QByteArray(kDefaultCodePage));
    return page;
}

} // namespace

void SetAnsiCodePage(const QByteArray& name)
{
    auto page = std::make_unique<CodePage>(name);
    std::lock_guard lock(gCodePageLock);
    codePage().swap(page);
}

QByteArray AnsiCodePage()
{
    std::lock_guard lock(gCodePageLock);
    return codePage()->name;
}

AnsiString AnsiString::FromUnicode(const QString& text)
{
    std::lock_guard lock(gCodePageLock);
    CodePage& page = *codePage();
    QByteArray bytes;
    if (page.table->Encode(text, bytes))
        return AnsiString(std::move(bytes));
    return AnsiString(page.toAnsi.run(reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * 2,
                                      QByteArrayLiteral("?"), utf16CharSize));
}

QString AnsiString::ToUnicode() const
{
    static const char16_t question = u'?';
    static const QByteArray substitute(reinterpret_cast<const char*>(&question), 2);
    std::lock_guard lock(gCodePageLock);
    CodePage& page = *codePage();
    QString text;
    if (page.table->Decode(bytes_, text))
        return text;
    const QByteArray units = page.fromAnsi.run(bytes_.constData(), static_cast<std::size_t>(bytes_.size()), substitute,
                                               [](const char*, std::size_t) -> std::size_t { return 1; });
    return QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
}

QString InCodePage(const QString& text)
{
    {
        std::lock_guard lock(gCodePageLock);
        // A null text converts to an empty one, as the code page would give it.
        if (!text.isNull() && codePage()->table->Holds(text))
            return text;
    }
    return AnsiString::FromUnicode(text).ToUnicode();
}

namespace {

// Where the character that starts at `i` ends.
qsizetype NextCharacter(const QString& text, qsizetype i)
{
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return i + (pair ? 2 : 1);
}

} // namespace

int CharacterCount(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); i = NextCharacter(text, i))
        ++count;
    return count;
}

QString LeftCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    for (int n = 0; n < count && end < text.size(); ++n)
        end = NextCharacter(text, end);
    return text.left(end);
}

} // namespace rtl
