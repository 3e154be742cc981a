/*
 * Checks that a TPreparedReport gives back the pages it was handed without the slightest change,
 * whether they came by adding, replacing, appending or copying. The comparison goes down from page
 * to item to single number, and the tests share one sample page which they alter for their own
 * case. Beyond equal content, the cache key of a QImage shows whether two pages hold the same
 * stored picture or separate ones.
 */
#include "platform/report/PreparedReport.h"

#include <QImage>
#include <bit>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

using report::TDrawItem;
using report::TDrawKind;
using report::TPreparedPage;
using report::TPreparedReport;

// Bit for bit: a page kept compact gives back exactly the numbers it was given.
void ExpectSameNumber(double a, double b)
{
    // Plain == would not do: it calls 0.0 and -0.0 equal, though they differ in the sign bit, and
    // it calls a NaN different from itself.
    EXPECT_EQ(std::bit_cast<quint64>(a), std::bit_cast<quint64>(b)) << a << " " << b;
}

void ExpectSameItem(const TDrawItem& a, const TDrawItem& b)
{
    EXPECT_EQ(a.kind, b.kind);
    // The rectangle is taken apart because QRectF's own == is approximate and would let small
    // differences through.
    for (auto [x, y] : {std::pair{a.rect.x(), b.rect.x()}, std::pair{a.rect.y(), b.rect.y()},
                        std::pair{a.rect.width(), b.rect.width()}, std::pair{a.rect.height(), b.rect.height()},
                        std::pair{a.frameWidth, b.frameWidth}, std::pair{a.font.size, b.font.size}})
        ExpectSameNumber(x, y);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.text.size(), b.text.size());
    // The comparison works on copies whose size is set to zero, so that a NaN size, which fails a
    // plain ==, cannot make two equal fonts differ.
    report::TFontSpec fontA = a.font, fontB = b.font;
    fontA.size = fontB.size = 0; // the sizes compare bit for bit above
    EXPECT_EQ(fontA, fontB);
    EXPECT_EQ(a.hAlign, b.hAlign);
    EXPECT_EQ(a.vAlign, b.vAlign);
    EXPECT_EQ(a.wordWrap, b.wordWrap);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.frameColor, b.frameColor);
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_EQ(a.fill.isValid(), b.fill.isValid());
    EXPECT_TRUE(a.image == b.image);
    EXPECT_EQ(a.image.isNull(), b.image.isNull());
    EXPECT_EQ(a.center, b.center);
    EXPECT_EQ(a.stretch, b.stretch);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.band, b.band);
}

void ExpectSamePage(const TPreparedPage& a, const TPreparedPage& b)
{
    for (auto [x, y] : {std::pair{a.width, b.width}, std::pair{a.height, b.height}, std::pair{a.leftMargin, b.leftMargin},
                        std::pair{a.topMargin, b.topMargin}, std::pair{a.rightMargin, b.rightMargin},
                        std::pair{a.bottomMargin, b.bottomMargin}})
        ExpectSameNumber(x, y);
    EXPECT_EQ(a.landscape, b.landscape);
    // ASSERT leaves this helper at once when the counts differ, so the loop below cannot index
    // past the shorter list. The calling test still goes on.
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameItem(a.items[i], b.items[i]);
    }
}

// Sets what the sample items need and leaves the rest at the defaults of TDrawItem, so a case
// changes just the fields it is about.
TDrawItem Item(TDrawKind kind, const QRectF& rect, const QString& text, const QString& name)
{
    TDrawItem item;
    item.kind = kind;
    item.rect = rect;
    item.text = text;
    item.name = name;
    item.band = QStringLiteral("Detalle");
    return item;
}

