/*
 * Checks how the combo pairs shown texts with codes by position, following one selector from
 * filling, through a user's choice and selection by index and by code, to clearing.
 */
#include "ComponentsFixture.h"

#include "suite/components/ZsCmbCodigo.h"

#include <QComboBox>

using namespace components;

namespace {

using CmbCodigoTest = comptest::ComponentsTest;

TEST_F(CmbCodigoTest, TheCodeAtTheChosenIndexIsRead)
{
    auto* cmb = new TZsCmbCodigo(owner);
    cmb->AddItem(QStringLiteral("Código"), QStringLiteral("COD_TURN"));
    cmb->AddItem(QStringLiteral("Nombre"), QStringLiteral("NOM_TURN"));
    cmb->AddItem(QStringLiteral("Sin código")); // a shown item beyond the codes
    QStringList changes;
    cmb->OnChange = [&](QObject*) { changes << cmb->Codigo(); };

    EXPECT_EQ(cmb->Codigo(), QString()) << "nothing chosen";
    auto* combo = static_cast<QComboBox*>(cmb->Widget());
    combo->setCurrentIndex(1);
    // In Qt, setCurrentIndex from code does not emit activated, so the signal is sent by hand; the
    // list then holds exactly one change.
    emit combo->activated(1); // the user's choice
    EXPECT_EQ(changes, QStringList{QStringLiteral("NOM_TURN")});
    cmb->SetItemIndex(2);
    EXPECT_EQ(cmb->Codigo(), QString());
    // The lookup ignores case, yet Codigo returns the stored spelling.
    cmb->SetCodigo(QStringLiteral("cod_turn"));
    EXPECT_EQ(cmb->ItemIndex(), 0);
    EXPECT_EQ(cmb->Codigo(), QStringLiteral("COD_TURN"));

    cmb->Limpiar();
    EXPECT_EQ(cmb->Codigos().Count(), 0);
    EXPECT_TRUE(cmb->Items().isEmpty());
    EXPECT_EQ(cmb->Codigo(), QString());
}

} // namespace
