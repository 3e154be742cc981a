/*
 * Turns a report template into XML and back, and finds bands and elements by name. Reader walks
 * the XML stream once, from the top: Read takes the root, ReadSection picks the section, and
 * pages, bands and elements are each read by the level above. Writer goes through the same tree
 * the other way. The two share the name tables and the defaults: where Writer leaves an attribute
 * out, Reader's fallback must be the value that was left out. The first fault throws EReportError,
 * so a caller gets a whole template or none.
 */
#include "platform/report/Template.h"

#include "platform/report/ReportError.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace report {

namespace {

// ---- the names of enumerated attributes, one table each

template <typename E, std::size_t N>
using NameTable = std::array<std::pair<const char*, E>, N>;

// These names are the file format: changing one makes stored templates with the old name fail to
// read. The count must match the rows, as a larger one would add entries with a null name. A new
// kind needs its row here, or Writer has no name for it.
constexpr NameTable<TTemplateBandKind, 6> kBandKinds{{
    {"reporttitle", TTemplateBandKind::ReportTitle},
    {"pageheader", TTemplateBandKind::PageHeader},
    {"header", TTemplateBandKind::Header},
    {"masterdata", TTemplateBandKind::MasterData},
    {"reportsummary", TTemplateBandKind::ReportSummary},
    {"pagefooter", TTemplateBandKind::PageFooter},
}};
constexpr NameTable<THAlign, 3> kHAligns{{{"left", THAlign::Left}, {"center", THAlign::Center}, {"right", THAlign::Right}}};
constexpr NameTable<TVAlign, 3> kVAligns{{{"top", TVAlign::Top}, {"center", TVAlign::Center}, {"bottom", TVAlign::Bottom}}};
constexpr NameTable<TStretchMode, 3> kStretchModes{{
    {"none", TStretchMode::smDontStretch},
    {"actualheight", TStretchMode::smActualHeight},
    {"maxheight", TStretchMode::smMaxHeight},
}};
constexpr NameTable<TShiftMode, 3> kShiftModes{{
    {"none", TShiftMode::smDontShift},
    {"always", TShiftMode::smAlways},
    {"overlapped", TShiftMode::smWhenOverlapped},
}};
constexpr NameTable<TShapeKind, 2> kShapeKinds{{{"rectangle", TShapeKind::Rectangle}, {"ellipse", TShapeKind::Ellipse}}};
constexpr NameTable<ui::TPrinterOrientation, 2> kOrientations{{
    {"portrait", ui::TPrinterOrientation::poPortrait},
    {"landscape", ui::TPrinterOrientation::poLandscape},
}};
// The order of the rows is the order in which Writer lists the sides of a frame.
constexpr NameTable<TFrameSides, 4> kSides{{{"left", frLeft}, {"top", frTop}, {"right", frRight}, {"bottom", frBottom}}};
constexpr NameTable<TElementKind, 4> kElementTags{{
    {"text", TElementKind::Text},
    {"picture", TElementKind::Picture},
    {"line", TElementKind::Line},
    {"shape", TElementKind::Shape},
}};

// Empty when the table lacks the value. Written as an attribute, that would read back as the
// fallback, because Choice takes empty text as missing.
template <typename E, std::size_t N>
QString NameOf(const NameTable<E, N>& table, E value)
{
    for (const auto& [name, v] : table)
        if (v == value)
            return QString::fromLatin1(name);
    return {};
}

// ---- reading

// A plain decimal ("12", "-3.75"), as most of a template's numbers are, read without
// the general parser, which takes a good part of the reading; the value is the same,
// both being correctly rounded. Anything else is left to the general parser.
std::optional<double> PlainDecimal(QStringView text)
{
    constexpr qsizetype kLongest = 32;
    if (text.isEmpty() || text.size() > kLongest)
        return std::nullopt;
    std::array<char, kLongest> digits{};
    bool point = false, digitLast = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool sign = c == u'-' && i == 0;
        // A point needs a digit before it and may come once: "12.5" passes, ".5", "-.5" and
        // "1.2.3" do not.
        const bool decimalPoint = c == u'.' && !point && digitLast;
        if (!digit && !sign && !decimalPoint)
            return std::nullopt;
        point = point || decimalPoint;
        digitLast = digit;
        digits[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    // Refuses "-" and "12.", which end without a digit.
    if (!digitLast)
        return std::nullopt;
    double value = 0;
    const char* end = digits.data() + text.size();
    // from_chars does not use the locale, so the point is the decimal sign on every machine.
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// ReadSection and the methods it calls keep one rule: each starts with the stream on its element's
// start tag, takes the attributes first and leaves the stream at the matching end tag. Where only
// attributes are wanted, skipCurrentElement does that last step.
class Reader {
public:
    explicit Reader(const QString& xml) : xml_(xml) {}

    TReportTemplate Read()
    {
        TReportTemplate result;
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("report"))
            Fail(QStringLiteral("se esperaba el elemento report"));
        result.name = Text("name");
        result.version = Text("version");
        while (xml_.readNextStartElement())
            ReadSection(result);
        // readNextStartElement returns false for an end tag and for broken XML alike. The loops at
        // every level just stop on an error, and this test is what turns it into an exception.
        if (xml_.hasError())
            Fail(xml_.errorString());
        return result;
    }

private:
    [[noreturn]] void Fail(const QString& what) const
    {
        // The line is the stream's current position, so Fail has to be called before the stream
        // moves on.
        throw EReportError(
            QStringLiteral("La plantilla del informe no es válida (línea %1): %2").arg(xml_.lineNumber()).arg(what));
    }

    // The fallback stands in only for a missing attribute: one present but empty gives empty text.
    // The script's language relies on this, as an empty language is written and read back empty.
    QString Text(const char* name, const QString& fallback = QString()) const
    {
        const auto attributes = xml_.attributes();
        return attributes.hasAttribute(QLatin1String(name)) ? attributes.value(QLatin1String(name)).toString() : fallback;
    }

    // Missing and empty both give the fallback. PlainDecimal is tried first; the general parser
    // then takes forms such as "1e3", and the finite test refuses "inf" and "nan", which that
    // parser would accept.
    double Number(const char* name, double fallback) const
    {
        const QString text = Text(name);
        if (text.isEmpty())
            return fallback;
        if (const std::optional<double> plain = PlainDecimal(text))
            return *plain;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            Fail(QStringLiteral("el atributo %1 no es un número: %2").arg(QLatin1String(name), text));
        return value;
    }

    // A whole-number attribute: its fraction cut off, and it must fit an int.
    int Whole(const char* name, int fallback) const
    {
        // "2.9" gives 2 and "-2.9" gives -2. The range is tested on the double, because converting
        // one that does not fit an int is undefined behaviour: "3000000000" fails here.
        const double value = std::trunc(Number(name, fallback));
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            Fail(QStringLiteral("el atributo %1 está fuera de rango: %2").arg(QLatin1String(name), Text(name)));
        return static_cast<int>(value);
    }

    bool Flag(const char* name, bool fallback) const
    {
        const QString text = Text(name);
        if (text.isEmpty())
            return fallback;
        // Exact spelling only: "True" or "1" is an error, not false.
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        Fail(QStringLiteral("el atributo %1 no es true ni false: %2").arg(QLatin1String(name), text));
    }

    template <typename E, std::size_t N>
    E Choice(const char* name, const NameTable<E, N>& table, E fallback) const
    {
        const QString text = Text(name);
        if (text.isEmpty())
            return fallback;
        for (const auto& [n, v] : table)
            if (text.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return v;
        Fail(QStringLiteral("valor desconocido del atributo %1: %2").arg(QLatin1String(name), text));
    }

    QColor Color(const char* name, const QColor& fallback) const
    {
        const QString text = Text(name);
        if (text.isEmpty())
            return fallback;
        if (text.startsWith(QLatin1Char('#'))) {
            const QColor color = QColor::fromString(text);
            if (!color.isValid())
                Fail(QStringLiteral("color no válido: %1").arg(text));
            return color;
        }
        bool ok = false;
        // The number is decimal: 255 gives red, 65280 (0xFF00) green and 16711680 (0xFF0000) blue.
        // The top byte is ignored, and a negative number fails, as the parse is unsigned.
        const unsigned value = text.toUInt(&ok);
        if (!ok)
            Fail(QStringLiteral("color no válido: %1").arg(text));
        // The class library's colour numbers hold blue, green and red from the top byte down.
        return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF));
    }

    TFrameSides Frame() const
    {
        const QString text = Text("frame");
        if (text.isEmpty())
            return {};
        if (text == QLatin1String("all"))
            return frAll;
        TFrameSides sides;
        // "left, top" and "left,,top" both give the two sides: blanks are trimmed and empty parts
        // skipped. A repeated side changes nothing, as the sides are joined with |=.
        for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool found = false;
            for (const auto& [n, side] : kSides)
                if (part.trimmed() == QLatin1String(n)) {
                    sides |= side;
                    found = true;
                }
            if (!found)
                Fail(QStringLiteral("lado de marco desconocido: %1").arg(part));
        }
        return sides;
    }