// Every kind of item and of text the pages hold: Latin-1 and wider texts (a lone
// surrogate too), numbers that only bits tell apart, pictures and none, every look.
TPreparedPage VariedPage()
{
    TPreparedPage page;
    page.width = 297;
    page.height = 210;
    page.landscape = true;
    page.leftMargin = 12.7;
    // The sum is 0.30000000000000004 as a double, not 0.3, so a store that rounded its numbers
    // would be found out.
    page.bottomMargin = 0.1 + 0.2;
    TDrawItem plain = Item(TDrawKind::Text, QRectF(10, 20, 30, 5), QStringLiteral("Año: ñandú"), QStringLiteral("Codigo"));
    // The rectangle mixes a negative zero, a tiny width and a height that has no exact binary
    // form. The text goes beyond Latin-1, and its last character takes two UTF-16 units.
    TDrawItem wide =
        Item(TDrawKind::Text, QRectF(-0.0, 0.0, 1e-300, 25.4 / 96), QStringLiteral("€ 12 — 𝄞"), QStringLiteral("Nombre"));
    wide.font = {QStringLiteral("Courier New"), 7.5, true, true, true, QColor(10, 20, 30, 40)};
    wide.hAlign = report::THAlign::Right;
    wide.vAlign = report::TVAlign::Bottom;
    wide.wordWrap = false;
    wide.frame = report::frLeft | report::frBottom;
    wide.frameWidth = 0.35;
    wide.frameColor = Qt::red;
    wide.fill = QColor(0xF2, 0xC2, 0x00);
    // A high surrogate without its partner is not valid Unicode; a trip through UTF-8 would
    // replace it, so the text has to be kept unit by unit.
    TDrawItem lone = Item(TDrawKind::Text, QRectF(10, 20, 30, 5), QString(QChar(0xD800)) + QStringLiteral("x"), {});
    TDrawItem empty = Item(TDrawKind::Text, QRectF(10, 25, 30, 5), QString(), QStringLiteral("Codigo"));
    // Drawn from right to left: the two points give a width of -40 and a height of 0, and the
    // rectangle must come back without being normalised.
    TDrawItem line = Item(TDrawKind::Line, QRectF(QPointF(50, 5), QPointF(10, 5)), {}, QStringLiteral("Raya"));
    TDrawItem ellipse = Item(TDrawKind::Ellipse, QRectF(1, 2, 3, 4), {}, QStringLiteral("Circulo"));
    ellipse.fill = Qt::blue;
    QImage logo(4, 2, QImage::Format_ARGB32);
    logo.fill(Qt::green);
    TDrawItem picture = Item(TDrawKind::Image, QRectF(0, 0, 40, 25), {}, QStringLiteral("Logo"));
    picture.image = logo;
    picture.center = false;
    picture.stretch = true;
    TDrawItem none = Item(TDrawKind::Image, QRectF(0, 0, 40, 25), {}, QStringLiteral("Foto"));
    // The order counts: the tests below edit items 0 and 1 and expect the picture at index 6.
    page.items = {plain, wide, lone, empty, line, ellipse, picture, none};
    return page;
}

TEST(PreparedReport, APageComesBackAsItWasAdded)
{
    TPreparedReport report;
    const TPreparedPage page = VariedPage();
    report.AddPage(page);
    // A page with nothing set sits between two equal ones, so whatever the equal pages share must
    // not leak into it.
    report.AddPage(TPreparedPage());
    report.AddPage(page);
    ASSERT_EQ(report.PageCount(), 3);
    ExpectSamePage(report.Page(0), page);
    ExpectSamePage(report.Page(1), TPreparedPage());
    ExpectSamePage(report.Page(2), page);
    // Equal pixels would not be enough here: the same cache key means the report hands out the
    // stored image itself, not a copy made from it.
    EXPECT_EQ(report.Page(2).items[6].image.cacheKey(), page.items[6].image.cacheKey()) << "the very picture";
    int walked = 0;
    // Goes through Pages() and Page(index) side by side; the final count proves that the walk
    // neither stopped early nor ran over.
    for (const TPreparedPage& each : report.Pages())
        EXPECT_EQ(each.items.size(), report.Page(walked++).items.size());
    EXPECT_EQ(walked, 3);
}

TEST(PreparedReport, AReplacedPageAndAppendedPagesKeepWhatTheyHold)
{
    TPreparedReport report;
    report.Title = QStringLiteral("Grupos");
    report.AddPage(VariedPage());
    // A copy to edit: the report changes when SetPage puts it back.
    TPreparedPage edited = report.Page(0);
    // The first item held a Latin-1 text and now gets one that needs wider characters, so the
    // replacement also changes the kind of text stored.
    edited.items[0].text = QStringLiteral("Cambiado ✓");
    edited.items[1].font.size = 99;
    report.SetPage(0, edited);
    ExpectSamePage(report.Page(0), edited);

    // Pages of another report, whose looks and names came in another order.
    TPreparedReport other;
    TPreparedPage reversed = VariedPage();
    std::reverse(reversed.items.begin(), reversed.items.end());
    other.AddPage(reversed);
    // Copied before the Append below, so it has to stay at one page while the report grows to two.
    TPreparedReport copy = report;
    report.Append(std::move(other));
    ASSERT_EQ(report.PageCount(), 2);
    ExpectSamePage(report.Page(0), edited);
    ExpectSamePage(report.Page(1), reversed);
    EXPECT_EQ(report.Title, QStringLiteral("Grupos"));
    EXPECT_EQ(copy.PageCount(), 1) << "a copy holds its own pages";

    TPreparedReport empty;
    empty.Title = QStringLiteral("Vacío");
    // Appending to a report without pages must not bring the other report's title along.
    empty.Append(std::move(copy));
    EXPECT_EQ(empty.Title, QStringLiteral("Vacío"));
    ExpectSamePage(empty.Page(0), edited);
    // Clear drops the pages and leaves the title.
    empty.Clear();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Title, QStringLiteral("Vacío"));
}

