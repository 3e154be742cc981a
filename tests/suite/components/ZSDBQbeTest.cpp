/*
 * Runs query-by-example against NM_VOLPA, through the dialog and through direct calls, and checks
 * the statement, its parameters and the rows that come back. The component keeps the dataset's
 * text as a base and appends conditions to it, with typed values sent as parameters named QBE1,
 * QBE2 and so on. Criteria come from the dialog or from AceptarCriterios(), while Zquery() adds a
 * condition written by the program; both can be in force together. Refused input has to leave
 * text, parameters and rows as they were, so several tests compare all three.
 */
#include "ComponentsFixture.h"

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "suite/components/ZSDBQbe.h"

using namespace components;

namespace {

// The expected statements are this text plus the appended condition, so its trailing line break
// has to stay.
const QString kBase = QStringLiteral("SELECT * FROM NM_VOLPA\r\n");
// Pasted into a statement, this would close the quoted value and add a DROP. The underscore in the
// table name also exercises the escaping of LIKE patterns.
const QString kInjection = QStringLiteral("x' OR '1'='1; DROP TABLE NM_VOLPA --");

class QbeTest : public comptest::ComponentsTest {
protected:
    TZSDBQbe* qbe = new TZSDBQbe(owner);
    components::SClientDataSet* ds = nullptr;

    // No company parameter is set here, so the dataset opens with all five groups, three of
    // company 1 and two of company 2. Those are the counts the tests measure against.
    void SetUp() override
    {
        ds = Dataset("DtsPVolpa", kBase);
        source->SetDataSet(ds);
        ds->Open();
        qbe->SetSQLUpperCase(true);
        qbe->ExcluirCampos().Add(QStringLiteral("CAS_CONT"));
        qbe->ExcluirCampos().Add(QStringLiteral("ADJ_GUID"));
        qbe->SetDataset(ds);
    }

    // Presses the button; the dialog gets `typed` (field, operator index, value) and
    // then Aceptar. Answers whether the dialog closed with it.
    bool Query(const std::vector<std::tuple<const char*, int, QString>>& typed)
    {
        bool accepted = false;
        messages.OnExecModal = [&](ui::TForm& form) {
            for (const auto& [field, op, value] : typed) {
                rtl::ComponentAs<ui::TComboBox>(form, QStringLiteral("Cmb") + QString::fromLatin1(field))->SetItemIndex(op);
                rtl::ComponentAs<ui::TEdit>(form, QStringLiteral("Edt") + QString::fromLatin1(field))->SetText(value);
            }
            Press(form, "BtnAceptar");
            // When a value is refused the form does not get mrOk; the handler then returns
            // mrCancel to end the modal run, and Query() answers false.
            accepted = form.ModalResult() == ui::mrOk;
            return accepted ? ui::mrOk : ui::mrCancel;
        };
        static_cast<QAbstractButton*>(qbe->Widget())->click();
        return accepted;
    }