    // A fresh TFontSpec gives the fallbacks for family, size and colour. The attributes sit
    // directly on the style or element that owns the font, not on a child.
    TFontSpec Font() const
    {
        TFontSpec font;
        font.family = Text("font", font.family);
        font.size = Number("size", font.size);
        font.bold = Flag("bold", false);
        font.italic = Flag("italic", false);
        font.underline = Flag("underline", false);
        font.color = Color("color", font.color);
        return font;
    }

    // Sections may come in any order and may be missing. name is a view into the reader, so it is
    // compared before a branch moves the stream.
    void ReadSection(TReportTemplate& result)
    {
        const auto name = xml_.name();
        if (name == QLatin1String("datasets"))
            ReadChildren("dataset", [&] {
                result.dataSets << Text("name");
                xml_.skipCurrentElement();
            });
        else if (name == QLatin1String("variables"))
            ReadVariables(result.variables);
        else if (name == QLatin1String("styles"))
            ReadChildren("style", [&] { result.styles.push_back(ReadStyle()); });
        else if (name == QLatin1String("print")) {
            result.printer = Text("printer", result.printer);
            result.printOnSheet = Whole("printonsheet", 0);
            xml_.skipCurrentElement();
        } else if (name == QLatin1String("script")) {
            result.scriptLanguage = Text("language", result.scriptLanguage);
            // Joins plain text and CDATA sections, so a script comes back whole however it was
            // split. A child element inside is a stream error, which Read reports at the end.
            result.script = xml_.readElementText();
        } else if (name == QLatin1String("page"))
            result.pages.push_back(ReadPage());
        else
            Fail(QStringLiteral("elemento desconocido: %1").arg(name.toString()));
    }

