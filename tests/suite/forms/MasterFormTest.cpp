// The master form's frame over the real application server with the demo: the
// company selector, the creation handler, the take-over of handlers by name, the
// switch between grid and detail and the audit panel.

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/remote/ServerRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "tests/support/RecordingMessageService.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/SpeedButton.h"
#include "suite/appserver/Registration.h"
#include "suite/components/SClientDataSet.h"
#include "suite/components/SDCOMConnection.h"
#include "suite/components/ZNotas.h"
#include "suite/components/ZorvelDBgrid.h"
#include "suite/components/ZsCmbCodigo.h"
#include "suite/forms/LoginGlobals.h"
#include "suite/forms/UgnNorma.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo through the namespace of its argument, so it must sit in the one
// QString lives in, even when Qt is built inside a namespace. With it, failed comparisons print
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A maintenance screen of work groups over the master form, taking over the
// company-change handler as the module's main form does.
class TFrmPrueba : public forms::TfrmFormaMaestro {
    Q_OBJECT
public:
    // The master's constructor has already run, so DCOMCnction and dtsFrm can be used here. The
    // dataset gets its provider, text and server before the data source sees it, and it is not
    // opened here: creating the form does that.
    explicit TFrmPrueba(rtl::TComponent* owner) : forms::TfrmFormaMaestro(owner)
    {
        QryDatos = new components::SClientDataSet(this);
        QryDatos->SetName(QStringLiteral("QryDatos"));
        QryDatos->SetProviderName(QStringLiteral("DtsPVolpa"));
        QryDatos->SetCommandText(QStringLiteral("SELECT * FROM NM_VOLPA"));
        QryDatos->SetSMainTable(QStringLiteral("NM_VOLPA"));
        QryDatos->SetRemoteServer(DCOMCnction);
        dtsFrm->SetDataSet(QryDatos);
    }

    components::SClientDataSet* QryDatos = nullptr;
    // The tag that each run of the derived handler found after the master's.
    QList<int> tagsVistos;

    // The master's handler must run first, because it puts the chosen company in the application's
    // Tag; recorded before the call, the list would hold the previous company.
    void cmbEmpresaChange(QObject* sender) override
    {
        forms::TfrmFormaMaestro::cmbEmpresaChange(sender);
        tagsVistos << ui::Application().Tag();
    }
};

class MasterFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString alias = dir.filePath(QStringLiteral("zv.db"));
        // The alias is captured by value because the server asks for its settings after SetUp()
        // has returned. The database file lies in the test's own temporary directory, so edits
        // made by one test do not reach the next.
        appserver::RegisterServer([alias] { return appserver::StorageSettings{QStringLiteral("sqlite"), alias, true}; });
        forms::gStServerGUID = QString::fromLatin1(appserver::kServerClassId);
        forms::gStServerName = QString::fromLatin1(appserver::kServerProgId);
        // User and company as a login would leave them. Form creation reads both, so a test that
        // wants others must set them before Create().
        forms::gStParUsu = QStringLiteral("ADMIN");
        forms::gStParEmp = QStringLiteral("1");
        app = std::make_unique<ui::TApplication>();
        scope = std::make_unique<ui::TMessageServiceScope>(messages);
    }

    void TearDown() override
    {
        // The application goes first, while the message scope and the server registration are
        // still in place for whatever it does on the way out.
        app.reset();
        scope.reset();
        appserver::UnregisterServer();
        // These globals outlive the test. The last two are not set in SetUp() but filled while a
        // form is created, and they have to be cleared just the same.
        for (QString* global : {&forms::gStServerGUID, &forms::gStServerName, &forms::gStParUsu, &forms::gStParEmp,
                                &forms::gStCodiUsua, &forms::gStCodiEmpr})
            global->clear();
    }

    // CreateForm() fills the member through its reference. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void Create()
    {
        app->CreateForm(form);
        ASSERT_NE(form, nullptr);
    }

    // Takes a company code, not a position, and looks up its index in the selector's codes. Qt
    // emits activated() only for a choice made by the user, so setCurrentIndex() alone would not
    // run the handler and the signal is emitted by hand.
    void ChooseCompany(int code)
    {
        auto* combo = qobject_cast<QComboBox*>(form->cmbEmpresa->Widget());
        const int index = form->cmbEmpresa->Codigos().IndexOf(QString::number(code));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    // The companies of the rows the dataset holds.
    QList<int> RowCompanies() const
    {
        QList<int> companies;
        components::SClientDataSet& data = *form->QryDatos;
        for (data.First(); !data.Eof(); data.Next())
            companies << data.FieldByName(QStringLiteral("COD_EMPR")).AsInteger();
        return companies;
    }

    // Declared first and so destroyed last, once everything that may hold the database file open
    // is gone.
    QTemporaryDir dir;
    std::unique_ptr<ui::TApplication> app;
    ui::TRecordingMessageService messages;
    // Declared after `messages`, so the scope is destroyed before the recorder it refers to.
    std::unique_ptr<ui::TMessageServiceScope> scope;
    TFrmPrueba* form = nullptr;
};

