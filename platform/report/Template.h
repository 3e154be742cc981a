#pragma once
// A report template as the report object holds it: pages of bands of elements, the
// report variables, the styles, the script and the names of the data sets it uses. It
// is read from and written to the project's XML template format (docs/REPORTS.md).

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportVariables.h"
#include "platform/ui/Printer.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace report {

enum class TStretchMode { smDontStretch, smActualHeight, smMaxHeight };
enum class TShiftMode { smDontShift, smAlways, smWhenOverlapped };
enum class TElementKind { Text, Picture, Line, Shape };
enum class TShapeKind { Rectangle, Ellipse };

struct TTemplateElement {
    TElementKind kind = TElementKind::Text;
    QString name;
    QRectF rect; // mm from the band's top-left corner
    // Text: the text with its bracketed expressions.
    QString text;
    TFontSpec font;
    THAlign hAlign = THAlign::Left;
    TVAlign vAlign = TVAlign::Top;
    bool wordWrap = true;
    TFrameSides frame = {};
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;
    QColor fill;           // invalid: transparent
    QString style;         // a named style, kept as given (applied when `applyStyle`)
    QString displayFormat; // e.g. "%2.0n": each expression's value is formatted with it
    TStretchMode stretch = TStretchMode::smDontStretch;
    TShiftMode shift = TShiftMode::smDontShift;
    // Picture: a data-bound image.
    QString dataSet;
    QString field;
    bool center = true;
    bool keepAspect = true;
    bool stretchImage = false;
    // Shape
    TShapeKind shape = TShapeKind::Rectangle;
};

enum class TTemplateBandKind { ReportTitle, PageHeader, Header, MasterData, ReportSummary, PageFooter };

struct TTemplateBand {
    TTemplateBandKind kind = TTemplateBandKind::MasterData;
    QString name;
    double height = 10;   // mm
    bool stretch = false; // grows when its texts grow
    QString dataSet;      // MasterData: the user name of its data set
    int rowCount = 0;     // MasterData without a data set: how many times it prints
    bool startNewPage = false;
    bool printOnFirstPage = true; // page headers and footers
    bool printOnLastPage = true;
    QString onBeforePrint; // the script procedure run before each print
    std::vector<TTemplateElement> elements;

    const TTemplateElement* Find(const QString& name) const;
};

struct TTemplatePage {
    QString name;
    double paperWidth = 215.9;
    double paperHeight = 279.4;
    int paperCode = 256; // 256: user-defined, 9: A4, 1: Letter
    ui::TPrinterOrientation orientation = ui::TPrinterOrientation::poPortrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    std::vector<TTemplateBand> bands;

    const TTemplateBand* Find(const QString& name) const;
};

struct TTemplateStyle {
    QString name;
    TFontSpec font;
    TFrameSides frame = {};
    QColor fill;
};

struct TReportTemplate {
    QString name;
    QString version; // the version the template records
    QString scriptLanguage = QStringLiteral("Lua");
    QString script;
    QStringList dataSets; // user names available to the template, in order
    TReportVariables variables;
    std::vector<TTemplateStyle> styles;
    QString printer = QStringLiteral("Por defecto");
    int printOnSheet = 0;
    std::vector<TTemplatePage> pages;

    // Reads the XML template format; raises EReportError with the line of the fault.
    static TReportTemplate FromXml(const QString& xml);
    QString ToXml() const;

    // The element of any band by name, letter case ignored; nullptr when none.
    const TTemplateElement* FindElement(const QString& name) const;
    const TTemplateBand* FindBand(const QString& name) const;
};

} // namespace report