    // Counts in the table itself, whatever the dataset is filtered to, so it tells whether a query
    // changed any rows.
    int Groups() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM NM_VOLPA")).toInt(); }
};

// Positions in the operator combo. The last two are the pattern operators, found only in the
// eight-entry list of text fields, not in the six-entry list of numbers.
constexpr int kIgual = 0, kMayorIgual = 3, kComienza = 6, kContiene = 7;

TEST_F(QbeTest, TypedSqlTravelsAsAValueFindsNothingAndChangesNothing)
{
    const QString equal = kBase + QStringLiteral(" WHERE (UPPER(NOM_GRUT) = UPPER(:QBE1))");
    const QString like = kBase + QStringLiteral(" WHERE (UPPER(NOM_GRUT) LIKE UPPER(:QBE1) ESCAPE '\\')");
    // `text` is the whole statement expected and `bound` the value of its parameter. Pattern
    // operators escape the typed % and _ before adding their own wildcards: Contiene turns % into
    // %\%% and Comienza turns _ into \_%, so both look for the literal character. Igual binds the
    // text as typed.
    const struct {
        int op;
        QString typed;
        QString text;
        QString bound;
    } cases[] = {
        {kIgual, kInjection, equal, kInjection},
        {kContiene, kInjection, like, QStringLiteral("%x' OR '1'='1; DROP TABLE NM\\_VOLPA --%")},
        {kContiene, QStringLiteral("%"), like, QStringLiteral("%\\%%")},
        {kComienza, QStringLiteral("_"), like, QStringLiteral("\\_%")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(Query({{"NOM_GRUT", c.op, c.typed}}));
        EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ds->Active());
        EXPECT_EQ(ds->RecordCount(), 0);
        EXPECT_EQ(ds->CommandText(), c.text);
        EXPECT_EQ(ds->Params().ParamByName(QStringLiteral("QBE1")).AsString(), c.bound);
        EXPECT_EQ(Groups(), 5);
    }
    // Four queries ran on the same dataset, so parameters that piled up would show here.
    EXPECT_EQ(ds->Params().Count(), 1) << "each query replaces its own parameters";
}

TEST_F(QbeTest, CriteriaFindTheirRowsInAnyLetterCase)
{
    ASSERT_TRUE(Query({{"NOM_GRUT", kComienza, QStringLiteral("vig")}}));
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM_GRUT")).AsString(), QStringLiteral("Vigilancia"));

    // The blank name adds no criterion, so three entries make two parameters and the earlier "vig"
    // is gone. The spaces around 5 do not stop it from converting to a number.
    ASSERT_TRUE(Query({{"NOM_GRUT", kIgual, QString()},
                       {"COD_EMPR", kIgual, QStringLiteral("2")},
                       {"MIN_EMPL", kMayorIgual, QStringLiteral(" 5 ")}}));
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOM_GRUT")).AsString(), QStringLiteral("Operaciones"));
    EXPECT_EQ(ds->Params().Count(), 2);
}

TEST_F(QbeTest, TheDialogOffersTheDatasetsFieldsLessTheExcluded)
{
    messages.OnExecModal = [&](ui::TForm& form) {
        EXPECT_NE(form.FindComponent(QStringLiteral("EdtCOD_GRUT")), nullptr);
        EXPECT_NE(form.FindComponent(QStringLiteral("EdtTUR_RO32")), nullptr);
        EXPECT_EQ(form.FindComponent(QStringLiteral("EdtCAS_CONT")), nullptr);
        EXPECT_EQ(form.FindComponent(QStringLiteral("EdtADJ_GUID")), nullptr);
        // Text fields offer the pattern operators, numbers do not.
        EXPECT_EQ(rtl::ComponentAs<ui::TComboBox>(form, QStringLiteral("CmbNOM_GRUT"))->Items().size(), 8);
        EXPECT_EQ(rtl::ComponentAs<ui::TComboBox>(form, QStringLiteral("CmbMIN_EMPL"))->Items().size(), 6);
        return ui::mrCancel;
    };
    static_cast<QAbstractButton*>(qbe->Widget())->click();
    // The expectations in the handler would pass unnoticed if it never ran; this proves that the
    // dialog opened.
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::Modal), QStringList{QStringLiteral("FrmZSDBQbe")});
    EXPECT_EQ(ds->CommandText(), kBase) << "cancelled: no query";

    // Names come only from the dataset's offered fields.
    for (const char* name : {"NOM_GRUT = 'x' OR 1=1 --", "CAS_CONT", "DtfNmbTurn1"})
        EXPECT_THROW(qbe->AceptarCriterios({{QString::fromLatin1(name), TZOperador::Igual, QStringLiteral("1")}}),
                     rtl::EDatabaseError)
            << name;
}

TEST_F(QbeTest, AValueThatDoesNotConvertIsShownAndTheDialogStays)
{
    EXPECT_FALSE(Query({{"MIN_EMPL", kIgual, QStringLiteral("diez")}}));
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("'diez' no es un valor entero válido.")});
    // The refusal leaves no trace: base text, five rows and no parameters.
    EXPECT_EQ(ds->CommandText(), kBase);
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->Params().Count(), 0);
}

TEST_F(QbeTest, ARefusedQueryLeavesTheDatasetAsItWas)
{
    // Puts a query in force first, so that the refused one has something other than the base to
    // preserve.
    qbe->AceptarCriterios({{QStringLiteral("COD_EMPR"), TZOperador::Igual, QStringLiteral("1")}});
    ASSERT_EQ(ds->RecordCount(), 3);
    const QString before = ds->CommandText();
    EXPECT_THROW(qbe->Zquery(QStringLiteral("; DELETE FROM NM_VOLPA")), rtl::EDatabaseError);
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->CommandText(), before);
    EXPECT_EQ(ds->RecordCount(), 3);
    // The parameter must survive with its value, or the restored text would no longer match its
    // rows.
    EXPECT_EQ(ds->Params().ParamByName(QStringLiteral("QBE1")).AsInteger(), 1);
    EXPECT_EQ(Groups(), 5);
}

