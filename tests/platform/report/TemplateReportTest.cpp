// Template reports: pages, bands, expressions, variables and the script.
#include "tests/platform/report/ReportFixture.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>

namespace testing_report {
namespace {

using report::EReportError;

class TemplateReport : public ReportFixture {};

// Three rows that each ask for a new page give three pages, not four: the first row uses the page
// already begun.
TEST_F(TemplateReport, OnePagePerGroupWithHeaderAndFooterOnEveryPageAndTheCountAfterTheLast)
{
    SeedGroups(3);
    report->LoadFromText(Template(GroupBands()));
    ASSERT_TRUE(report->PrepareReport(true));
    const report::TPreparedReport& pages = report->PreparedPages();
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(TextsOf("Titulo"), (QStringList{"Página: 1", "Página: 2", "Página: 3"}));
    EXPECT_EQ(TextsOf("Pie"), (QStringList{"Pie 1", "Pie 2", "Pie 3"}));
    EXPECT_EQ(TextsOf("Codigo"), (QStringList{"1 - Grupo 1", "2 - Grupo 2", "3 - Grupo 3"}));
    // Asserted before the pointer is dereferenced. Page indexes start at 0, so Page(2) is the last
    // page.
    ASSERT_NE(pages.Page(2).Find("Total"), nullptr);
    EXPECT_EQ(pages.Page(2).Find("Total")->text, QStringLiteral("Número de Registros de Detalle: 3"));
    EXPECT_EQ(pages.Page(0).Find("Total"), nullptr);

    // Header at the top margin, the group under it, the footer at the bottom margin.
    EXPECT_DOUBLE_EQ(pages.Page(1).Find("Titulo")->rect.top(), 10.0);
    // Top margin 10, header band 20 and the text's own top 2 give 32.
    EXPECT_DOUBLE_EQ(pages.Page(1).Find("Codigo")->rect.top(), 10.0 + 20 + 2);
    EXPECT_DOUBLE_EQ(pages.Page(1).Find("Pie")->rect.bottom(), 279.4 - 10);
    EXPECT_DOUBLE_EQ(pages.Page(1).Find("Codigo")->rect.left(), 10.0);
}

// Without rows the master band prints nothing, yet the report still gets one page. COUNT yields 0
// rather than failing, and the full list of texts shows that no Codigo slipped in.
TEST_F(TemplateReport, AnEmptyListPrintsHeaderSummaryWithZeroAndFooter)
{
    SeedGroups(0);
    report->LoadFromText(Template(GroupBands()));
    report->PrepareReport(true);
    ASSERT_EQ(report->PreparedPages().PageCount(), 1);
    EXPECT_EQ(report->PreparedPages().Page(0).Texts(),
              (QStringList{"Página: 1", "Número de Registros de Detalle: 0", "Pie 1"}));
}

TEST_F(TemplateReport, BandsThatDoNotFitGoToTheNextPageAndTheDatasetStaysOnItsRecord)
{
    SeedGroups(12);
    // A record in the middle, so that a cursor left on the first or last row after the run would
    // show in the final check.
    groups->SetRecNo(5);
    // 40 mm bands without a page of their own: 5 fit between header and footer (259.4 - 20 - 5).
    report->LoadFromText(Template(GroupBands().replace(QStringLiteral(" startnewpage=\"true\""), QString())));
    report->PrepareReport(true);
    // The 234.4 mm between header and footer hold five bands (200 mm) but not six (240). Twelve
    // rows fall as 5, 5 and 2, and the 10 mm summary still fits on the third page.
    EXPECT_EQ(report->PreparedPages().PageCount(), 3);
    EXPECT_EQ(report->PreparedPages().Page(0).FindAll("Codigo").size(), 5u);
    EXPECT_EQ(report->PreparedPages().Page(2).Find("Total")->text, QStringLiteral("Número de Registros de Detalle: 12"));
    EXPECT_EQ(groups->RecNo(), 5);
}

// The argument of PrepareReport decides: true drops the earlier pages, false adds to them. Two
// rows give 2 pages, again 2 after the second run, then 2 + 2 = 4.
TEST_F(TemplateReport, PreparingAgainStartsAfreshAndAppendingKeepsThePagesBefore)
{
    SeedGroups(2);
    report->LoadFromText(Template(GroupBands()));
    report->PrepareReport(true);
    report->PrepareReport(true);
    EXPECT_EQ(report->PreparedPages().PageCount(), 2);
    report->PrepareReport(false);
    EXPECT_EQ(report->PreparedPages().PageCount(), 4);
}

// The text is written unescaped, as a designer would type it; the test escapes it for the XML. An
// empty format stands for no display format.
struct ExpressionCase {
    const char* text;
    const char* format;
    const char* expected;
};

// WithParamInterface adds GetParam without a second ::testing::Test base, which the fixture
// already brings in.
class TemplateExpressions : public ReportFixture, public ::testing::WithParamInterface<ExpressionCase> {};

// The separators of a Spanish locale for one test.
struct SpanishSeparators {
    SpanishSeparators()
    {
        rtl::SetThousandSeparator(QLatin1Char('.'));
        rtl::SetDecimalSeparator(QLatin1Char(','));
    }
    // Sets comma and point outright, whatever was in force before, and runs however the test ends,
    // so a failed case doesn't leave the Spanish separators behind.
    ~SpanishSeparators()
    {
        rtl::SetThousandSeparator(QLatin1Char(','));
        rtl::SetDecimalSeparator(QLatin1Char('.'));
    }
};

TEST_P(TemplateExpressions, PrintAsTheEngineRendersThem)
{
    // A named object lives to the end of the test. A temporary would be gone before PrepareReport
    // formats the numbers.
    const SpanishSeparators separators;
    // The row is chosen to make each function show: blanks around the name for Trim, a lower-case
    // letter for UpperCase, and a number over 999 for the thousand separator.
    SeedGroups({{7, QStringLiteral("  Turno de noche  "), rtl::Variant("d"), rtl::Variant(12345)}});
    const ExpressionCase& c = GetParam();
    // Expressions contain < and quotes, which would break the XML as they stand:
    // <QryGrupos."NOM_GRUT"> goes in as &lt;QryGrupos.&quot;NOM_GRUT&quot;&gt;.
    QString text = QString::fromUtf8(c.text).toHtmlEscaped();
    // Format and text are filled in by one arg call, so the "%2" that begins "%2.0n" is not taken
    // for the marker of the text.
    report->LoadFromText(
        Template(QStringLiteral("<band name=\"Datos\" kind=\"masterdata\" dataset=\"QryGrupos\" height=\"10\">"
                                "<text name=\"T\" width=\"150\" height=\"5\" format=\"%1\">%2</text></band>")
                     .arg(QString::fromUtf8(c.format), text)));
    report->PrepareReport(true);
    EXPECT_EQ(TextsOf("T"), QStringList{QString::fromUtf8(c.expected)});
}

// Number literals and FormatFloat masks keep the point as decimal sign, while results use the
// Spanish separators: 2.5 + 1 prints 3,5. "%2.0n" pads to two characters, so 7 becomes " 7", and
// groups thousands, so 12345 becomes 12.345. Copy counts from 1: three characters from the second
// of abcdef are bcd, and the next bracket adds 3. A bracket left open is printed as plain text,
// and a doubled quote inside a string stands for one.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateExpressions,
                         ::testing::Values(ExpressionCase{"Sin corchetes", "", "Sin corchetes"},
                                           ExpressionCase{"[Trim(<QryGrupos.\"NOM_GRUT\">)]|", "", "Turno de noche|"},
                                           ExpressionCase{"[QryGrupos.\"MIN_EMPL\"]", "", "12345"},
                                           ExpressionCase{"[QryGrupos.\"MIN_EMPL\"]", "%2.0n", "12.345"},
                                           ExpressionCase{"[QryGrupos.\"COD_GRUT\"]", "%2.0n", " 7"},
                                           ExpressionCase{"[UpperCase(<QryGrupos.\"TIP_ROTT\">)]", "", "D"},
                                           ExpressionCase{"[QryGrupos.\"COD_GRUT\" * 2 + 1]", "", "15"},
                                           ExpressionCase{"[IIF(<QryGrupos.\"COD_GRUT\"> > 5, 'alto', 'bajo')]", "", "alto"},
                                           ExpressionCase{"[Copy('abcdef', 2, 3)][Length('abc')]", "", "bcd3"},
                                           ExpressionCase{"[FormatFloat('#,##0.00', 1234.5)]", "", "1.234,50"},
                                           ExpressionCase{"[2.5 + 1]", "", "3,5"},
                                           ExpressionCase{"sin cerrar [PAGE#", "", "sin cerrar [PAGE#"},
                                           ExpressionCase{"['a''b' + 'c']", "", "a'bc"}));

// One null is in a numeric column and one in a text column. The bar between the two expressions
// proves that the text itself was printed and that neither null became a 0 or a padded blank.
TEST_F(TemplateReport, NullValuesPrintNothingEvenWithANumberFormat)
{
    SeedGroups({{1, QStringLiteral("G"), rtl::Variant(rtl::Variant::Null), rtl::Variant(rtl::Variant::Null)}});
    report->LoadFromText(
        Template(QStringLiteral("<band name=\"Datos\" kind=\"masterdata\" dataset=\"QryGrupos\" height=\"10\">"
                                "<text name=\"T\" width=\"50\" height=\"5\" format=\"%2.0n\">"
                                "[QryGrupos.\"MIN_EMPL\"]|[QryGrupos.\"TIP_ROTT\"]</text></band>")));
    report->PrepareReport(true);
    EXPECT_EQ(TextsOf("T"), QStringList{"|"});
}

TEST_F(TemplateReport, DateAndTimeAreThoseOfThePreparation)
{
    SeedGroups(1);
    report->LoadFromText(
        Template(QStringLiteral("<band name=\"Datos\" kind=\"masterdata\" dataset=\"QryGrupos\" height=\"10\">"
                                "<text name=\"T\" width=\"80\" height=\"5\">[DATE] [TIME]</text></band>")));
    report->PrepareReport(true);
    // The expected text is built from the report's own time stamp. Reading the clock here would
    // fail whenever a second passed between the preparation and the check.
    const QDateTime at = report->PreparedPages().PreparedAt;
    EXPECT_EQ(TextsOf("T"), QStringList{rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), at)});
}

