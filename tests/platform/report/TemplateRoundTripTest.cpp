// A template written and read back is the same template: every kind of element with
// each of its settings changed from the default, and the report's own settings.

#include "platform/report/Template.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace report;

// Every setting of an element as text, so a difference shows by name.
QStringList Settings(const TTemplateElement& e)
{
    // An invalid colour would otherwise read as black, so unset and black could not be told apart.
    // The alpha is included.
    const auto color = [](const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("none"); };
    // Seventeen significant digits tell any two doubles apart: 0.1 + 0.2 shows as
    // 0.30000000000000004, so a writer that rounds is caught.
    const auto exact = [](double v) { return QString::number(v, 'g', 17); };
    // Only what is listed here is compared. A setting added to the element must be added to this
    // list too, or its loss would go unnoticed.
    return {QStringLiteral("kind=%1").arg(static_cast<int>(e.kind)),
            QStringLiteral("name=") + e.name,
            QStringLiteral("rect=%1,%2,%3,%4")
                .arg(exact(e.rect.left()), exact(e.rect.top()), exact(e.rect.width()), exact(e.rect.height())),
            QStringLiteral("text=") + e.text,
            QStringLiteral("font=%1 %2 %3%4%5 %6")
                .arg(e.font.family)
                .arg(e.font.size)
                .arg(e.font.bold)
                .arg(e.font.italic)
                .arg(e.font.underline)
                .arg(color(e.font.color)),
            QStringLiteral("align=%1,%2").arg(static_cast<int>(e.hAlign)).arg(static_cast<int>(e.vAlign)),
            QStringLiteral("wordwrap=%1").arg(e.wordWrap),
            QStringLiteral("frame=%1 %2 %3").arg(e.frame.ToBits()).arg(exact(e.frameWidth), color(e.frameColor)),
            QStringLiteral("fill=") + color(e.fill),
            QStringLiteral("style=") + e.style,
            QStringLiteral("format=") + e.displayFormat,
            QStringLiteral("stretch=%1 shift=%2").arg(static_cast<int>(e.stretch)).arg(static_cast<int>(e.shift)),
            QStringLiteral("data=%1.%2").arg(e.dataSet, e.field),
            QStringLiteral("picture=%1%2%3").arg(e.center).arg(e.keepAspect).arg(e.stretchImage),
            QStringLiteral("shape=%1").arg(static_cast<int>(e.shape))};
}

// Wraps the element in the smallest template that can hold it, writes that as XML and returns a
// copy of what the reader makes of it. The template declares no styles, datasets or script.
TTemplateElement ReadBack(const TTemplateElement& element)
{
    TReportTemplate t;
    TTemplatePage page;
    TTemplateBand band;
    band.name = QStringLiteral("Datos");
    band.elements.push_back(element);
    page.bands.push_back(band);
    t.pages.push_back(page);
    const TReportTemplate read = TReportTemplate::FromXml(t.ToXml());
    return read.pages.at(0).bands.at(0).elements.at(0);
}

// The change is applied on top of a common base element, so a case states only what it is about.
struct ElementCase {
    const char* what;
    TElementKind kind;
    std::function<void(TTemplateElement&)> change;
};