TEST_F(QbeTest, ZqueryAppendsItsConditionAndKeepsTheCompanyParameter)
{
    // The base text never mentions this parameter; the server narrows by it, and five rows become
    // three.
    ds->Params().CreateParam(db::ftSmallint, QStringLiteral("COD_EMPR")).SetAsInteger(1);
    qbe->Zquery(QString());
    EXPECT_EQ(ds->RecordCount(), 3) << "narrowed by the server to company 1";
    qbe->Zquery(QStringLiteral(" WHERE 1=0"));
    EXPECT_EQ(ds->CommandText(), kBase + QStringLiteral(" WHERE 1=0"));
    EXPECT_EQ(ds->RecordCount(), 0);
    // A condition that matches nothing still brings the column definitions, so a form can bind its
    // fields to an empty result.
    EXPECT_GT(ds->FieldCount(), 100) << "the columns are known";

    // Criteria stay in force while PermiteFiltro is on, and join a condition with AND.
    qbe->AceptarCriterios({{QStringLiteral("COD_GRUT"), TZOperador::Igual, QStringLiteral("2")}});
    EXPECT_EQ(ds->RecordCount(), 1);
    qbe->Zquery(QString());
    EXPECT_EQ(ds->RecordCount(), 1);
    qbe->Zquery(QStringLiteral(" WHERE COD_GRUT < 3"));
    // The condition already brings its WHERE, so the criterion joins with AND. COD_GRUT is numeric
    // and is compared without the UPPER that text fields get.
    EXPECT_EQ(ds->CommandText(), kBase + QStringLiteral(" WHERE COD_GRUT < 3 AND (COD_GRUT = :QBE1)"));
    // Only the component's own parameters are replaced on each query; one set by the program
    // stays.
    EXPECT_NE(ds->Params().FindParam(QStringLiteral("COD_EMPR")), nullptr);

    // With the filter off, the kept criterion no longer applies and company 1 has its three rows
    // back.
    qbe->SetPermiteFiltro(false);
    qbe->Zquery(QString());
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST_F(QbeTest, ABaseWithAConditionIsToldByTheTag)
{
    ds->Close();
    ds->SetCommandText(QStringLiteral("select * from nm_volpa\r\nwhere cod_empr = 1\r\n"));
    // Handing over the dataset again makes the component take the new text as its base.
    qbe->SetDataset(ds);
    // With Tag 1 the base is taken to have a WHERE already, so the first criterion is joined with
    // AND. The caller must set it, and its own conditions must begin with AND as well.
    qbe->SetTag(1);
    qbe->Zquery(QStringLiteral(" AND 1=0"));
    EXPECT_EQ(ds->RecordCount(), 0);
    qbe->AceptarCriterios({{QStringLiteral("NOM_GRUT"), TZOperador::Contiene, QStringLiteral("ción")}});
    EXPECT_EQ(ds->CommandText(),
              QStringLiteral(
                  "select * from nm_volpa\r\nwhere cod_empr = 1\r\n AND (UPPER(NOM_GRUT) LIKE UPPER(:QBE1) ESCAPE '\\')"));
    EXPECT_EQ(ds->RecordCount(), 2); // "Producción rotativo", "Administración"

    // Inicializar takes the base again (the text this component set is not a base).
    qbe->Inicializar(true);
    // Both the criterion and its text are gone, leaving the base exactly as it was set, line
    // breaks included.
    EXPECT_EQ(ds->CommandText(), QStringLiteral("select * from nm_volpa\r\nwhere cod_empr = 1\r\n"));
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST_F(QbeTest, WithoutRefrescarCriteriaWaitForTheNextQuery)
{
    // With both switches off, accepting the dialog only stores the criteria: the next Zquery()
    // uses them and the one after that does not.
    qbe->SetRefrescar(false);
    qbe->SetPermiteFiltro(false);
    ASSERT_TRUE(Query({{"COD_EMPR", kIgual, QStringLiteral("2")}}));
    EXPECT_EQ(ds->CommandText(), kBase);
    EXPECT_EQ(ds->RecordCount(), 5);
    qbe->Zquery(QString());
    EXPECT_EQ(ds->RecordCount(), 2);
    qbe->Zquery(QString());
    EXPECT_EQ(ds->RecordCount(), 5) << "applied once";
}

TEST_F(QbeTest, DatesAreReadWithTheGivenFormat)
{
    qbe->SetFormatoFecha(QStringLiteral("dd/mm/yyyy"));
    qbe->SetUsarFormatoFecha(true);
    qbe->AceptarCriterios({{QStringLiteral("ACT_HORA"), TZOperador::MayorIgual, QStringLiteral("01/02/2000")}});
    // Day first: 01/02/2000 is the first of February, not the second of January.
    EXPECT_EQ(ds->Params().ParamByName(QStringLiteral("QBE1")).Value().AsDateTime(),
              QDateTime(QDate(2000, 2, 1), QTime(0, 0)));
    EXPECT_EQ(ds->RecordCount(), 5);
    // February has no day 31, and the value is refused instead of rolling over into March.
    EXPECT_THROW(qbe->AceptarCriterios({{QStringLiteral("ACT_HORA"), TZOperador::Igual, QStringLiteral("31/02/2000")}}),
                 rtl::EConvertError);
}

} // namespace