TEST_F(TemplateReport, FaultyExpressionsRaiseWithTheirText)
{
    // One row, so that the band prints and its text is evaluated.
    SeedGroups(1);
    // In order: an unknown dataset, an unknown field, an undeclared name, a wrong number of
    // arguments, a count of an unknown band, an incomplete expression and an unknown function.
    // Loading stands outside the expectation, so the error has to come from the preparation. The
    // same report is loaded again after each failure, so a throw must leave it usable.
    for (const char* text : {"[QryNada.\"X\"]", "[QryGrupos.\"NO_EXISTE\"]", "[NoDeclarada]", "[Trim(1, 2)]",
                             "[COUNT(NoBanda)]", "[1 +]", "[Desconocida(1)]"}) {
        report->LoadFromText(
            Template(QStringLiteral("<band name=\"Datos\" kind=\"masterdata\" dataset=\"QryGrupos\" height=\"10\">"
                                    "<text name=\"T\" width=\"80\" height=\"5\">%1</text></band>")
                         .arg(QString::fromUtf8(text).toHtmlEscaped())));
        EXPECT_THROW(report->PrepareReport(true), EReportError) << text;
    }
}

TEST_F(TemplateReport, GrowingTextsPushDownWhatTheyOverlapAndTheBandGrowsWithThem)
{
    // The name has to be far wider than its 30 mm box, as the whole test rests on it wrapping.
    SeedCompany(QStringLiteral("Compañía de servicios generales de mantenimiento y limpieza industrial del norte"));
    report->LoadFromText(Template(QStringLiteral(
        "<band name=\"Cabecera\" kind=\"reporttitle\" height=\"12\" stretch=\"true\">"
        "<text name=\"Nombre\" left=\"40\" top=\"0\" width=\"30\" height=\"4\" "
        "stretch=\"maxheight\">[QryEmpresa.\"NOM_EMPR\"]</text>"
        "<text name=\"Nit\" left=\"40\" top=\"5\" width=\"30\" height=\"4\" shift=\"overlapped\">NIT</text>"
        "<text name=\"Lejos\" left=\"100\" top=\"5\" width=\"30\" height=\"4\" shift=\"overlapped\">lejos</text>"
        "<text name=\"Siempre\" left=\"100\" top=\"8\" width=\"30\" height=\"4\" shift=\"always\">siempre</text>"
        "<text name=\"Fijo\" left=\"0\" top=\"0\" width=\"30\" height=\"4\">fijo</text></band>"
        "<band name=\"Resumen\" kind=\"reportsummary\" height=\"5\">"
        "<text name=\"Despues\" width=\"30\" height=\"4\">fin</text></band>")));
    report->PrepareReport(true);
    const report::TPreparedPage& page = report->PreparedPages().Page(0);
    const QRectF name = page.Find(QStringLiteral("Nombre"))->rect;
    // Growth is measured from the page because wrapping depends on the fonts at hand. The NIT was
    // designed at 5 mm in a band that starts at the top margin of 10. With a growth of 8, say, it
    // would stand at 23, Siempre at 26 and the band's bottom at 30.
    const double growth = page.Find(QStringLiteral("Nit"))->rect.top() - (10 + 5);
    ASSERT_GT(growth, 5.0) << "the long name wraps onto several lines and pushes the NIT down";
    // Lejos starts at 100 mm and the name spans only 40 to 70, so the two never overlap and it
    // stays put, though its shift mode is the same as the NIT's.
    EXPECT_DOUBLE_EQ(page.Find(QStringLiteral("Lejos"))->rect.top(), 10 + 5);
    EXPECT_NEAR(page.Find(QStringLiteral("Siempre"))->rect.top(), 10 + 8 + growth, 1e-6);
    // Without stretch or shift attributes an element keeps its size even when its band grows.
    EXPECT_DOUBLE_EQ(page.Find(QStringLiteral("Fijo"))->rect.height(), 4);
    // Siempre ends at 8 + 4 = 12, the design height of the band, and moves with the growth, so its
    // bottom marks the bottom of the stretched band.
    const double bandBottom = page.Find(QStringLiteral("Siempre"))->rect.bottom();
    // Despues gives no top and so sits at the top of the summary, which must begin where the
    // stretched title ends.
    EXPECT_NEAR(page.Find(QStringLiteral("Despues"))->rect.top(), bandBottom, 1e-6);
    // Stretched to the band's bottom.
    EXPECT_NEAR(name.bottom(), bandBottom, 1e-6);
}

