// ReConsultar: the dataset's parameters take the values in order and the dataset is
// fetched again, once, with the first row current.

#include "suite/components/SClientDataSet.h"
#include "suite/forms/DtmGnLibre.h"
#include "tests/platform/db/FakeAppServer.h"

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace testing_db;

namespace {

// Sets up a dataset with two parameters and three persistent fields against a fake server table,
// so each test can run ReConsultar and then inspect both the dataset and what the server received.
class ReConsultar : public ::testing::Test {
protected:
    // Declared before the module and therefore destroyed after it, so the fake server outlives the
    // connection and dataset owned by the module.
    FakeServerScope fake;
    rtl::TComponent module;
    remote::TDispatchConnection* connection = new remote::TDispatchConnection(&module);
    components::SClientDataSet* qryTurno = new components::SClientDataSet(&module);
    db::TStringField* nomTurn = nullptr;

    void SetUp() override
    {
        fake.Connect(*connection);
        FakeTable& table = fake.server->tables[QStringLiteral("DtsPTurno")];
        table.columns = {Column(QStringLiteral("COD_EMPR"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("COD_TURN"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("NOM_TURN"), remote::FieldType::Text, 25)};
        // The column order matches the order in which the parameters are created below: company
        // first, then shift code. The parameter names themselves have no underscore.
        table.paramColumns = {QStringLiteral("COD_EMPR"), QStringLiteral("COD_TURN")};
        // Code 0 exists in companies 1 and 2, so only both values together find the right row;
        // code 7 has a null name, which differs from having no row.
        table.rows = {{rtl::Variant(1), rtl::Variant(0), rtl::Variant("Cero")},
                      {rtl::Variant(1), rtl::Variant(-3), rtl::Variant("Negativo")},
                      {rtl::Variant(1), rtl::Variant(7), rtl::Variant::Null},
                      {rtl::Variant(2), rtl::Variant(0), rtl::Variant("Otra empresa")}};
        qryTurno->SetRemoteServer(connection);
        qryTurno->SetProviderName(QStringLiteral("DtsPTurno"));
        qryTurno->Params().CreateParam(db::ftSmallint, QStringLiteral("CODEMPR"));
        qryTurno->Params().CreateParam(db::ftSmallint, QStringLiteral("CODTURN"));
        for (const char* name : {"COD_EMPR", "COD_TURN"}) {
            auto* field = new db::TSmallintField(&module);
            field->SetFieldName(QString::fromLatin1(name));
            field->SetDataSet(qryTurno);
        }
        nomTurn = new db::TStringField(&module);
        nomTurn->SetFieldName(QStringLiteral("NOM_TURN"));
        nomTurn->SetSize(25);
        nomTurn->SetDataSet(qryTurno);
    }

    // Reads the field right after the fetch, so the result belongs to the current row. A null
    // result can mean no row or a null name; IsEmpty tells them apart.
    rtl::Variant Name(int company, const rtl::Variant& code)
    {
        forms::DtmGnLibre().ReConsultar(*qryTurno, {rtl::Variant(company), code});
        return nomTurn->Value();
    }
};

TEST_F(ReConsultar, EachCallIsOneFetchWithTheValuesInOrder)
{
    EXPECT_EQ(Name(1, rtl::Variant(0)).AsString(), QStringLiteral("Cero"));
    EXPECT_EQ(Name(1, rtl::Variant(-3)).AsString(), QStringLiteral("Negativo"));
    EXPECT_EQ(Name(2, rtl::Variant(0)).AsString(), QStringLiteral("Otra empresa"));
    // Repeating the same values must still reach the server, which makes four fetches for four
    // calls.
    EXPECT_EQ(Name(2, rtl::Variant(0)).AsString(), QStringLiteral("Otra empresa"));
    EXPECT_EQ(fake.server->fetchCount, 4);
    ASSERT_EQ(fake.server->lastParams.size(), 2u);
    EXPECT_EQ(fake.server->lastParams[0].name, QStringLiteral("CODEMPR"));
    EXPECT_EQ(fake.server->lastParams[1].value.AsInteger(), 0);
    EXPECT_TRUE(qryTurno->Active());
}

TEST_F(ReConsultar, WithoutARowTheFieldsReadNull)
{
    EXPECT_TRUE(Name(1, rtl::Variant(99)).IsNull());
    EXPECT_TRUE(qryTurno->IsEmpty());
    EXPECT_TRUE(qryTurno->FieldByName(QStringLiteral("COD_TURN")).IsNull());
    EXPECT_TRUE(Name(1, rtl::Variant(7)).IsNull()) << "a row whose name has no value";
    EXPECT_FALSE(qryTurno->IsEmpty());
}

TEST_F(ReConsultar, ManyRowsLeaveTheFirstCurrent)
{
    // Filtering by company alone lets one value match several rows: company 1 has codes 0, -3 and
    // 7, so three records come back.
    fake.server->tables[QStringLiteral("DtsPTurno")].paramColumns = {QStringLiteral("COD_EMPR")};
    forms::DtmGnLibre().ReConsultar(*qryTurno, {rtl::Variant(1)});
    EXPECT_EQ(qryTurno->RecordCount(), 3);
    EXPECT_EQ(nomTurn->AsString(), QStringLiteral("Cero"));
    // RecNo counts from 1, so this is the first record.
    EXPECT_EQ(qryTurno->RecNo(), 1);
}

TEST_F(ReConsultar, MoreValuesThanParametersIsRefused)
{
    // Three values meet two parameters, and the refusal comes before any request, as the fetch
    // count of 0 shows.
    EXPECT_THROW(forms::DtmGnLibre().ReConsultar(*qryTurno, {rtl::Variant(1), rtl::Variant(2), rtl::Variant(3)}),
                 rtl::EDatabaseError);
    EXPECT_EQ(fake.server->fetchCount, 0);
}

TEST_F(ReConsultar, AServerFailureComesBackAsAnError)
{
    // No table is registered under this name, so the failure arises at the server and must leave
    // the dataset closed.
    qryTurno->SetProviderName(QStringLiteral("NoExiste"));
    EXPECT_THROW(Name(1, rtl::Variant(0)), rtl::EDatabaseError);
    EXPECT_FALSE(qryTurno->Active());
}

} // namespace
