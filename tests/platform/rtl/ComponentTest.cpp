// The owner's list of components and its search by name, as components come, are
// renamed, change owner and go.

#include "platform/rtl/Component.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using rtl::TComponent;

// The owner deletes the component, so a test deletes one itself only to see it leave early. The
// name is given after construction, so the component joins its owner nameless and the search has
// to learn the name from the renaming.
TComponent* Named(TComponent* owner, const char* name)
{
    auto* component = new TComponent(owner);
    component->SetName(QString::fromUtf8(name));
    return component;
}

TEST(Component, ListsWhatItOwnsInCreationOrderAndForgetsWhatGoes)
{
    TComponent owner;
    TComponent* a = Named(&owner, "A");
    TComponent* b = Named(&owner, "B");
    TComponent* c = Named(&owner, "C");
    new QObject(&owner); // not a component
    ASSERT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(2), c);
    // An index outside the list, on either side, answers null instead of raising.
    EXPECT_EQ(owner.Components(3), nullptr);
    EXPECT_EQ(owner.Components(-1), nullptr);

    // Deleting B closes the gap: C moves from index 2 to 1, and the name goes with the object.
    delete b;
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(1), c);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("b")), nullptr);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("c")), c);
}

TEST(Component, FindsByTheLatestNameLetterCaseIgnored)
{
    TComponent owner;
    TComponent* first = Named(&owner, "Etiqueta");
    Named(&owner, "Otra");
    EXPECT_EQ(owner.FindComponent(QStringLiteral("ETIQUETA")), first);
    // A null name finds nothing.
    EXPECT_EQ(owner.FindComponent(QString()), nullptr);
    // The accented letters need Unicode case rules; folding ASCII alone would miss Í against í.
    TComponent* accented = Named(&owner, "LblDíaRotación");
    EXPECT_EQ(owner.FindComponent(QStringLiteral("LBLDÍAROTACIÓN")), accented);

    first->SetName(QStringLiteral("Nueva"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("etiqueta")), nullptr);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("nueva")), first);

    // A name given through the object itself is found too.
    first->setObjectName(QStringLiteral("Directa"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Nueva")), nullptr);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("directa")), first);
}

// The component created first wins. The second stays known behind it, so it must turn up once the
// first is deleted; an index that kept one component per name would lose it.
TEST(Component, TheFirstOfTwoEqualNamesIsFound)
{
    TComponent owner;
    TComponent* first = Named(&owner, "Doble");
    TComponent* second = Named(&owner, "DOBLE");
    EXPECT_EQ(owner.FindComponent(QStringLiteral("doble")), first);
    delete first;
    EXPECT_EQ(owner.FindComponent(QStringLiteral("doble")), second);
}

TEST(Component, ChangingOwnerMovesItBetweenTheLists)
{
    TComponent one, two;
    TComponent* moved = Named(&one, "Movido");
    TComponent* stays = Named(&two, "Queda");
    // Moved through Qt's own setParent, so the lists must follow the parent and not a call of
    // TComponent. The newcomer goes to the end of its new list, after what was there.
    moved->setParent(&two);
    EXPECT_EQ(one.ComponentCount(), 0);
    EXPECT_EQ(one.FindComponent(QStringLiteral("movido")), nullptr);
    ASSERT_EQ(two.ComponentCount(), 2);
    EXPECT_EQ(two.Components(0), stays);
    EXPECT_EQ(two.Components(1), moved);
    EXPECT_EQ(two.FindComponent(QStringLiteral("movido")), moved);
    EXPECT_EQ(moved->Owner(), &two);
}

} // namespace

namespace {

// Names that Qt's case-insensitive comparison calls equal must meet in a hash, letters
// written as surrogate pairs included.
TEST(CaselessName, NamesEqualButForCaseHashAlike)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("COD_EMPR"), QStringLiteral("cod_empr")},
        {QStringLiteral("AÑO_ÉPOCA"), QStringLiteral("año_época")},
        {QString::fromUcs4(U"\U00010400x"), QString::fromUcs4(U"\U00010428X")}, // Deseret capital and small
    };
    for (const auto& [a, b] : cases) {
        // Checks the premise first: the equal hashes below are required only because Qt calls the
        // pair equal.
        ASSERT_EQ(a.compare(b, Qt::CaseInsensitive), 0) << a.toStdString();
        EXPECT_TRUE(rtl::CaselessName{a} == rtl::CaselessName{b}) << a.toStdString();
        // Each Deseret letter takes two UTF-16 units, so a hash that folded unit by unit would
        // leave the pair different.
        EXPECT_EQ(qHash(rtl::CaselessName{a}), qHash(rtl::CaselessName{b})) << a.toStdString();
    }
}

} // namespace
