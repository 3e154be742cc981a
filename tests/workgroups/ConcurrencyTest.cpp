// The whole work-group record, stamps and all, written through the real server: a
// row that another user changed meanwhile is refused and nothing typed is lost.

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "suite/components/SClientDataSet.h"
#include "tests/workgroups/WorkGroupFixture.h"

namespace wgtest {
namespace {

using Concurrency = WorkGroupFixture;

QString PostError(db::TDataSet& ds)
{
    try {
        ds.Post();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return {};
}

TEST_F(Concurrency, RowChangedThroughASecondConnectionRefusesThePostAndKeepsTheEdit)
{
    OpenWorkGroups();
    GoTo(1, 20);
    auto other = SecondModule();
    other->QryVolpa->Open();
    ASSERT_TRUE(other->QryVolpa->Locate(QStringLiteral("COD_EMPR;COD_GRUT"), std::vector<rtl::Variant>{1, 20}));
    other->QryVolpa->Edit();
    other->QryVolpa->FieldByName("NOM_GRUT").SetAsString(QStringLiteral("Del otro"));
    other->QryVolpa->Post();

    dm->QryVolpa->Edit();
    dm->QryVolpa->FieldByName("NOM_GRUT").SetAsString(QStringLiteral("Mío"));
    dm->ShiftField(5).SetAsInteger(2);
    EXPECT_EQ(PostError(*dm->QryVolpa), "El registro fue modificado o borrado por otro usuario");
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
    EXPECT_EQ(dm->QryVolpa->FieldByName("NOM_GRUT").AsString(), "Mío");
    EXPECT_EQ(dm->ShiftField(5).AsInteger(), 2);
    EXPECT_EQ(dm->QryVolpa->FieldByName("ACT_ESTA").AsString(), "M");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NOM_GRUT FROM NM_VOLPA WHERE COD_EMPR = 1 AND COD_GRUT = 20")).toString(),
              "Del otro");
}

TEST_F(Concurrency, UnchangedRowIsFoundByEveryOriginalValue)
{
    // The stamps, the float and the carried fields all take part in the condition.
    Exec(QStringLiteral("UPDATE NM_VOLPA SET INT_HORA = 7.25, DIA_DESC = 3 WHERE COD_EMPR = 1 AND COD_GRUT = 10"));
    OpenWorkGroups();
    GoTo(1, 10);
    dm->QryVolpa->Edit();
    dm->QryVolpa->FieldByName("MIN_EMPL").SetAsInteger(4);
    EXPECT_EQ(PostError(*dm->QryVolpa), "");
    dm->QryVolpa->Edit();
    dm->QryVolpa->FieldByName("MAX_EMPL").SetAsInteger(9);
    EXPECT_EQ(PostError(*dm->QryVolpa), ""); // the stamps just written find the row again
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MIN_EMPL || '/' || MAX_EMPL FROM NM_VOLPA WHERE COD_GRUT = 10")).toString(),
              "4/9");
}

} // namespace
} // namespace wgtest