TEST_F(TemplateReport, ThePictureComesFromTheBlobAndAMissingLogoLeavesTheBoxEmpty)
{
    const QByteArray png = LogoPng(8, 4, Qt::red);
    const QString bands = QStringLiteral("<band name=\"Cabecera\" kind=\"pageheader\" height=\"25\">"
                                         "<picture name=\"Picture1\" width=\"40\" height=\"25\" dataset=\"QryEmpresa\" "
                                         "field=\"BMP_REPO\"/></band>");
    SeedCompany(QStringLiteral("Empresa"), png);
    report->LoadFromText(Template(bands));
    report->PrepareReport(true);
    const report::TPreparedPage page = report->PreparedPages().Page(0);
    const report::TDrawItem* picture = page.Find(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    // The item carries the image in its own 8 by 4 pixels; the 40 by 25 mm box is kept apart in
    // the rectangle, placed at the margins because the element gives no left or top.
    EXPECT_EQ(picture->image.size(), QSize(8, 4));
    EXPECT_EQ(picture->rect, QRectF(10, 10, 40, 25));

    // The template isn't loaded again: the second preparation must read the reopened dataset and
    // not reuse the first picture. The element is still on the page, only its image is null.
    SeedCompany(QStringLiteral("Empresa"));
    report->PrepareReport(true);
    EXPECT_TRUE(report->PreparedPages().Page(0).Find(QStringLiteral("Picture1"))->image.isNull());
}

// ---- variables

const char* const kVariables = "<category name=\" Globales\">"
                               "<variable name=\"gStCodUsua\"/>"
                               "<variable name=\"gStTitRepo\" expression=\"''\"/>"
                               "<variable name=\"gStDoble\" expression=\"2 * 21\"/>"
                               "</category><category name=\" Reporte\"><variable name=\"gSmCodEmpr\"/></category>";

// A title band needs no dataset, so these tests seed nothing. The bars show which of the four
// values came out empty.
QString VariableBand()
{
    return QStringLiteral(
        "<band name=\"Datos\" kind=\"reporttitle\" height=\"10\">"
        "<text name=\"T\" width=\"150\" height=\"5\">[gStCodUsua]|[gStTitRepo]|[gStDoble]|[gSmCodEmpr]</text>"
        "</band>");
}

TEST_F(TemplateReport, TheValueEventAnswersVariablesAndDeclaredValuesPrintWhereItDoesNot)
{
    QStringList asked;
    // The handler captures a local by reference, so it is valid only while the test body runs. It
    // leaves value alone for gStTitRepo and gStDoble, whose declared expressions then apply: ''
    // prints nothing and 2 * 21 prints 42.
    report->OnGetValue = [&](const QString& name, rtl::Variant& value) {
        asked << name;
        if (name == QLatin1String("gStCodUsua"))
            value = rtl::Variant("ADMIN");
        if (name == QLatin1String("gSmCodEmpr"))
            value = rtl::Variant(3);
    };
    report->LoadFromText(Template(VariableBand(), QString(), QString::fromLatin1(kVariables)));
    report->PrepareReport(true);
    EXPECT_EQ(TextsOf("T"), QStringList{"ADMIN||42|3"});
    // The event is asked first, even for variables that have an expression, and once for each of
    // the four, in the order they are printed.
    EXPECT_EQ(asked, (QStringList{"gStCodUsua", "gStTitRepo", "gStDoble", "gSmCodEmpr"}));
    EXPECT_EQ(report->Variables().Categories(), (QStringList{" Globales", " Reporte"}));
    EXPECT_EQ(report->VariableValue(QStringLiteral("gStDoble")).AsInteger(), 42);
}

// A declared variable without an expression prints as empty, unlike an undeclared name, which
// raises an error. Only gStDoble has something to show.
TEST_F(TemplateReport, WithoutEventAndDeclarationAVariablePrintsEmpty)
{
    report->LoadFromText(Template(VariableBand(), QString(), QString::fromLatin1(kVariables)));
    report->PrepareReport(true);
    EXPECT_EQ(TextsOf("T"), QStringList{"||42|"});
}

// Evaluating gA needs gA again. The cycle has to be noticed and reported, or the evaluation would
// recurse without end.
TEST_F(TemplateReport, AVariableThatRefersToItselfRaises)
{
    report->LoadFromText(Template(QStringLiteral("<band name=\"Datos\" kind=\"reporttitle\" height=\"10\">"
                                                 "<text name=\"T\" width=\"150\" height=\"5\">[gA]</text></band>"),
                                  QString(), QStringLiteral("<variable name=\"gA\" expression=\"gA + 1\"/>")));
    EXPECT_THROW(report->PrepareReport(true), EReportError);
}

// ---- script

const char* const kCaptionScript = R"(
gStTipRota = ''
function mdtGruposOnBeforePrint(sender)
  local tipo = UpperCase(Trim(Field('QryGrupos', 'TIP_ROTT') or ''))
  if tipo == 'D' then gStTipRota = 'Diaria' else gStTipRota = 'No establecida' end
  if Field('QryGrupos', 'MIN_EMPL') == 10 then SetText('Marca', 'Si') else SetText('Marca', 'No') end
  SetVar('gStVisto', sender .. ' ' .. Count(sender) .. ' ' .. Page())
end
)";

