// The work-group report over the real server: its pages, header and footer, the
// answers of its value event, the captions its script computes and its step table.

#include "tests/workgroups/ReportFixture.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "suite/components/ZNotas.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

#include <QScopeGuard>

namespace rptest {

namespace {

using nmvolpa::kSteps;

// Checks the printed report by element name: a test seeds work groups, creates the main form,
// prepares the report and compares the text of named elements on each page. Seeding has to come
// first, because the form opens the groups when it is created; values read while preparing, such
// as the user, the title or the separators, may be set after it. A test that does not seed works
// on the demo data, and two need no pages at all: they question the value event or the template
// directly.
class ReportTemplateTest : public ReportFixture {};

// Builds the name of a cell in the step table: step 3 and "Codigo" give "Paso3Codigo". The step is
// not padded with zeros.
QString Cell(int step, const char* column) { return QStringLiteral("Paso%1%2").arg(step).arg(QLatin1String(column)); }

// ---------------------------------------------------------------- pages

TEST_F(ReportTemplateTest, EveryGroupHasItsPageAndTheSummaryCountsThemAfterTheLast)
{
    // The blanks around the first name are there to be trimmed: it has to print as "7 -
    // Producción".
    SeedGroups({{.code = 7, .name = QStringLiteral("  Producción  ")},
                {.code = 8, .name = QStringLiteral("Bodega")},
                {.code = 9, .name = QStringLiteral("Vigilancia")}});
    CreateMainForm();

    // Prepare() returns its pages by value; binding them to a const reference keeps them alive to
    // the end of the test.
    const auto& pages = Prepare();

    // Fatal, because the checks below index the pages.
    ASSERT_EQ(pages.size(), 3u);
    const QStringList groups{QStringLiteral("7 - Producción"), QStringLiteral("8 - Bodega"),
                             QStringLiteral("9 - Vigilancia")};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(pages[i], QStringLiteral("MemoGrupo")), groups[static_cast<qsizetype>(i)]);
        EXPECT_EQ(pages[i].FindAll(QStringLiteral("MemoGrupo")).size(), 1u);
        EXPECT_EQ(TextOf(pages[i], QStringLiteral("MemoPagina")), QStringLiteral("Página: %1").arg(i + 1));
        EXPECT_NE(pages[i].Find(QStringLiteral("MemoPrograma")), nullptr);
        // Covers both sides at once: the summary has to be on the last page and must be missing
        // from the two before it.
        EXPECT_EQ(pages[i].Find(QStringLiteral("MemoRegistros")) != nullptr, i == 2);
    }
    EXPECT_EQ(TextOf(pages[2], QStringLiteral("MemoRegistros")), QStringLiteral("Número de Registros de Detalle: 3"));
    // The summary follows the group on its page.
    EXPECT_GT(pages[2].Find(QStringLiteral("MemoRegistros"))->rect.top(),
              pages[2].Find(QStringLiteral("Paso32Turno"))->rect.bottom());
}

TEST_F(ReportTemplateTest, AnEmptyListPrintsTheHeaderAZeroCountAndTheFooter)
{
    // Takes the demo groups away and puts none in their place, so the main form opens an empty
    // list.
    SeedGroups({});
    CreateMainForm();

    const auto& pages = Prepare();

    // Without a group there is still one page, which carries the header, the count and the footer.
    // The elements of the group and of its steps must not be on it, not even with empty text.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoEmpresa")), QStringLiteral("Industrias del Valle S.A."));
    EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoRegistros")), QStringLiteral("Número de Registros de Detalle: 0"));
    EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoMarca")), QStringLiteral("Zorvel by Velanne"));
    EXPECT_EQ(pages[0].Find(QStringLiteral("MemoGrupo")), nullptr);
    EXPECT_EQ(pages[0].Find(QStringLiteral("Paso1Turno")), nullptr);
}

