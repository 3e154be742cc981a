#pragma once
// A prepared report: its pages as device-independent lists of drawn items, in
// millimetres from the page's top-left corner. Every output (preview, printer, PDF,
// the export filters) draws or writes these lists, and tests read them.

#include "platform/rtl/Set.h"

#include <QColor>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Center, Bottom };

// Sides of a frame, one bit each.
enum class TFrameSide { frLeft, frTop, frRight, frBottom };
using enum TFrameSide;
RTL_SET_OPERATORS(TFrameSide)
using TFrameSides = rtl::TSet<TFrameSide>;
inline constexpr TFrameSides frAll = frLeft | frTop | frRight | frBottom;

struct TFontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const TFontSpec&) const = default;
};

enum class TDrawKind { Text, Line, Rect, Ellipse, Image };

// The look an item shares with others: all of it but where it is, what it prints, its
// picture and the names it came from. Prepared reports keep each look once.
struct TItemStyle {
    TDrawKind kind = TDrawKind::Text;
    TFontSpec font;
    THAlign hAlign = THAlign::Left;
    TVAlign vAlign = TVAlign::Top;
    bool wordWrap = true;
    TFrameSides frame = {};
    double frameWidth = 0.2; // mm; also the pen of lines and shapes
    QColor frameColor = Qt::black;
    QColor fill;          // invalid: transparent
    bool center = true;   // Image: centred in its box (else at the top-left)
    bool stretch = false; // Image: scaled to the box keeping its proportions

    // Numbers compare bit for bit, so that a look holding one that is not a number
    // still equals itself and is kept once.
    bool operator==(const TItemStyle& other) const;
};
size_t qHash(const TItemStyle& style, size_t seed = 0);

struct TDrawItem : TItemStyle {
    QRectF rect;  // mm; a line runs from rect.topLeft() to rect.bottomRight()
    QString text; // Text: what prints
    QImage image; // Image
    QString name; // the element or control that produced the item
    QString band; // the band it printed in

    // The look's comparison would ignore the rest of the item.
    bool operator==(const TDrawItem&) const = delete;
};

// The paper of a page and the margins it was laid out with, so a new page set-up can
// move its items. Prepared reports keep each sheet once.
struct TPageSheet {
    double width = 215.9;  // mm
    double height = 279.4; // mm
    bool landscape = false;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;

    // Bit for bit, as a look compares.
    bool operator==(const TPageSheet& other) const;
};
size_t qHash(const TPageSheet& sheet, size_t seed = 0);

struct TPreparedPage : TPageSheet {
    std::vector<TDrawItem> items;

    // The sheet's comparison would ignore the items.
    bool operator==(const TPreparedPage&) const = delete;

    // The texts of the page in the order they were drawn.
    QStringList Texts() const;
    // The first item produced by the named element or control; nullptr when none.
    const TDrawItem* Find(const QString& name) const;
    // Every item produced by the named element or control, in drawing order.
    std::vector<const TDrawItem*> FindAll(const QString& name) const;
};

class TPreparedReport;

// The pages of a report in order, each one a decoded copy while the loop holds it:
// `for (const TPreparedPage& page : report.Pages())`.
class TPageRange {
public:
    class Iterator {
    public:
        Iterator(const TPreparedReport* report, int index) : report_(report), index_(index) {}
        TPreparedPage operator*() const;
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const TPreparedReport* report_;
        int index_;
    };

    explicit TPageRange(const TPreparedReport& report) : report_(&report) {}
    Iterator begin() const { return {report_, 0}; }
    Iterator end() const;

private:
    const TPreparedReport* report_;
};

// The pages are kept compact, not as item lists: a page is handed out as a copy, so
// whoever reads it holds that copy (and the page index), never pointers into a
// temporary. Outputs walk the pages one at a time and hold one page at a time.
class TPreparedReport {
public:
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TPreparedPage Page(int index) const { return Decoded(pages_.at(static_cast<std::size_t>(index))); }
    TPageRange Pages() const { return TPageRange(*this); }
    bool IsEmpty() const { return pages_.empty(); }

    // Every text of every page, pages in order.
    QStringList AllTexts() const;

    void Clear();
    void AddPage(const TPreparedPage& page);
    // Replaces a page already added.
    void SetPage(int index, const TPreparedPage& page);
    // Takes the other report's pages after these.
    void Append(TPreparedReport&& other);

    // The title the outputs give the document (the print job's name, the PDF title).
    QString Title;
    QDateTime PreparedAt;

private:
    QByteArray Encoded(const TPreparedPage& page);
    TPreparedPage Decoded(const QByteArray& block) const;
    quint32 ImageIndexOf(const QImage& image);

    // Each page as a byte block: its numbers once each, the rest indexes into the tables.
    std::vector<QByteArray> pages_;
    // What the pages share, each entry once: the look of items, the names of elements
    // and bands, the pictures and the sheets.
    std::vector<TItemStyle> styles_;
    QHash<TItemStyle, quint32> styleIndex_;
    std::vector<QString> names_;
    QHash<QString, quint32> nameIndex_;
    std::vector<QImage> images_;
    QHash<qint64, quint32> imageIndex_;        // by cache key
    QMultiHash<size_t, quint32> imageContent_; // by a hash of the pixels
    std::vector<TPageSheet> sheets_;
    QHash<TPageSheet, quint32> sheetIndex_;
};

inline TPreparedPage TPageRange::Iterator::operator*() const { return report_->Page(index_); }
inline TPageRange::Iterator TPageRange::end() const { return {report_, report_->PageCount()}; }

} // namespace report