// Values must differ from the defaults: a setting that was never written would come back with its
// default and look as if it had survived.
TEST(TemplateRoundTrip, EveryElementSettingSurvives)
{
    // The first case holds what XML handling tends to damage: doubled blanks at both ends, a line
    // break, which an unescaped attribute would return as a space, and the characters &, < and
    // quotes. The second uses measures without a short exact form, among them 0.1 + 0.2.
    const ElementCase cases[] = {
        {"text as it stands", TElementKind::Text,
         [](auto& e) { e.text = QStringLiteral("  dos  blancos\nLínea [PAGE#] & <x> \"q\"  "); }},
        {"text measures", TElementKind::Text, [](auto& e) { e.rect = QRectF(23.3, 25.125, 15.0 / 3, 0.1 + 0.2); }},
        {"text font", TElementKind::Text,
         [](auto& e) { e.font = {QStringLiteral("Courier New"), 7.5, true, true, true, QColor(10, 20, 30)}; }},
        {"text alignment", TElementKind::Text,
         [](auto& e) {
             // Settings prints each alignment as the number of its enum value, so this case and
             // the centred one below also fail if an axis comes back with a neighbouring value.
             e.hAlign = THAlign::Right;
             e.vAlign = TVAlign::Bottom;
         }},
        {"text centred", TElementKind::Text,
         [](auto& e) {
             e.hAlign = THAlign::Center;
             e.vAlign = TVAlign::Center;
         }},
        {"text without wrap", TElementKind::Text, [](auto& e) { e.wordWrap = false; }},
        {"text frame", TElementKind::Text,
         [](auto& e) {
             // Two sides only, so a frame that came back as all or nothing would differ.
             e.frame = frLeft | frBottom;
             e.frameWidth = 0.5;
             e.frameColor = QColor(200, 0, 0);
         }},
        {"text frame all", TElementKind::Text, [](auto& e) { e.frame = frAll; }},
        {"text pen without frame", TElementKind::Text,
         [](auto& e) {
             // No side is set here. The pen's width and colour must be kept even while there is no
             // frame to draw with them.
             e.frameWidth = 1.5;
             e.frameColor = Qt::blue;
         }},
        {"text fill and style", TElementKind::Text,
         [](auto& e) {
             // The style is a bare name that the wrapping template doesn't define, so it must
             // survive without being resolved, and the fill must stay beside it.
             e.fill = QColor(228, 228, 228);
             e.style = QStringLiteral("EncGrupo");
         }},
        {"text format", TElementKind::Text, [](auto& e) { e.displayFormat = QStringLiteral("%2.0n"); }},
        {"text grows", TElementKind::Text,
         [](auto& e) {
             // This case and the next take different values of both enums, so a reader that knows
             // only one growing mode or one shifting mode fails in one of them.
             e.stretch = TStretchMode::smMaxHeight;
             e.shift = TShiftMode::smWhenOverlapped;
         }},
        {"text grows always", TElementKind::Text,
         [](auto& e) {
             e.stretch = TStretchMode::smActualHeight;
             e.shift = TShiftMode::smAlways;
         }},
        {"picture data", TElementKind::Picture,
         [](auto& e) {
             e.dataSet = QStringLiteral("QryGnEmpre");
             e.field = QStringLiteral("BMP_REPO");
         }},
        {"picture fill", TElementKind::Picture, [](auto& e) { e.fill = QColor(Qt::white); }},
        {"picture placing", TElementKind::Picture,
         [](auto& e) {
             // Settings prints the three flags as digits in this order, here 001.
             e.center = false;
             e.keepAspect = false;
             e.stretchImage = true;
         }},
        {"picture frame", TElementKind::Picture,
         [](auto& e) {
             e.frame = frTop;
             e.frameWidth = 0.3;
             e.frameColor = Qt::green;
         }},
        {"picture style", TElementKind::Picture, [](auto& e) { e.style = QStringLiteral("DatosRep"); }},
        {"line", TElementKind::Line,
         [](auto& e) {
             // A line is a rectangle of height 0, which QRectF counts as empty. Its position and
             // width must be kept all the same.
             e.rect = QRectF(0, 24, 195.9, 0);
             e.frameWidth = 0.75;
             e.frameColor = Qt::red;
         }},
        {"rectangle", TElementKind::Shape,
         [](auto& e) {
             // The shape stays at its default here; the next case sets another one.
             e.frameWidth = 0.4;
             e.fill = QColor(1, 2, 3);
         }},
        {"ellipse", TElementKind::Shape,
         [](auto& e) {
             e.shape = TShapeKind::Ellipse;
             e.frameColor = QColor(9, 8, 7);
         }},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTemplateElement element;
        element.kind = c.kind;
        element.name = QStringLiteral("E1");
        element.rect = QRectF(1, 2, 3, 4);
        // Applied after the base values, so that a case can replace them, as the measures and the
        // line do with the rectangle.
        c.change(element);
        if (c.kind != TElementKind::Text)
            element.text.clear(); // only texts have one
        EXPECT_EQ(Settings(ReadBack(element)), Settings(element));
    }
}