    // readOne must leave the stream at the end of its child. Otherwise the next
    // readNextStartElement would meet that child's own end tag and the loop would stop after the
    // first one.
    template <typename F>
    void ReadChildren(const char* tag, F readOne)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String(tag))
                Fail(QStringLiteral("se esperaba el elemento %1").arg(QLatin1String(tag)));
            readOne();
        }
    }

    // Variables may stand directly under the section or inside a category. Nothing passes the
    // category on: AddVariable takes the last one added, so AddCategory has to run before its
    // variables are read.
    void ReadVariables(TReportVariables& variables)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("category")) {
                variables.AddCategory(Text("name"));
                ReadChildren("variable", [&] { ReadVariable(variables); });
            } else if (xml_.name() == QLatin1String("variable"))
                ReadVariable(variables);
            else
                Fail(QStringLiteral("se esperaba una categoría o una variable"));
        }
    }

    void ReadVariable(TReportVariables& variables)
    {
        variables.AddVariable(Text("name"), Text("expression"));
        xml_.skipCurrentElement();
    }

    TTemplateStyle ReadStyle()
    {
        TTemplateStyle style;
        style.name = Text("name");
        style.font = Font();
        style.frame = Frame();
        style.fill = Color("fill", QColor());
        xml_.skipCurrentElement();
        return style;
    }

    TTemplatePage ReadPage()
    {
        // Each fallback is the value a new page already has, so a page tag without attributes
        // gives a default page.
        TTemplatePage page;
        page.name = Text("name");
        page.paperWidth = Number("paperwidth", page.paperWidth);
        page.paperHeight = Number("paperheight", page.paperHeight);
        page.paperCode = Whole("papercode", page.paperCode);
        page.orientation = Choice("orientation", kOrientations, page.orientation);
        page.leftMargin = Number("left", page.leftMargin);
        page.topMargin = Number("top", page.topMargin);
        page.rightMargin = Number("right", page.rightMargin);
        page.bottomMargin = Number("bottom", page.bottomMargin);
        ReadChildren("band", [&] { page.bands.push_back(ReadBand()); });
        return page;
    }

    TTemplateBand ReadBand()
    {
        TTemplateBand band;
        band.name = Text("name");
        // Bands are counted and looked up by name, so one without a name is refused.
        if (band.name.isEmpty())
            Fail(QStringLiteral("una banda sin nombre"));
        band.kind = Choice("kind", kBandKinds, band.kind);
        band.height = Number("height", band.height);
        band.stretch = Flag("stretch", false);
        band.dataSet = Text("dataset");
        band.rowCount = Whole("rowcount", 0);
        band.startNewPage = Flag("startnewpage", false);
        band.printOnFirstPage = Flag("printonfirstpage", true);
        band.printOnLastPage = Flag("printonlastpage", true);
        band.onBeforePrint = Text("onbeforeprint");
        while (xml_.readNextStartElement())
            band.elements.push_back(ReadElement());
        return band;
    }

    TTemplateElement ReadElement()
    {
        TTemplateElement element;
        bool known = false;
        for (const auto& [tag, kind] : kElementTags)
            if (xml_.name() == QLatin1String(tag)) {
                element.kind = kind;
                known = true;
            }
        if (!known)
            Fail(QStringLiteral("elemento desconocido: %1").arg(xml_.name().toString()));
        // Font, alignment and picture attributes are read for every kind, so the kind decides only
        // the attributes whose name or meaning differs.
        element.name = Text("name");
        element.rect = QRectF(Number("left", 0), Number("top", 0), Number("width", 0), Number("height", 0));
        element.font = Font();
        element.hAlign = Choice("halign", kHAligns, element.hAlign);
        element.vAlign = Choice("valign", kVAligns, element.vAlign);
        element.wordWrap = Flag("wordwrap", true);
        element.frame = Frame();
        // The same field is framewidth on a text and pen on the others; WriteBoxAttributes has to
        // use the same split.
        element.frameWidth = Number(element.kind == TElementKind::Text ? "framewidth" : "pen", element.frameWidth);
        element.frameColor = Color("framecolor", element.frameColor);
        element.fill = Color("fill", QColor());
        element.style = Text("style");
        element.displayFormat = Text("format");
        element.shift = Choice("shift", kShiftModes, element.shift);
        element.dataSet = Text("dataset");
        element.field = Text("field");
        element.center = Flag("center", true);
        element.keepAspect = Flag("keepaspect", true);
        // A text's stretch is a mode, a picture's a flag; only a shape has a kind.
        if (element.kind == TElementKind::Text)
            element.stretch = Choice("stretch", kStretchModes, element.stretch);
        else if (element.kind == TElementKind::Picture)
            element.stretchImage = Flag("stretch", false);
        if (element.kind == TElementKind::Shape)
            element.shape = Choice("kind", kShapeKinds, element.shape);
        // Must come last, since it takes the stream to the end tag and the attributes are gone.
        // Text inside child elements is kept as part of the whole.
        element.text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
        return element;
    }

    QXmlStreamReader xml_;
};