TEST_F(ReportTemplateTest, HeaderAndFooterShowTheCompanyTitleProgramAndUser)
{
    SeedGroups({{.code = 1}});
    CreateMainForm();
    // Set after the form exists and before Prepare(): the user's code is taken when the pages are
    // made.
    forms::gStCodiUsua = QStringLiteral("JPEREZ");

    const auto& pages = Prepare();

    ASSERT_EQ(pages.size(), 1u);
    const report::TPreparedPage& page = pages[0];
    EXPECT_EQ(TextOf(page, QStringLiteral("MemoNit")), QStringLiteral("NIT: 900123456-7"));
    EXPECT_EQ(TextOf(page, QStringLiteral("MemoTitulo")), QStringLiteral("Definición de Grupos de Trabajo"));
    // The subtitle has to be printed with an empty text. Were the element missing, TextOf would
    // return its note and the comparison would fail.
    EXPECT_EQ(TextOf(page, QStringLiteral("MemoSubtitulo")), QString());
    EXPECT_EQ(TextOf(page, QStringLiteral("MemoPrograma")), QStringLiteral("Zorvel: ZNmVolpa"));
    EXPECT_EQ(TextOf(page, QStringLiteral("MemoUsuario")), QStringLiteral("Usuario: JPEREZ"));
    EXPECT_EQ(TextOf(page, QStringLiteral("MemoFabricante")), QStringLiteral("Halvorin"));
    EXPECT_TRUE(page.Find(QStringLiteral("MemoFabricante"))->font.italic);
    const report::TDrawItem* logo = page.Find(QStringLiteral("Picture1"));
    // Fatal, as the image is read through this pointer next.
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->image.isNull());
    // The footer sits at the bottom margin, the header at the top one.
    EXPECT_NEAR(page.Find(QStringLiteral("MemoEmpresa"))->rect.top(), 10, 0.01);
    // The bottom margin is 10 mm; the extra 0.01 only allows for rounding in the layout.
    EXPECT_LE(page.Find(QStringLiteral("MemoPrograma"))->rect.bottom(), page.height - 10 + 0.01);
}

// ---------------------------------------------------------------- value event

TEST_F(ReportTemplateTest, TheValueEventAnswersItsFiveNamesInAnyCaseAndWithBlanks)
{
    // Needs no pages: the event is called directly on the data module, with the main form there
    // because the answers depend on the running module.
    CreateMainForm();
    // The application's tag is what "gSmCodEmpr" has to answer. Company 2 is not the one whose
    // groups the form opens, so a fixed 1 would be noticed.
    app->SetTag(2);
    forms::gStCodiUsua = QStringLiteral("JPEREZ");
    struct Case {
        const char* name;
        rtl::Variant expected;
    };
    // Case and blanks at either end do not matter, tabs and line ends included, but a blank inside
    // the name does: "gSt TitRepo" is not answered. "gStStiRepo" is answered with an empty text,
    // which differs from no answer because it replaces the value passed in.
    const Case cases[] = {
        {"gStTitRepo", QStringLiteral("Definición de Grupos de Trabajo")},
        {"GSTTITREPO", QStringLiteral("Definición de Grupos de Trabajo")},
        {" \tgsttitrepo \r\n", QStringLiteral("Definición de Grupos de Trabajo")},
        {"gStStiRepo", QString()},
        {"gstcodusua ", QStringLiteral("JPEREZ")},
        {"GstNomProg", QStringLiteral("ZNmVolpa")},
        {" gSmCodEmpr", 2},
        // Not answered: the value passed stays.
        {"gStDateFormat", QStringLiteral("sin cambio")},
        {"gSt TitRepo", QStringLiteral("sin cambio")},
        {"", QStringLiteral("sin cambio")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that an unanswered name cannot seem right through the answer
        // of the case before.
        rtl::Variant value(QStringLiteral("sin cambio"));
        dm->frxRptNmVolpaGetValue(QString::fromUtf8(c.name), value);
        EXPECT_TRUE(value == c.expected) << value.ToStringOrEmpty().toStdString();
    }
}

TEST_F(ReportTemplateTest, TheTitleFollowsTheNotesComponentAndTheDeclaredValuesPrintWhereNothingAnswers)
{
    SeedGroups({{.code = 1}});
    CreateMainForm();
    // Changed after the form was created and before the pages are made, which shows that the title
    // is asked of the component each time rather than kept from the load.
    form->NotasZorvel->SetTituloForma(QStringLiteral("Otro título"));
    // A variable that the event does not answer prints what the template declares.
    Report().Variables().Find(QStringLiteral("gStDateFormat"))->expression = QStringLiteral("'dd/mm/yyyy'");
    // Puts the variable in an element known to print, the page number's, by changing the loaded
    // template; this has to happen before Prepare(). The brackets mark an expression, and the
    // quotes in the value declared above make it a text, so they do not print.
    for (report::TTemplateBand& band : Report().Template().pages[0].bands)
        for (report::TTemplateElement& element : band.elements)
            if (element.name == QLatin1String("MemoPagina"))
                element.text = QStringLiteral("[gStDateFormat]");

    const auto& pages = Prepare();

    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoTitulo")), QStringLiteral("Otro título"));
    EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoPagina")), QStringLiteral("dd/mm/yyyy"));
}

TEST_F(ReportTemplateTest, TheTemplateDeclaresItsVariablesUnderTheirCategories)
{
    // Needs neither form nor pages, as the variables come with the template.
    const report::TReportVariables& variables = Report().Variables();
    QStringList entries;
    // Flattens the list so that order, kind and value are compared in one go: a category gives "[
    // Globales]", with the blank that begins its name, a variable "gStCodUsua=". A variable
    // declared with nothing after the equals sign is told apart from one declared as the empty
    // text ''.
    for (const report::TReportVariable& v : variables.Entries())
        entries << (v.isCategory ? QStringLiteral("[%1]").arg(v.name) : v.name + QLatin1Char('=') + v.expression);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("[ Globales]"), QStringLiteral("gStCodUsua="), QStringLiteral("gStDateFormat="),
                           QStringLiteral("gStNomProg="), QStringLiteral("gStTitRepo=''"), QStringLiteral("gStStiRepo=''"),
                           QStringLiteral("[ Reporte]"), QStringLiteral("gSmCodEmpr=")}));
    EXPECT_EQ(Report().Template().dataSets,
              (QStringList{QStringLiteral("QryGnEmpre"), QStringLiteral("QryNmVolpa"), QStringLiteral("QryNmTurno")}));
}

