/*
 * Keeps the pages of a report as compact byte blocks and rebuilds a page whenever one is asked
 * for. Encoded puts looks, names, pictures and sheets into tables shared by the whole report and
 * writes their indexes into the block; Decoded reads the same fields back in the same order. A
 * block therefore means something only beside the tables of the report that made it. Tables grow
 * at the end and their entries stay in place while blocks exist; Clear drops blocks and tables
 * together.
 */
#include "platform/report/PreparedReport.h"

#include <QColorSpace>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <tuple>

namespace report {

// ---- a page

QStringList TPreparedPage::Texts() const
{
    QStringList texts;
    // Empty texts are listed too, so the result has one entry for each Text item.
    for (const TDrawItem& item : items)
        if (item.kind == TDrawKind::Text)
            texts << item.text;
    return texts;
}

const TDrawItem* TPreparedPage::Find(const QString& name) const
{
    // The pointer leads into items, so it holds only while this page lives and its items are not
    // added to or removed.
    for (const TDrawItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

std::vector<const TDrawItem*> TPreparedPage::FindAll(const QString& name) const
{
    std::vector<const TDrawItem*> found;
    for (const TDrawItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            found.push_back(&item);
    return found;
}

// ---- what pages share

namespace {

// Unlike ==, this makes a NaN equal to itself, and it tells 0.0 from -0.0.
bool SameBits(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }

// All of a look but its numbers.
auto Tied(const TItemStyle& s)
{
    const TFontSpec& f = s.font;
    // Holds references, so the tuple must not outlive the style. Font size and frame width are
    // left out because operator== compares them by bits; a new field of the look has to join one
    // of the two, or different looks would be merged.
    return std::tie(s.kind, f.family, f.bold, f.italic, f.underline, f.color, s.hAlign, s.vAlign, s.wordWrap, s.frame,
                    s.frameColor, s.fill, s.center, s.stretch);
}

std::array<quint64, 6> BitsOf(const TPageSheet& s)
{
    // The orientation is not a number and is compared and hashed apart.
    return {std::bit_cast<quint64>(s.width),       std::bit_cast<quint64>(s.height),
            std::bit_cast<quint64>(s.leftMargin),  std::bit_cast<quint64>(s.topMargin),
            std::bit_cast<quint64>(s.rightMargin), std::bit_cast<quint64>(s.bottomMargin)};
}

} // namespace

bool TItemStyle::operator==(const TItemStyle& other) const
{
    return SameBits(font.size, other.font.size) && SameBits(frameWidth, other.frameWidth) && Tied(*this) == Tied(other);
}

size_t qHash(const TItemStyle& style, size_t seed)
{
    // Equal colours have equal values; the hash needs no more than that.
    const TFontSpec& f = style.font;
    // Looks that differ may share a hash, for instance when their colours differ by less than
    // eight bits show; operator== then separates them.
    return qHashMulti(seed, static_cast<int>(style.kind), f.family, f.size, f.bold, f.italic, f.underline,
                      f.color.rgba64().toArgb32(), static_cast<int>(style.hAlign), static_cast<int>(style.vAlign),
                      style.wordWrap, style.frame.ToBits(), style.frameWidth, style.frameColor.rgba64().toArgb32(),
                      style.fill.rgba64().toArgb32(), style.center, style.stretch);
}

bool TPageSheet::operator==(const TPageSheet& other) const
{
    return landscape == other.landscape && BitsOf(*this) == BitsOf(other);
}

size_t qHash(const TPageSheet& sheet, size_t seed)
{
    const std::array<quint64, 6> bits = BitsOf(sheet);
    // The orientation enters through the seed, so the same paper turned the other way usually
    // hashes differently.
    return qHashRange(bits.begin(), bits.end(), ::qHash(sheet.landscape, seed));
}

// ---- the byte block of a page
//
// paper, count of numbers, the numbers (8 bytes each), count of items, then per item:
// style, x, y, width, height (indexes of numbers), name, band, picture (pictures only:
// 0 none, else index + 1), text (its length times two, plus one when it is held in
// UTF-16, then its Latin-1 bytes or UTF-16 units). Counts and indexes are varints.

namespace {

// Builds one block; each call here has its counterpart in BlockReader, and a change to one needs
// the same change in the other.
class BlockWriter {
public:
    void Varint(quint32 value)
    {
        // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC
        // 02, and a value below 128 takes one byte.
        while (value >= 0x80) {
            bytes_.push_back(static_cast<char>(value | 0x80));
            value >>= 7;
        }
        bytes_.push_back(static_cast<char>(value));
    }

    // Copies bytes in the machine's own order, so a block suits memory and not exchange between
    // machines.
    void Raw(const void* data, std::size_t size)
    {
        const char* from = static_cast<const char*>(data);
        bytes_.insert(bytes_.end(), from, from + size);
    }

    void Text(const QString& text)
    {
        const auto size = static_cast<quint32>(text.size());
        const bool wide = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        // The lowest bit tells the reader the width of the units: "abc" gives 6 and three bytes,
        // "€5" gives 5 and four bytes.
        Varint(size << 1 | (wide ? 1 : 0));
        if (wide) {
            Raw(text.utf16(), size * sizeof(char16_t));
            return;
        }
        const std::size_t at = bytes_.size();
        bytes_.resize(at + size);
        for (quint32 i = 0; i < size; ++i)
            bytes_[at + i] = static_cast<char>(text[i].unicode());
    }

    // An exact-size copy, so the spare room of the growing buffer is not kept with the page.
    QByteArray Block() const { return QByteArray(bytes_.data(), static_cast<qsizetype>(bytes_.size())); }

private:
    std::vector<char> bytes_;
};

// Walks a block without owning it: the block must outlive the reader, and the calls must follow
// the order of writing, as nothing in the bytes marks which field comes next.
class BlockReader {
public:
    explicit BlockReader(const QByteArray& block) : at_(block.constData()) {}

    quint32 Varint()
    {
        quint32 value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at_++);
            // AC 02 reads back as 0x2C plus 2 shifted by 7, that is 44 + 256 = 300.
            value |= static_cast<quint32>(byte & 0x7F) << shift;
            if (byte < 0x80)
                return value;
        }
    }

    // Returns a place inside the block, not a copy.
    const char* Take(std::size_t size)
    {
        const char* from = at_;
        at_ += size;
        return from;
    }

    QString Text()
    {
        const quint32 header = Varint();
        const auto size = static_cast<qsizetype>(header >> 1);
        if (header & 1) {
            QString text(size, Qt::Uninitialized);
            // Copied bytewise because the units may start at an odd address.
            std::memcpy(text.data(), Take(static_cast<std::size_t>(size) * sizeof(char16_t)),
                        static_cast<std::size_t>(size) * sizeof(char16_t));
            return text;
        }
        return QString::fromLatin1(Take(static_cast<std::size_t>(size)), size);
    }

private:
    const char* at_;
};

// The numbers of a page's rectangles, each distinct one once: items of a band share
// their tops and heights, items of a column their lefts and widths.
class PageNumbers {
public:
    explicit PageNumbers(std::size_t items) { index_.reserve(static_cast<qsizetype>(items)); }

    quint32 IndexOf(double value)
    {
        // Looked up by bits so that a NaN is found again instead of being added each time.
        const auto bits = std::bit_cast<quint64>(value);
        auto at = index_.constFind(bits);
        if (at == index_.cend()) {
            at = index_.insert(bits, static_cast<quint32>(values_.size()));
            values_.push_back(value);
        }
        return *at;
    }

    const std::vector<double>& Values() const { return values_; }

private:
    QHash<quint64, quint32> index_;
    std::vector<double> values_;
};

// Pictures that draw alike: the same pixels in the same format and resolution.
bool SamePicture(const QImage& a, const QImage& b)
{
    // Resolution counts because one picture will stand for both. The pixels are compared last,
    // being the costly part.
    return a.format() == b.format() && a.dotsPerMeterX() == b.dotsPerMeterX() && a.dotsPerMeterY() == b.dotsPerMeterY()
           && a.colorSpace() == b.colorSpace() && a == b;
}

// Gives the index of a value in its table, adding it at the end when new. Table and index must be
// used as a pair, since the index holds positions in that table.
template <typename T, typename Key>
quint32 Interned(std::vector<T>& table, QHash<Key, quint32>& index, const Key& key, const T& value)
{
    auto at = index.constFind(key);
    if (at == index.cend()) {
        at = index.insert(key, static_cast<quint32>(table.size()));
        table.push_back(value);
    }
    return *at;
}

} // namespace

QByteArray TPreparedReport::Encoded(const TPreparedPage& page)
{
    PageNumbers numbers(page.items.size() * 2);
    std::vector<quint32> rects;
    rects.reserve(page.items.size() * 4);
    // A first pass over the items, because the block holds the numbers before the items that refer
    // to them. Boxes (10, 20, 50, 5) and (60, 20, 50, 5) give the numbers 10, 20, 50, 5, 60 and
    // the indexes 0 1 2 3 and 4 1 2 3.
    for (const TDrawItem& item : page.items)
        for (double value : {item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height()})
            rects.push_back(numbers.IndexOf(value));

    BlockWriter out;
    // Seen as its base, so that only the sheet is looked up and stored, not the items.
    const TPageSheet& paper = page;
    out.Varint(Interned(sheets_, sheetIndex_, paper, paper));
    out.Varint(static_cast<quint32>(numbers.Values().size()));
    out.Raw(numbers.Values().data(), numbers.Values().size() * sizeof(double));
    out.Varint(static_cast<quint32>(page.items.size()));
    auto rect = rects.cbegin();
    for (const TDrawItem& item : page.items) {
        const TItemStyle& style = item;
        out.Varint(Interned(styles_, styleIndex_, style, style));
        for (int i = 0; i < 4; ++i)
            out.Varint(*rect++);
        out.Varint(Interned(names_, nameIndex_, item.name, item.name));
        out.Varint(Interned(names_, nameIndex_, item.band, item.band));
        // The reader knows from the style, written earlier, whether this field is there. The first
        // picture in the table is written as 1, as 0 means none.
        if (item.kind == TDrawKind::Image)
            out.Varint(item.image.isNull() ? 0 : ImageIndexOf(item.image) + 1);
        out.Text(item.text);
    }
    return out.Block();
}

quint32 TPreparedReport::ImageIndexOf(const QImage& image)
{
    // Copies that share their pixels share a cache key, which spares hashing the pixels again.
    if (const auto known = imageIndex_.constFind(image.cacheKey()); known != imageIndex_.cend())
        return *known;
    // The same picture decoded once more (pages read back from a file hold one copy
    // each) is kept, and so drawn and written, once.
    const size_t content = qHash(QByteArrayView(image.constBits(), image.sizeInBytes()));
    // Stands for "not found" until the loop sets it to an existing entry.
    quint32 index = static_cast<quint32>(images_.size());
    // Different pictures can have the same hash, so each candidate is compared in full.
    for (auto [at, end] = imageContent_.equal_range(content); at != end; ++at)
        if (SamePicture(images_[*at], image)) {
            index = *at;
            break;
        }
    if (index == images_.size()) {
        images_.push_back(image);
        imageContent_.insert(content, index);
    }
    // Recorded for a duplicate as well, so its next use takes the short way.
    imageIndex_.insert(image.cacheKey(), index);
    return index;
}

TPreparedPage TPreparedReport::Decoded(const QByteArray& block) const
{
    BlockReader in(block);
    TPreparedPage page;
    static_cast<TPageSheet&>(page) = sheets_[in.Varint()];
    const quint32 count = in.Varint();
    std::vector<double> numbers(count);
    // Copied because the numbers may lie at an address unfit for doubles.
    if (count > 0)
        std::memcpy(numbers.data(), in.Take(count * sizeof(double)), count * sizeof(double));
    page.items.resize(in.Varint());
    for (TDrawItem& item : page.items) {
        // Sets the item's kind, on which reading the picture field below depends.
        static_cast<TItemStyle&>(item) = styles_[in.Varint()];
        // Read in separate statements because the order in which call arguments are evaluated is
        // not fixed; inside the QRectF call the indexes could be swapped.
        const double x = numbers[in.Varint()];
        const double y = numbers[in.Varint()];
        const double width = numbers[in.Varint()];
        const double height = numbers[in.Varint()];
        item.rect = QRectF(x, y, width, height);
        item.name = names_[in.Varint()];
        item.band = names_[in.Varint()];
        if (item.kind == TDrawKind::Image)
            if (const quint32 image = in.Varint())
                item.image = images_[image - 1];
        item.text = in.Text();
    }
    return page;
}

// ---- the report

QStringList TPreparedReport::AllTexts() const
{
    QStringList texts;
    for (const TPreparedPage& page : Pages())
        texts << page.Texts();
    return texts;
}

void TPreparedReport::Clear()
{
    // Starting from a new report empties the tables along with the blocks; only title and date are
    // carried over.
    TPreparedReport empty;
    empty.Title = Title;
    empty.PreparedAt = PreparedAt;
    *this = std::move(empty);
}

void TPreparedReport::AddPage(const TPreparedPage& page) { pages_.push_back(Encoded(page)); }

void TPreparedReport::SetPage(int index, const TPreparedPage& page)
{
    // An index out of range, negative ones included, throws. Table entries that only the replaced
    // page used remain.
    pages_.at(static_cast<std::size_t>(index)) = Encoded(page);
}

void TPreparedReport::Append(TPreparedReport&& other)
{
    // With no blocks here, nothing refers to this report's tables, so the other's blocks and
    // tables can be taken whole. Title and date stay this report's own.
    if (pages_.empty()) {
        TPreparedReport taken = std::move(other);
        taken.Title = Title;
        taken.PreparedAt = PreparedAt;
        *this = std::move(taken);
        other.Clear();
        return;
    }
    // The other's blocks hold indexes into its own tables, so each page is decoded there and
    // encoded anew here.
    for (const TPreparedPage& page : other.Pages())
        AddPage(page);
    other.Clear();
}

} // namespace report