TEST_F(TemplateReport, TheBandProcedureSetsScriptVariablesAndElementTextsForEveryRow)
{
    // The script trims and upper-cases the rotation: " d " becomes D and gives Diaria, X does not
    // match, and null is turned into '' by the "or" and doesn't match either. The minimums 10, 20
    // and 10 give Si, No, Si.
    SeedGroups({{1, QStringLiteral("A"), rtl::Variant(" d "), rtl::Variant(10)},
                {2, QStringLiteral("B"), rtl::Variant("X"), rtl::Variant(20)},
                {3, QStringLiteral("C"), rtl::Variant(rtl::Variant::Null), rtl::Variant(10)}});
    // gStTipRota exists only as a global of the script, while gStVisto is declared in the template
    // and set through SetVar; both must resolve in expressions. The replacement hooks the
    // procedure to the master band.
    report->LoadFromText(Template(
        GroupBands(QStringLiteral("<text name=\"Tipo\" top=\"8\" width=\"50\" height=\"5\">[gStTipRota]</text>"
                                  "<text name=\"Marca\" top=\"14\" width=\"50\" height=\"5\">texto del diseño</text>"
                                  "<text name=\"Visto\" top=\"20\" width=\"50\" height=\"5\">[gStVisto]</text>"))
            .replace(QStringLiteral("startnewpage=\"true\""),
                     QStringLiteral("startnewpage=\"true\" onbeforeprint=\"mdtGruposOnBeforePrint\"")),
        QString::fromLatin1(kCaptionScript), QStringLiteral("<variable name=\"gStVisto\"/>")));
    report->PrepareReport(true);
    // The procedure has to run before the band's texts are evaluated; otherwise each row would
    // show the value left by the row before.
    EXPECT_EQ(TextsOf("Tipo"), (QStringList{"Diaria", "No establecida", "No establecida"}));
    EXPECT_EQ(TextsOf("Marca"), (QStringList{"Si", "No", "Si"}));
    // Count excludes the row about to print, hence 0, 1, 2. The page number is already that of the
    // new page, so the page break comes before the procedure.
    EXPECT_EQ(TextsOf("Visto"), (QStringList{"mdtGrupos 0 1", "mdtGrupos 1 2", "mdtGrupos 2 3"}));

    // The template keeps its own text: each run starts from it.
    EXPECT_EQ(report->Template().FindElement(QStringLiteral("Marca"))->text, QStringLiteral("texto del diseño"));
}

TEST_F(TemplateReport, AScriptErrorEndsThePreparationWithItsMessage)
{
    SeedGroups(1);
    report->LoadFromText(
        Template(GroupBands().replace(QStringLiteral("startnewpage=\"true\""), QStringLiteral("onbeforeprint=\"Falla\"")),
                 QStringLiteral("function Falla(s) error('sin turno') end")));
    // A try block instead of EXPECT_THROW, because the message is checked too. It is searched and
    // not compared whole, since Lua's error puts the position in front of the text.
    try {
        report->PrepareReport(true);
        FAIL() << "no error";
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("sin turno"))) << e.what();
    }
}

} // namespace
} // namespace testing_report