// ---------------------------------------------------------------- captions

TEST_F(ReportTemplateTest, CaptionsOfRotationTypeTakeRestAndRestRotation)
{
    struct Case {
        // One row is one group; an empty optional is written to the database as null.
        std::optional<QString> rotation, takeRest, restRotation;
        const char* tipRota;
        const char* tomDeem;
        const char* rotDesc;
    };
    const std::optional<QString> null;
    // The rotation letter counts in either case, and a blank, a null or another letter gives "No
    // establecida". The two yes/no fields differ: "s" is a yes for taking the rest but a no for
    // rotating it, as the second row shows. Whatever is not a yes, null included, prints "No".
    const std::vector<Case> cases = {
        {QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("S"), "Diaria", "Si", "Si"},
        {QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("s"), "Diaria", "Si", "No"},
        {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"), "Semanal", "No", "No"},
        {QStringLiteral("s"), QStringLiteral(" "), QStringLiteral(" "), "Semanal", "No", "No"},
        {QStringLiteral("Q"), null, null, "Quincenal", "No", "No"},
        {QStringLiteral("q"), QStringLiteral("S"), QStringLiteral("S"), "Quincenal", "Si", "Si"},
        {QStringLiteral("M"), QStringLiteral("X"), QStringLiteral("N"), "Mensual", "No", "No"},
        {QStringLiteral("m"), QStringLiteral("S"), QStringLiteral("N"), "Mensual", "Si", "No"},
        {QStringLiteral("X"), QStringLiteral("N"), QStringLiteral("N"), "No establecida", "No", "No"},
        {QStringLiteral(" "), QStringLiteral("N"), QStringLiteral("N"), "No establecida", "No", "No"},
        {null, QStringLiteral("N"), QStringLiteral("S"), "No establecida", "No", "Si"},
    };
    std::vector<Group> groups;
    // Codes rise with the index, so page i belongs to case i and the trace below names the group's
    // code.
    for (std::size_t i = 0; i < cases.size(); ++i)
        groups.push_back({.code = static_cast<int>(i) + 1,
                          .rotation = cases[i].rotation,
                          .takeRest = cases[i].takeRest,
                          .restRotation = cases[i].restRotation});
    SeedGroups(groups);
    CreateMainForm();

    const auto& pages = Prepare();

    // Fatal, since both lists are walked with one index.
    ASSERT_EQ(pages.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(TextOf(pages[i], QStringLiteral("MemoTipRota")), QString::fromUtf8(cases[i].tipRota));
        EXPECT_EQ(TextOf(pages[i], QStringLiteral("MemoTomDeem")), QString::fromUtf8(cases[i].tomDeem));
        EXPECT_EQ(TextOf(pages[i], QStringLiteral("Memo185")), QString::fromUtf8(cases[i].rotDesc));
    }
}

// ---------------------------------------------------------------- numbers and steps

TEST_F(ReportTemplateTest, CodesAndHeadCountsOfFourDigitsPrintWithTheLocalesThousandsSeparator)
{
    // 1234, 1500 and 12000 are long enough to need a separator. Shift 5 in the second step is
    // there for the opposite end, the padding of a short number.
    SeedGroups({{.code = 1, .minEmployees = 1500, .maxEmployees = 12000, .steps = {{1, 1234, 7, 1}, {2, 5, 2, 0}}}});
    CreateMainForm();

    // The separators are shared by the whole process. The guard puts them back even when a fatal
    // assertion leaves the test early, so later tests do not inherit the Spanish ones.
    const auto restore = qScopeGuard([] {
        rtl::SetThousandSeparator(u',');
        rtl::SetDecimalSeparator(u'.');
    });
    const std::pair<QLocale, QChar> locales[] = {{QLocale(QLocale::Spanish, QLocale::Spain), u'.'},
                                                 {QLocale(QLocale::English, QLocale::UnitedStates), u','}};
    for (const auto& [locale, sep] : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        rtl::GetFormatSettings(locale);
        // Set after the locale's own settings have been taken over, so that this date format is
        // the one in force for both locales.
        rtl::SetShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Prepared again for each locale from the same groups, so a difference in the pages comes
        // from the format settings alone.
        const auto& pages = Prepare();

        ASSERT_EQ(pages.size(), 1u);
        const QString s(sep);
        // The shift code 1234 prints as "1.234" for Spain and "1,234" for the United States.
        EXPECT_EQ(TextOf(pages[0], Cell(1, "Codigo")), QStringLiteral("1") + s + QStringLiteral("234"));
        EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoMinEmpl")), QStringLiteral("1") + s + QStringLiteral("500"));
        EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoMaxEmpl")), QStringLiteral("12") + s + QStringLiteral("000"));
        // At least two characters.
        EXPECT_EQ(TextOf(pages[0], Cell(2, "Codigo")), QStringLiteral(" 5"));
        // The other numbers print as they are.
        EXPECT_EQ(TextOf(pages[0], Cell(1, "Duracion")), QStringLiteral("7"));
        // The hours need the other separator: 8.5 prints as "8,5" where the thousands have a
        // point, which shows that the two settings are not mixed up.
        EXPECT_EQ(TextOf(pages[0], QStringLiteral("MemoIntHora")),
                  QStringLiteral("8") + locale.decimalPoint() + QStringLiteral("5"));
    }
}

TEST_F(ReportTemplateTest, EveryGroupPrintsAll32StepRowsWithTheirOwnFields)
{
    // Steps with the irregular names filled, the others empty; shift 12 of company 1
    // is "Disponibilidad", 3 is "Noche 22:00 a 06:00".
    const std::vector<std::array<int, 4>> filled{{1, 3, 7, 1},    {9, 12, 9, 2},  {10, 3, 10, 3},
                                                 {12, 12, 12, 4}, {13, 3, 13, 5}, {32, 12, 32, 6}};
    // The second group has no steps, to show that its rows are printed all the same.
    SeedGroups({{.code = 1, .steps = filled}, {.code = 2}});
    CreateMainForm();

    const auto& pages = Prepare();

    ASSERT_EQ(pages.size(), 2u);
    // The top of the first row is the base from which the others are measured below.
    const double firstTop = pages[0].Find(Cell(1, "Turno"))->rect.top();
    for (const nmvolpa::StepNames& step : kSteps) {
        SCOPED_TRACE(step.number);
        // Looks the step up by its number, the first value of each entry; a step that is not in
        // the list must print empty cells.
        const auto it = std::find_if(filled.begin(), filled.end(), [&](const auto& f) { return f[0] == step.number; });
        const bool isFilled = it != filled.end();
        const report::TPreparedPage& page = pages[0];
        // The step number prints in filled and empty rows alike. Step 9, for example, has to read
        // 9, "12", "Disponibilidad", "9" and "2", while step 2 shows only its number.
        EXPECT_EQ(TextOf(page, Cell(step.number, "Turno")), QString::number(step.number));
        EXPECT_EQ(TextOf(page, Cell(step.number, "Codigo")),
                  isFilled ? rtl::Format(QStringLiteral("%2.0n"), (*it)[1]) : QString());
        // The filled steps use shifts 3 and 12 only, so a code that is not 3 has to be 12.
        EXPECT_EQ(TextOf(page, Cell(step.number, "Nombre")), !isFilled       ? QString()
                                                             : (*it)[1] == 3 ? QStringLiteral("Noche 22:00 a 06:00")
                                                                             : QStringLiteral("Disponibilidad"));
        EXPECT_EQ(TextOf(page, Cell(step.number, "Duracion")), isFilled ? QString::number((*it)[2]) : QString());
        EXPECT_EQ(TextOf(page, Cell(step.number, "Descanso")), isFilled ? QString::number((*it)[3]) : QString());
        // Rows are 4 mm apart, so row 32 starts 4 * 31 = 124 mm below the first. A cell bound to
        // the wrong row would show here even if its text were right.
        EXPECT_NEAR(page.Find(Cell(step.number, "Codigo"))->rect.top(), firstTop + 4 * (step.number - 1), 0.01);
        // The group without steps prints its rows too, with empty cells.
        EXPECT_EQ(TextOf(pages[1], Cell(step.number, "Turno")), QString::number(step.number));
        EXPECT_EQ(TextOf(pages[1], Cell(step.number, "Nombre")), QString());
    }
    // The table stops at 32 steps; a further row must not exist.
    EXPECT_EQ(pages[0].Find(Cell(33, "Turno")), nullptr);
    // The table ends with the band.
    EXPECT_NEAR(pages[0].Find(Cell(32, "Turno"))->rect.bottom() - pages[0].Find(QStringLiteral("LblGrupo"))->rect.top(),
                153 - 2, 0.01);
}

} // namespace

} // namespace rptest
