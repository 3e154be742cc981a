// The main form as the load creates it: its creation sequence, its properties, its
// layout of a work group and its grid.

#include "tests/workgroups/MainFormFixture.h"

#include "host/Instances.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/components/ZNotas.h"
#include "suite/components/ZPField.h"
#include "suite/components/ZSDBQbe.h"
#include "suite/components/ZorvelDBgrid.h"
#include "suite/forms/LoginGlobals.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/Steps.h"
#include "workgroups/UNmVolpa.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace mftest {

namespace {

using nmvolpa::kSteps;

class MainFormTest : public MainFormFixture {};

// ---------------------------------------------------------------- creation

TEST_F(MainFormTest, MasterHandlerRunsWithBindingsAndProgramSettingsInPlace)
{
    // Snapshot of what the creation handler could see. Its defaults differ from the expected
    // values, so a member left unfilled fails its check.
    struct Seen {
        QString program;
        int parameter = -1;
        bool sourceBound = false;
        bool qbeBound = false;
    };
    // Stays empty until the fetch arrives, which lets the test tell a handler that fetched nothing
    // from one that saw wrong values.
    std::optional<Seen> seen;
    // The master's creation handler begins by listing the companies.
    server->onFetch = [&](const QString& provider) {
        // Keeps the first fetch of this provider. A later one would overwrite the snapshot with
        // the state after creation.
        if (seen || provider != QLatin1String("DtsPTemporal"))
            return;
        // Runs while CreateMainForm is still at work, so the form is reached through the global,
        // which must already be set when the handler fetches.
        seen = Seen{forms::gStNombProg, forms::gByParametro, nmvolpa::FrmNmVolpa->dtsFrm->DataSet() == dm->QryVolpa,
                    nmvolpa::FrmNmVolpa->DBQbe1->Dataset() == dm->QryVolpa};
    };
    CreateMainForm();

    // Stops here if the handler made no such fetch, because the lines below dereference the
    // optional.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->program, QStringLiteral("ZNmVolpa"));
    EXPECT_EQ(seen->parameter, 3);
    EXPECT_TRUE(seen->sourceBound);
    EXPECT_TRUE(seen->qbeBound);
    EXPECT_EQ(form->pgc1->ActivePageIndex(), 0);
    EXPECT_EQ(form->pgc1->ActivePage()->Caption(), QStringLiteral("Turnos 1-10"));
}

TEST_F(MainFormTest, CreationOpensTheLoginCompanysWorkGroups)
{
    // Has to precede the creation, which takes the company to open from this global.
    forms::gStParEmp = QStringLiteral("2");
    CreateMainForm();

    EXPECT_EQ(app->Tag(), 2);
    EXPECT_EQ(forms::gStCodiEmpr, QStringLiteral("2"));
    ASSERT_TRUE(dm->QryVolpa->Active());
    // Checked before the loop, which would pass on an empty dataset without comparing a single
    // row.
    EXPECT_EQ(dm->QryVolpa->RecordCount(), 2);
    for (dm->QryVolpa->First(); !dm->QryVolpa->Eof(); dm->QryVolpa->Next())
        EXPECT_EQ(dm->QryVolpa->FieldByName(QStringLiteral("COD_EMPR")).AsInteger(), 2);
    // The company dataset of the report header and the step links follow the company.
    EXPECT_EQ(server->Count(QStringLiteral("Fetch DtsGnEmpre 2")), 1);
    // An exact count, so looking the links up a second time during creation fails as well as not
    // looking them up.
    EXPECT_EQ(server->Count(QStringLiteral("Invoke BuscarPathProgramaArreglo")), 1);
}

TEST_F(MainFormTest, NotesKeepTheUserOfCreationWhileCodiUsuaFollowsTheGlobal)
{
    // The second pass creates the form with no user at all. The notes must then stay empty even
    // after the global has been given a value.
    for (const QString& user : {QStringLiteral("ADMIN"), QString()}) {
        SCOPED_TRACE(user.toStdString());
        forms::gStParUsu = user;
        CreateMainForm();
        EXPECT_EQ(form->CodiUsua(), user);
        EXPECT_EQ(form->ZNotas1->Usuario(), user);

        // Changing the globals after creation separates a value read at each call from one taken
        // once: CodiUsua answers OTRO, while ZNotas1 still holds the user of this pass.
        forms::gStCodiUsua = QStringLiteral("OTRO");
        forms::gStNombProg = QStringLiteral("ZOtro");
        EXPECT_EQ(form->CodiUsua(), QStringLiteral("OTRO"));
        EXPECT_EQ(form->NombProg(), QStringLiteral("ZOtro"));
        EXPECT_EQ(form->ZNotas1->Usuario(), user);
        // The notes take their user at creation, so each pass needs a new form. Calling the pair
        // in this order leaves a world set up for the next pass, or for the TearDown the test
        // framework runs after the last one.
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------- layout

TEST_F(MainFormTest, FormAndInheritedComponentsAreConfiguredForTheWorkGroups)
{
    CreateMainForm();
    EXPECT_EQ(form->Caption(), QStringLiteral("GESTION ADMON. DE REC. HUMANOS - Nómina - Definición de Grupos de Trabajo"));
    EXPECT_EQ(form->ClientWidth(), 903);
    EXPECT_EQ(form->ClientHeight(), 635);
    EXPECT_EQ(form->NotasZorvel->TituloForma(), QStringLiteral("Definición de Grupos de Trabajo"));
    EXPECT_EQ(form->ZNotas1->TituloForma(), QStringLiteral("Grupos de Trabajo"));
    EXPECT_EQ(form->ZNotas1->Campo(), QStringLiteral("COD_GRUT"));
    EXPECT_TRUE(form->DBQbe1->SQLUpperCase());
    EXPECT_EQ(form->DBQbe1->ExcluirCampos().Items(), (QStringList{QStringLiteral("CAS_CONT"), QStringLiteral("ADJ_GUID")}));
    EXPECT_EQ(form->DBEUsuario->MaxLength(), 0);

    // Finds a dataset by its component name and checks that it is wired to the form's connection
    // but still closed, since creating the form must not open it.
    const auto dataset = [&](const char* name, const char* provider) {
        auto* query = rtl::ComponentAs<components::SClientDataSet>(*form, QString::fromLatin1(name));
        EXPECT_EQ(query->ProviderName(), QString::fromLatin1(provider));
        EXPECT_EQ(query->RemoteServer(), static_cast<remote::TDispatchConnection*>(form->DCOMCnction));
        EXPECT_FALSE(query->Active());
    };
    dataset("qryError", "DtsPError");
    dataset("QryGnUempr", "DtsPGnUempr");
    EXPECT_EQ(dm->QryVolpa->RemoteServer(), static_cast<remote::TDispatchConnection*>(form->DCOMCnction));
}

TEST_F(MainFormTest, TabsAndStepRowsFollowTheStepTable)
{
    CreateMainForm();
    const QStringList captions{QStringLiteral("Turnos 1-10"), QStringLiteral("Turnos 11-20"), QStringLiteral("Turnos 21-30"),
                               QStringLiteral("Turnos 31-32")};
    ASSERT_EQ(form->pgc1->PageCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->pgc1->Pages(i)->Caption(), captions[i]);

    // The step table supplies both the component names to look up and the fields they must be
    // bound to, so renaming a box on the form or in the table alone breaks this loop.
    for (const nmvolpa::StepNames& step : kSteps) {
        SCOPED_TRACE(step.number);
        const auto box = [&](const char* name) { return rtl::ComponentAs<ui::TDBEdit>(*form, QString::fromLatin1(name)); };
        auto* label = rtl::ComponentAs<ui::TLabel>(*form, QString::fromLatin1(step.label));
        EXPECT_EQ(label->Caption(), QStringLiteral("%1.").arg(step.number));
        EXPECT_TRUE(label->Font().bold());
        EXPECT_EQ(label->Font().family(), QStringLiteral("Arial"));
        // Tabs count from 1 in the table and from 0 in the page control: a step with tab 4 sits on
        // Pages(3).
        EXPECT_EQ(label->Parent(), form->pgc1->Pages(step.tab - 1));
        EXPECT_EQ(box(step.shiftBox)->DataField(), QString::fromLatin1(step.shiftField));
        EXPECT_EQ(box(step.nameBox)->DataField(), QString::fromLatin1(step.nameField));
        // Either protection is enough: the box itself is read-only, or the field behind it refuses
        // changes.
        EXPECT_TRUE(box(step.nameBox)->ReadOnly() || !box(step.nameBox)->DataLink().CanModify());
        EXPECT_EQ(box(step.durationBox)->DataField(), QString::fromLatin1(step.durationField));
        EXPECT_EQ(box(step.restBox)->DataField(), QString::fromLatin1(step.restField));

        auto* lupa = rtl::ComponentAs<components::TZPField>(*form, QString::fromLatin1(step.lookupButton));
        // The lookup writes into the same field the shift box shows, so a button paired with the
        // wrong step is caught here.
        EXPECT_EQ(lupa->Destino().Items(), QStringList{QString::fromLatin1(step.shiftField)});
        EXPECT_EQ(lupa->Variables().Items(), QStringList{QStringLiteral("cod_turn")});
        EXPECT_EQ(lupa->Titulo(), QStringLiteral(" Lista de Turnos"));
        EXPECT_EQ(lupa->Titulos().Items(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
        EXPECT_EQ(lupa->DataSet(), dm->QryVolpa);
        EXPECT_EQ(lupa->DataBaseName(), QStringLiteral("DBZorvel"));
        EXPECT_EQ(lupa->Tag(), 0);
        EXPECT_EQ(lupa->Hint(), QStringLiteral("Lupa"));
        EXPECT_EQ(lupa->Width(), 28);
        EXPECT_EQ(lupa->Height(), 28);
    }
}

TEST_F(MainFormTest, FirstTabIsTypedColumnByColumnAndTheOthersRowByRow)
{
    CreateMainForm();
    // Turns a page's tab order into component names by searching the form's children for the
    // control that owns each widget. A widget without such a control adds nothing, so it shows up
    // as a name missing from the list.
    const auto chain = [&](int tab) {
        QStringList names;
        for (QWidget* widget : form->pgc1->Pages(tab)->TabChain())
            for (QObject* child : form->children())
                if (auto* control = qobject_cast<ui::TControl*>(child); control && control->Widget() == widget)
                    names << control->Name();
        return names;
    };
    // Expected order of 40 boxes: the ten shifts, then duration and rest step by step (20), then
    // the ten names.
    QStringList first;
    // Steps count from 1 and the table from 0, hence s - 1: step 10 is kSteps[9].
    for (int s = 1; s <= 10; ++s)
        first << QString::fromLatin1(kSteps[s - 1].shiftBox);
    for (int s = 1; s <= 10; ++s)
        first << QString::fromLatin1(kSteps[s - 1].durationBox) << QString::fromLatin1(kSteps[s - 1].restBox);
    for (int s = 1; s <= 10; ++s)
        first << QString::fromLatin1(kSteps[s - 1].nameBox);
    EXPECT_EQ(chain(0), first);

    // Steps 31 and 32, four boxes each. The names are written out instead of taken from the table,
    // and the whole row of step 31 comes before that of step 32.
    const QStringList last{QStringLiteral("DBETUR_RO31"), QStringLiteral("DBEdit74"),    QStringLiteral("DBEdit75"),
                           QStringLiteral("DBEdit76"),    QStringLiteral("DBETUR_RO32"), QStringLiteral("DBEdit78"),
                           QStringLiteral("DBEdit79"),    QStringLiteral("DBEdit80")};
    EXPECT_EQ(chain(3), last);
}

TEST_F(MainFormTest, MenuItemsAndPrintButtonsAreInherited)
{
    CreateMainForm();
    // Must hold before the items are indexed, and also fails if an entry is added to the menu.
    ASSERT_EQ(form->Archivo1->Count(), 3);
    EXPECT_EQ(form->Archivo1->Items(0), form->Imprimir1);
    EXPECT_EQ(form->Archivo1->Items(1), form->Imprimir3);
    EXPECT_EQ(form->Archivo1->Items(2), form->PrepararPgina1);
    // Looks the components up by name, not through the members, so a member whose component lost
    // its name is noticed. The streamed name tells which one failed.
    for (const char* name : {"spbReporte", "spbPreview", "Imprimir1", "Imprimir3", "PrepararPgina1", "ZNvgdrFrm", "DBQbe1",
                             "NotasZorvel", "ZDtstLgFrm", "DBEUsuario", "pnlAuditor", "PnlMenu", "MMnFrm", "ScBFrm",
                             "DBGFrm", "dtsFrm", "DCOMCnction", "ZInfoAyuda1", "ZNotas1"})
        EXPECT_NE(form->FindComponent(QString::fromLatin1(name)), nullptr) << name;
}

// ---------------------------------------------------------------- grid

TEST_F(MainFormTest, GridListsTheGroupFieldsTwelveStepsAndTheRestSettings)
{
    CreateMainForm();
    // The expected columns add up to 46: 6 group fields, 9 × 3 for steps 1 to 9, 3 × 3 for steps
    // 10 to 12, and 4 rest settings.
    QStringList expected{QStringLiteral("COD_GRUT"), QStringLiteral("NOM_GRUT"), QStringLiteral("MIN_EMPL"),
                         QStringLiteral("MAX_EMPL"), QStringLiteral("TIP_ROTT"), QStringLiteral("DIA_ROTT")};
    for (int s = 1; s <= 9; ++s)
        expected << QStringLiteral("TUR_ROT%1").arg(s) << QStringLiteral("DIA_ROT%1").arg(s)
                 << QStringLiteral("DIA_DES%1").arg(s);
    // Two-digit steps drop the last letter of the prefix, which keeps the field names at eight
    // characters: TUR_ROT9, but TUR_RO10.
    for (int s = 10; s <= 12; ++s)
        expected << QStringLiteral("TUR_RO%1").arg(s) << QStringLiteral("DIA_RO%1").arg(s)
                 << QStringLiteral("DIA_DE%1").arg(s);
    expected << QStringLiteral("TOM_DEEM") << QStringLiteral("ROT_DESC") << QStringLiteral("DIA_DESC")
             << QStringLiteral("INT_HORA");

    const ui::TDBGridColumns& columns = form->DBGFrm->Columns();
    QStringList fields;
    for (int i = 0; i < columns.Count(); ++i)
        fields << columns[i].FieldName();
    EXPECT_EQ(fields.size(), 46);
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(columns[0].Title(), QStringLiteral("Grupo de Trabajo"));
    // Column 43 is ROT_DESC, counting from 0: 6 + 27 + 9 = 42 columns come before TOM_DEEM, and
    // ROT_DESC is the next one.
    EXPECT_EQ(columns[43].PickList(), (QStringList{QStringLiteral("S - Sí"), QStringLiteral("N - No")}));
}

TEST_F(MainFormTest, RestRotationPickListStoresTheFirstLetter)
{
    CreateMainForm();
    form->MostrarGrilla();
    // The index depends on the column order checked in the test above. Inserting a column before
    // ROT_DESC means changing it here too.
    const int column = 43; // ROT_DESC
    QAbstractItemModel* model = form->DBGFrm->View()->model();
    // Both choices go to the same row, so the second pass shows that a stored S is replaced by N.
    // The choices hold an accented letter and are decoded as UTF-8.
    for (const auto& [choice, stored] : {std::pair{"S - Sí", "S"}, std::pair{"N - No", "N"}}) {
        // Writes through the view's model in the edit role, the way a cell editor commits its
        // choice, so the translation from list text to stored letter is exercised.
        ASSERT_TRUE(model->setData(model->index(0, column), QString::fromUtf8(choice), Qt::EditRole));
        // Reads the dataset's current record, so row 0 of the grid has to be the record the
        // dataset stands on.
        EXPECT_EQ(dm->QryVolpa->FieldByName(QStringLiteral("ROT_DESC")).AsString(), QString::fromLatin1(stored));
    }
}

} // namespace

} // namespace mftest
