/*
 * Checks that the lookup component keeps its text lists, and that it takes its connection from its
 * dataset until one is set explicitly.
 */
#include "ComponentsFixture.h"

#include "suite/components/ZPField.h"

using namespace components;

namespace {

using PFieldTest = comptest::ComponentsTest;

TEST_F(PFieldTest, KeepsItsListsAndFindsItsConnection)
{
    auto* lupa = new TZPField(owner);
    lupa->Consulta().Add(QStringLiteral("select cod_turn, nom_turn from nm_turno"));
    lupa->Consulta().Add(QStringLiteral("where cod_empr = 7"));
    lupa->Titulos().SetText(QStringLiteral("Código\r\nNombre\r\n"));
    lupa->Variables().SetText(QStringLiteral("cod_turn"));
    // Reading the list as text closes each line with a line break, the last one included.
    EXPECT_EQ(lupa->Consulta().Text(), QStringLiteral("select cod_turn, nom_turn from nm_turno\r\nwhere cod_empr = 7\r\n"));
    EXPECT_EQ(lupa->Titulos().Count(), 2);
    EXPECT_TRUE(lupa->Flat());

    EXPECT_EQ(lupa->Conexion(), nullptr);
    lupa->SetDataSet(Shifts());
    EXPECT_EQ(lupa->Conexion(), connection) << "the destination's connection";
    auto* other = new components::SDCOMConnection(owner);
    lupa->SetConexion(other);
    // An explicit connection wins over the dataset's.
    EXPECT_EQ(lupa->Conexion(), other);
}

} // namespace