// ---- writing

class Writer {
public:
    explicit Writer(QString* out) : xml_(out) { xml_.setAutoFormatting(true); }

    // The nesting has to mirror Reader: data sets, variables and styles each sit in a section of
    // their own, written even when empty, and pages hang directly from the root.
    void Write(const TReportTemplate& t)
    {
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("report"));
        Attr("name", t.name);
        Attr("version", t.version);
        WriteDataSets(t.dataSets);
        WriteVariables(t.variables);
        WriteStyles(t.styles);
        xml_.writeStartElement(QStringLiteral("print"));
        Attr("printer", t.printer);
        xml_.writeAttribute(QStringLiteral("printonsheet"), QString::number(t.printOnSheet));
        xml_.writeEndElement();
        xml_.writeStartElement(QStringLiteral("script"));
        // Written even when empty: a missing language reads as the default one.
        xml_.writeAttribute(QStringLiteral("language"), t.scriptLanguage);
        // CDATA leaves the script's < and & as typed, and writeCDATA splits a "]]>" across two
        // sections.
        if (!t.script.isEmpty())
            xml_.writeCDATA(t.script);
        xml_.writeEndElement();
        for (const TTemplatePage& page : t.pages)
            WritePage(page);
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void Attr(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            xml_.writeAttribute(QLatin1String(name), value);
    }
    // The shortest text that reads back as the same number.
    void Number(const char* name, double value)
    {
        // Very large or small values come out with an exponent, which Reader leaves to the general
        // parser.
        xml_.writeAttribute(QLatin1String(name), QString::number(value, 'g', QLocale::FloatingPointShortest));
    }
    // The fallback here must equal the one Reader passes to its Flag for the same name; if they
    // differ, an omitted value reads back inverted.
    void Flag(const char* name, bool value, bool fallback)
    {
        if (value != fallback)
            xml_.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    template <typename E, std::size_t N>
    void Choice(const char* name, const NameTable<E, N>& table, E value, E fallback)
    {
        if (value != fallback)
            xml_.writeAttribute(QLatin1String(name), NameOf(table, value));
    }
    void Color(const char* name, const QColor& color)
    {
        // An invalid colour, the sign for no fill, is left out; others are written as #rrggbb, the
        // form Reader hands to QColor.
        if (color.isValid())
            xml_.writeAttribute(QLatin1String(name), color.name());
    }
    // All four sides take the short form. A part of them, such as left and top, becomes
    // "left,top", and no side at all gives an empty text that Attr leaves out.
    void Frame(TFrameSides sides)
    {
        if (sides == frAll) {
            xml_.writeAttribute(QStringLiteral("frame"), QStringLiteral("all"));
            return;
        }
        QStringList parts;
        for (const auto& [n, side] : kSides)
            if (sides & side)
                parts << QString::fromLatin1(n);
        Attr("frame", parts.join(QLatin1Char(',')));
    }
    void Font(const TFontSpec& font)
    {
        Attr("font", font.family);
        Number("size", font.size);
        Flag("bold", font.bold, false);
        Flag("italic", font.italic, false);
        Flag("underline", font.underline, false);
        if (font.color != QColor(Qt::black))
            Color("color", font.color);
    }

    void WriteDataSets(const QStringList& names)
    {
        xml_.writeStartElement(QStringLiteral("datasets"));
        for (const QString& name : names) {
            // writeEmptyElement still accepts attributes until something else is written, so the
            // Attr call after it lands on this tag.
            xml_.writeEmptyElement(QStringLiteral("dataset"));
            Attr("name", name);
        }
        xml_.writeEndElement();
    }

    void WriteVariables(const TReportVariables& variables)
    {
        xml_.writeStartElement(QStringLiteral("variables"));
        // The list is flat, so a category stays open until the next one starts or the list ends;
        // inCategory tells whether one needs closing. For category A, variable x, category B,
        // variable y, the loop writes x inside A, closes A on reaching B, and B is closed after
        // the loop.
        bool inCategory = false;
        for (const TReportVariable& entry : variables.Entries()) {
            if (entry.isCategory) {
                if (inCategory)
                    xml_.writeEndElement();
                xml_.writeStartElement(QStringLiteral("category"));
                xml_.writeAttribute(QStringLiteral("name"), entry.name);
                inCategory = true;
                continue;
            }
            xml_.writeEmptyElement(QStringLiteral("variable"));
            xml_.writeAttribute(QStringLiteral("name"), entry.name);
            Attr("expression", entry.expression);
        }
        if (inCategory)
            xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void WriteStyles(const std::vector<TTemplateStyle>& styles)
    {
        xml_.writeStartElement(QStringLiteral("styles"));
        for (const TTemplateStyle& style : styles) {
            xml_.writeEmptyElement(QStringLiteral("style"));
            Attr("name", style.name);
            Font(style.font);
            Frame(style.frame);
            Color("fill", style.fill);
        }
        xml_.writeEndElement();
    }

    void WritePage(const TTemplatePage& page)
    {
        xml_.writeStartElement(QStringLiteral("page"));
        Attr("name", page.name);
        // The paper, orientation and margins are written even at their defaults, so a later change
        // of those defaults does not alter stored pages.
        Number("paperwidth", page.paperWidth);
        Number("paperheight", page.paperHeight);
        xml_.writeAttribute(QStringLiteral("papercode"), QString::number(page.paperCode));
        xml_.writeAttribute(QStringLiteral("orientation"), NameOf(kOrientations, page.orientation));
        Number("left", page.leftMargin);
        Number("top", page.topMargin);
        Number("right", page.rightMargin);
        Number("bottom", page.bottomMargin);
        for (const TTemplateBand& band : page.bands)
            WriteBand(band);
        xml_.writeEndElement();
    }

    void WriteBand(const TTemplateBand& band)
    {
        xml_.writeStartElement(QStringLiteral("band"));
        Attr("name", band.name);
        xml_.writeAttribute(QStringLiteral("kind"), NameOf(kBandKinds, band.kind));
        Number("height", band.height);
        Flag("stretch", band.stretch, false);
        Attr("dataset", band.dataSet);
        if (band.rowCount != 0)
            xml_.writeAttribute(QStringLiteral("rowcount"), QString::number(band.rowCount));
        Flag("startnewpage", band.startNewPage, false);
        Flag("printonfirstpage", band.printOnFirstPage, true);
        Flag("printonlastpage", band.printOnLastPage, true);
        Attr("onbeforeprint", band.onBeforePrint);
        for (const TTemplateElement& element : band.elements)
            WriteElement(element);
        xml_.writeEndElement();
    }

    void WriteElement(const TTemplateElement& e)
    {
        xml_.writeStartElement(NameOf(kElementTags, e.kind));
        Attr("name", e.name);
        Number("left", e.rect.left());
        Number("top", e.rect.top());
        Number("width", e.rect.width());
        Number("height", e.rect.height());
        WriteBoxAttributes(e);
        if (e.kind == TElementKind::Text)
            WriteTextAttributes(e);
        else
            WriteGraphicAttributes(e);
        xml_.writeEndElement();
    }

    // The frame, its pen and the fill, which every kind of element has.
    void WriteBoxAttributes(const TTemplateElement& e)
    {
        // A fresh element holds the same defaults that ReadElement starts from, so comparing with
        // it leaves out just what Reader will fill in.
        const TTemplateElement defaults;
        Frame(e.frame);
        if (e.frame || e.frameWidth != defaults.frameWidth)
            Number(e.kind == TElementKind::Text ? "framewidth" : "pen", e.frameWidth);
        if (e.frameColor != defaults.frameColor)
            Color("framecolor", e.frameColor);
        Color("fill", e.fill);
        Attr("style", e.style);
    }

    void WriteTextAttributes(const TTemplateElement& e)
    {
        Font(e.font);
        Choice("halign", kHAligns, e.hAlign, THAlign::Left);
        Choice("valign", kVAligns, e.vAlign, TVAlign::Top);
        Flag("wordwrap", e.wordWrap, true);
        Attr("format", e.displayFormat);
        Choice("stretch", kStretchModes, e.stretch, TStretchMode::smDontStretch);
        Choice("shift", kShiftModes, e.shift, TShiftMode::smDontShift);
        // Last, because an attribute cannot follow an element's content.
        xml_.writeCharacters(e.text);
    }

    // A line has no attributes of its own and leaves here with nothing written.
    void WriteGraphicAttributes(const TTemplateElement& e)
    {
        if (e.kind == TElementKind::Picture) {
            Attr("dataset", e.dataSet);
            Attr("field", e.field);
            Flag("center", e.center, true);
            Flag("keepaspect", e.keepAspect, true);
            Flag("stretch", e.stretchImage, false);
            return;
        }
        if (e.kind == TElementKind::Shape)
            xml_.writeAttribute(QStringLiteral("kind"), NameOf(kShapeKinds, e.shape));
    }

    QXmlStreamWriter xml_;
};

// Takes the first match in list order, letter case ignored. The pointer is into the vector, so it
// holds only until items are added or removed.
template <typename T, typename F>
const T* FindByName(const std::vector<T>& items, const QString& name, F nameOf)
{
    for (const T& item : items)
        if (nameOf(item).compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

} // namespace

TReportTemplate TReportTemplate::FromXml(const QString& xml) { return Reader(xml).Read(); }

QString TReportTemplate::ToXml() const
{
    QString out;
    Writer(&out).Write(*this);
    return out;
}

const TTemplateElement* TTemplateBand::Find(const QString& name) const
{
    return FindByName(elements, name, [](const TTemplateElement& e) { return e.name; });
}

const TTemplateBand* TTemplatePage::Find(const QString& name) const
{
    return FindByName(bands, name, [](const TTemplateBand& b) { return b.name; });
}

// Names are searched over the whole template in page, band and element order; when two elements
// share a name, the first is found.
const TTemplateElement* TReportTemplate::FindElement(const QString& name) const
{
    for (const TTemplatePage& page : pages)
        for (const TTemplateBand& band : page.bands)
            if (const TTemplateElement* found = band.Find(name))
                return found;
    return nullptr;
}

const TTemplateBand* TReportTemplate::FindBand(const QString& name) const
{
    for (const TTemplatePage& page : pages)
        if (const TTemplateBand* found = page.Find(name))
            return found;
    return nullptr;
}

} // namespace report