// Works on one template filled at every level: report, variables, styles, page and bands. The
// bands hold no elements, since those have a test of their own.
TEST(TemplateRoundTrip, TheReportsBandsAndPagesSurvive)
{
    TReportTemplate t;
    t.name = QStringLiteral("RptNmVolpa");
    t.version = QStringLiteral("5.6.1");
    t.dataSets = QStringList{QStringLiteral("QryGnEmpre"), QStringLiteral("QryNmVolpa")};
    t.variables.AddCategory(QStringLiteral(" Globales"));
    t.variables.AddVariable(QStringLiteral("gStCodUsua"));
    // The expression is two quote characters, an empty string literal, and not an empty
    // expression.
    t.variables.AddVariable(QStringLiteral("gStTitRepo"), QStringLiteral("''"));
    t.styles.push_back({QStringLiteral("EncGrupo"), {QStringLiteral("Arial"), 10}, frAll, QColor(228, 228, 228)});
    t.printer = QStringLiteral("Otra");
    t.printOnSheet = 2;
    // The script contains "]]>", which would end a CDATA section early, so the writer has to split
    // or escape it. The final line break must be kept as well.
    t.script = QStringLiteral("x = 1 -- ]]> inside\nfunction f() end\n");
    TTemplatePage page;
    page.name = QStringLiteral("Page1");
    page.paperWidth = 297;
    page.paperHeight = 210;
    page.paperCode = 9;
    page.orientation = ui::TPrinterOrientation::poLandscape;
    page.leftMargin = 12.7;
    page.bottomMargin = 5;
    TTemplateBand band;
    band.kind = TTemplateBandKind::PageFooter;
    band.name = QStringLiteral("Pie");
    band.height = 10.8;
    band.stretch = true;
    band.printOnFirstPage = false;
    band.printOnLastPage = false;
    band.onBeforePrint = QStringLiteral("PieOnBeforePrint");
    // Its kind is left at the default, unlike that of the footer before it.
    TTemplateBand master;
    master.name = QStringLiteral("mdt");
    master.dataSet = QStringLiteral("QryNmVolpa");
    master.rowCount = 3;
    master.startNewPage = true;
    // The footer comes first on purpose or not, but the order counts: the checks below find the
    // bands by index.
    page.bands = {band, master};
    t.pages.push_back(page);

    // Runs once with a language and once with an empty one, which must come back empty and not be
    // filled in by the reader. The rest of the template is the same in both rounds.
    for (const QString& language : {QStringLiteral("Lua"), QString()}) {
        SCOPED_TRACE(language.toStdString());
        t.scriptLanguage = language;
        const QString xml = t.ToXml();
        const TReportTemplate read = TReportTemplate::FromXml(xml);
        EXPECT_EQ(read.scriptLanguage, language);
        EXPECT_EQ(read.script, t.script);
        EXPECT_EQ(read.name, t.name);
        EXPECT_EQ(read.version, t.version);
        EXPECT_EQ(read.dataSets, t.dataSets);
        // The category counts as an entry: one category and two variables make 3, and index 2 is
        // gStTitRepo.
        ASSERT_EQ(read.variables.Entries().size(), 3u);
        EXPECT_EQ(read.variables.Entries()[2].expression, QStringLiteral("''"));
        ASSERT_EQ(read.styles.size(), 1u);
        EXPECT_EQ(read.styles[0].fill, t.styles[0].fill);
        EXPECT_EQ(read.styles[0].frame, frAll);
        EXPECT_EQ(read.printer, t.printer);
        EXPECT_EQ(read.printOnSheet, 2);
        const TTemplatePage& p = read.pages.at(0);
        EXPECT_EQ(p.paperCode, 9);
        EXPECT_EQ(p.orientation, ui::TPrinterOrientation::poLandscape);
        EXPECT_DOUBLE_EQ(p.leftMargin, 12.7);
        EXPECT_DOUBLE_EQ(p.bottomMargin, 5);
        // Asserted, because the lines after it index into the list.
        ASSERT_EQ(p.bands.size(), 2u);
        EXPECT_EQ(p.bands[0].kind, TTemplateBandKind::PageFooter);
        EXPECT_DOUBLE_EQ(p.bands[0].height, 10.8);
        EXPECT_TRUE(p.bands[0].stretch);
        EXPECT_FALSE(p.bands[0].printOnFirstPage);
        EXPECT_FALSE(p.bands[0].printOnLastPage);
        EXPECT_EQ(p.bands[0].onBeforePrint, band.onBeforePrint);
        EXPECT_EQ(p.bands[1].dataSet, master.dataSet);
        EXPECT_EQ(p.bands[1].rowCount, 3);
        EXPECT_TRUE(p.bands[1].startNewPage);
        // Written again, the text is the same.
        EXPECT_EQ(read.ToXml(), xml);
    }
}

} // namespace