// A look or a paper is told apart by the bits of its numbers, as the page's own numbers
// are: one holding a number that is not a number equals itself (else every item of a
// hostile file would add a look of its own, each one slower to find), and a zero with
// a sign comes back with it.
TEST(PreparedReport, LooksAndPapersKeepTheirNumbersBitForBit)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    TPreparedPage odd;
    odd.width = nan;
    TDrawItem strange = Item(TDrawKind::Text, QRectF(nan, inf, -inf, 1e308), QStringLiteral("x"), QStringLiteral("A"));
    strange.font.size = nan;
    strange.frameWidth = inf;
    // The same item twice, so that a look holding NaN is searched for when it is already there.
    odd.items = {strange, strange};
    EXPECT_TRUE(report::TItemStyle(strange) == report::TItemStyle(strange));
    EXPECT_TRUE(report::TPageSheet(odd) == report::TPageSheet(odd));

    TPreparedPage zeros;
    TDrawItem zero = Item(TDrawKind::Rect, QRectF(0, 0, 1, 1), {}, QStringLiteral("B"));
    zero.frameWidth = 0.0;
    // Differs from zero in nothing but the sign of its frame width; both lie on one page and must
    // stay two looks.
    TDrawItem signedZero = zero;
    signedZero.frameWidth = -0.0;
    zeros.items = {zero, signedZero};
    // Copied before the margins are set, so the two pages differ in the sign of the left margin
    // alone.
    TPreparedPage signedZeros = zeros;
    signedZeros.leftMargin = -0.0;
    zeros.leftMargin = 0.0;

    TPreparedReport report;
    // The odd page comes first and last, so its paper and looks have to be found again after
    // others were added.
    for (const TPreparedPage& each : {odd, zeros, signedZeros, odd})
        report.AddPage(each);
    ExpectSamePage(report.Page(0), odd);
    ExpectSamePage(report.Page(1), zeros);
    ExpectSamePage(report.Page(2), signedZeros);
    ExpectSamePage(report.Page(3), odd);
}

// A picture decoded once more, as pages read back from a file hold it, is kept once;
// one that draws otherwise is kept apart.
TEST(PreparedReport, APictureIsKeptOnceHoweverOftenItWasDecoded)
{
    QImage logo(6, 3, QImage::Format_ARGB32);
    logo.fill(Qt::blue);
    // copy() makes a deep copy with a cache key of its own, which is why equal keys later on can
    // come from the report alone.
    QImage otherResolution = logo.copy();
    otherResolution.setDotsPerMeterX(logo.dotsPerMeterX() * 2);
    QImage otherPixels = logo.copy();
    otherPixels.setPixelColor(0, 0, Qt::red);
    // The first three are the same picture; the others differ from it in resolution, in one pixel
    // and in format.
    const QImage pictures[] = {
        logo, logo.copy(), logo.copy(), otherResolution, otherPixels, logo.convertToFormat(QImage::Format_RGB32)};
    TPreparedReport report;
    for (const QImage& picture : pictures) {
        TPreparedPage page;
        page.items.push_back(Item(TDrawKind::Image, QRectF(0, 0, 6, 3), {}, QStringLiteral("Logo")));
        page.items.back().image = picture;
        report.AddPage(page);
    }
    std::vector<qint64> keys;
    for (const TPreparedPage& page : report.Pages())
        keys.push_back(page.items.front().image.cacheKey());
    EXPECT_EQ(keys[1], keys[0]);
    EXPECT_EQ(keys[2], keys[0]);
    // The indexes of the three pictures that differ: each needs its own stored image, and one that
    // still equals what was put in.
    for (std::size_t i : {3u, 4u, 5u}) {
        EXPECT_NE(keys[i], keys[0]) << i;
        EXPECT_TRUE(report.Page(static_cast<int>(i)).items.front().image == pictures[i]) << i;
    }
    // QImage's == does not look at the resolution, so it is checked by itself.
    EXPECT_EQ(report.Page(3).items.front().image.dotsPerMeterX(), otherResolution.dotsPerMeterX());
}

} // namespace