TEST_F(MasterFormTest, SelectorListsTheCompaniesAndCreationTakesTheLoginsCompany)
{
    struct Case {
        const char* login;
        int index;
        int company;
    };
    // An exact code, a padded one, an empty one and one that is not in the list. Blanks around the
    // code are ignored, and the last two fall back to the first company.
    for (const Case& c : {Case{"2", 1, 2}, Case{" 2 ", 1, 2}, Case{"", 0, 1}, Case{"9", 0, 1}}) {
        SCOPED_TRACE(c.login);
        forms::gStParEmp = QString::fromLatin1(c.login);
        forms::gStParUsu = QStringLiteral("ANA");
        Create();
        EXPECT_EQ(form->cmbEmpresa->Items(), (QStringList{QStringLiteral("1 - Industrias del Valle S.A."),
                                                          QStringLiteral("2 - Servicios Andinos Ltda.")}));
        EXPECT_EQ(form->cmbEmpresa->Codigos().Items(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(form->cmbEmpresa->ItemIndex(), c.index);
        EXPECT_EQ(app->Tag(), c.company);
        EXPECT_EQ(forms::gStCodiEmpr, QString::number(c.company));
        EXPECT_EQ(forms::gStCodiUsua, QStringLiteral("ANA"));
        ASSERT_TRUE(form->QryDatos->Active());
        // QList(count, value) repeats the value: company 1 has three groups, giving {1, 1, 1}, and
        // company 2 has two, giving {2, 2}.
        EXPECT_EQ(RowCompanies(), QList<int>(c.company == 1 ? 3 : 2, c.company));
        // Each case creates its own form under the same application, so this one has to go before
        // the next appears.
        delete form;
    }
}

TEST_F(MasterFormTest, ChoosingACompanyNarrowsTheDatasetAndTheDerivedHandlerTakesOver)
{
    Create();
    EXPECT_EQ(form->tagsVistos, QList<int>{1}); // creation runs the change once
    ChooseCompany(2);
    EXPECT_EQ(form->tagsVistos, (QList<int>{1, 2}));
    EXPECT_EQ(RowCompanies(), (QList<int>{2, 2}));
    EXPECT_EQ(form->CodigoEmpresa(), 2);
    EXPECT_TRUE(form->SeleccionarEmpresa(1));
    EXPECT_EQ(RowCompanies(), (QList<int>{1, 1, 1}));
    // The answer tells whether the code was in the selector. With 9 it is false and company 1
    // stays in force, as the Tag shows.
    EXPECT_FALSE(form->SeleccionarEmpresa(9));
    EXPECT_EQ(app->Tag(), 1);
    EXPECT_TRUE(messages.Errors().isEmpty());
}

TEST_F(MasterFormTest, DerivedCompanyHandlerRunsHoweverTheChangeIsRaised)
{
    Create();
    form->tagsVistos.clear();
    ChooseCompany(2); // the bound event, as the user raises it
    form->cmbEmpresa->SetItemIndex(0);
    // Called through the master's type, which still reaches the override because the handler is
    // virtual. SetItemIndex() raises no event by itself, so the three changes leave exactly three
    // entries in the list.
    static_cast<forms::TfrmFormaMaestro*>(form)->cmbEmpresaChange(form->cmbEmpresa);
    form->cmbEmpresa->SetItemIndex(1);
    // Looks the handler up by its name, as event binding does, and must reach the derived version
    // too.
    rtl::BindNotify(form, "cmbEmpresaChange")(form->cmbEmpresa);
    EXPECT_EQ(form->tagsVistos, (QList<int>{2, 1, 2}));
    EXPECT_EQ(RowCompanies(), (QList<int>{2, 2}));
}

TEST_F(MasterFormTest, PendingEditIsSavedBeforeTheCompanyChanges)
{
    Create();
    components::SClientDataSet& data = *form->QryDatos;
    data.First();
    // Remembered because the dataset is reloaded twice before the record is looked for again.
    const int group = data.FieldByName(QStringLiteral("COD_GRUT")).AsInteger();
    data.Edit();
    data.FieldByName(QStringLiteral("NOM_GRUT")).SetAsString(QStringLiteral("Guardado al cambiar"));
    // Nobody posts the edit; the company change has to do it before it replaces the rows.
    ChooseCompany(2);
    EXPECT_EQ(app->Tag(), 2);

    // Going back to company 1 fetches its rows again, so the name found below comes from the
    // server and not from the edit buffer.
    ChooseCompany(1);
    ASSERT_TRUE(data.Locate(QStringLiteral("COD_GRUT"), rtl::Variant(group)));
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOM_GRUT")).AsString().trimmed(), QStringLiteral("Guardado al cambiar"));
}

TEST_F(MasterFormTest, EditThatCannotBeSavedKeepsTheCompanyAndTheRecord)
{
    Create();
    components::SClientDataSet& data = *form->QryDatos;
    data.Insert();
    data.FieldByName(QStringLiteral("NOM_GRUT")).SetAsString(QStringLiteral("Sin código"));
    ChooseCompany(2); // the group code is required
    ASSERT_EQ(messages.Errors().size(), 1);
    // The failed save undoes the choice: the selector returns to the first company, the Tag stays
    // at 1 and the new record is still open with its text.
    EXPECT_EQ(form->cmbEmpresa->ItemIndex(), 0);
    EXPECT_EQ(app->Tag(), 1);
    EXPECT_EQ(data.State(), db::dsInsert);
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOM_GRUT")).AsString(), QStringLiteral("Sin código"));
}

TEST_F(MasterFormTest, GridAndDetailShareThePlaceWithASwitch)
{
    Create();
    // isVisible() is true only when the parents are shown as well, so without this both panels
    // would count as hidden.
    form->Show();
    // Exactly one of the two panels may be visible, and the speed button and the menu entry must
    // agree with it. Equal geometry shows that the panels take turns in the same place.
    const auto expectDetail = [&](bool detail) {
        EXPECT_EQ(form->VistaDetalle(), detail);
        EXPECT_EQ(form->ScBFrm->Widget()->isVisible(), detail);
        EXPECT_EQ(form->DBGFrm->Widget()->isVisible(), !detail);
        EXPECT_EQ(form->spbDetalle->Down(), detail);
        EXPECT_EQ(form->Detalle1->Checked(), detail);
        EXPECT_EQ(form->ScBFrm->Widget()->geometry(), form->DBGFrm->Widget()->geometry());
    };
    expectDetail(true);
    QTest::mouseClick(form->spbGrilla->Widget(), Qt::LeftButton);
    expectDetail(false);
    form->Detalle1->Click();
    expectDetail(true);
    form->Grilla1->Click();
    expectDetail(false);
    // A double click on the grid is one more way into the detail, besides the speed button and the
    // menu entry.
    form->DBGFrm->OnDblClick(form->DBGFrm);
    expectDetail(true);
}

TEST_F(MasterFormTest, AuditPanelAndNotesFollowTheRecord)
{
    Create();
    // Group codes are looked up within a company, so the notes are keyed by both fields.
    EXPECT_EQ(form->NotasZorvel->Campo(), QStringLiteral("COD_EMPR;COD_GRUT"));
    EXPECT_EQ(form->NotasZorvel->Usuario(), QStringLiteral("ADMIN"));
    form->QryDatos->First();
    EXPECT_EQ(form->DBEUsuario->Text().trimmed(), QStringLiteral("ADMIN"));
    EXPECT_EQ(form->DBEOperacion->Text(), QStringLiteral("A"));
    EXPECT_FALSE(form->DBEFecha->Text().isEmpty());
    EXPECT_TRUE(form->DBEUsuario->ReadOnly());
}

TEST_F(MasterFormTest, MenuAndSizeOfTheEmbeddedForm)
{
    Create();
    EXPECT_EQ(form->Menu(), form->MMnFrm);
    ASSERT_EQ(form->Archivo1->Count(), 3);
    EXPECT_EQ(form->Archivo1->Items(0)->Name(), QStringLiteral("Imprimir1"));
    EXPECT_EQ(form->Archivo1->Items(1)->Name(), QStringLiteral("Imprimir3"));
    EXPECT_EQ(form->Archivo1->Items(2)->Name(), QStringLiteral("PrepararPgina1"));
    form->CambiarTamano(640, 480);
    EXPECT_EQ(form->Width(), 640);
    EXPECT_EQ(form->Height(), 480);
    // Changes the height alone; the width stays at the 640 set before.
    form->CambiarAltura(500);
    EXPECT_EQ(form->Width(), 640);
    EXPECT_EQ(form->Height(), 500);
}

} // namespace

#include "MasterFormTest.moc"
