/*
 * Presses labels on a form with real mouse events and checks the help message each one brings up.
 * The message is built from up to three parts: the code from the dataset's current record, a name
 * given by a resolver, and the entry handed over for that label. A label with none of these stays
 * silent. Labels and entries arrive together in one call, and keys are added label by label
 * afterwards.
 */
#include "ComponentsFixture.h"

#include "platform/db/Field.h"
#include "platform/ui/Label.h"
#include "suite/components/ZInfoAyuda.h"

#include <QTest>

using namespace components;

namespace {

class InfoAyudaTest : public comptest::ComponentsTest {
protected:
    ui::TForm* form = new ui::TForm(owner);
    TZInfoAyuda* info = new TZInfoAyuda(owner);
    std::vector<ui::TLabel*> labels;

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            auto* label = new ui::TLabel(form);
            label->SetParent(form);
            label->SetCaption(QStringLiteral("%1.").arg(i + 1));
            // Tops at 10, 30 and 50 with a height of 16 keep the labels from overlapping.
            label->SetBounds(10, 10 + 20 * i, 30, 16);
            labels.push_back(label);
        }
        form->Show();
    }

    // What a press on label i shows; empty when nothing.
    QString PressOn(int i)
    {
        // Forgets earlier messages, so the result belongs to this press alone.
        messages.Clear();
        QTest::mousePress(labels[static_cast<std::size_t>(i)]->Widget(), Qt::LeftButton);
        QTest::mouseRelease(labels[static_cast<std::size_t>(i)]->Widget(), Qt::LeftButton);
        // Joined with a bar, so a second message from one press would show up in the comparison.
        return messages.Texts().isEmpty() ? QString() : messages.Texts().join(QLatin1Char('|'));
    }

    static rtl::Variant Values(const QStringList& entries)
    {
        // The bounds are inclusive: two entries give an array from 0 to 1.
        rtl::Variant values = rtl::Variant::CreateArray(0, static_cast<int>(entries.size()) - 1);
        for (int i = 0; i < entries.size(); ++i)
            values[i] = entries[i];
        return values;
    }
};

TEST_F(InfoAyudaTest, APressShowsTheCodeTheNameAndTheEntry)
{
    db::TDataSet* ds = Shifts();
    ds->Locate(QStringLiteral("COD_TURN"), rtl::Variant(3));
    info->SetDataSet(ds);
    // The resolver puts the field name it receives into its answer, so the expected texts also
    // show which field it was asked for.
    info->SetResolverNombre([ds](const QString& field) {
        return ds->FieldByName(QStringLiteral("NOM_TURN")).AsString() + QStringLiteral(" (") + field + QLatin1Char(')');
    });
    // Two entries for three labels.
    info->AsignarEventosMouseDown(labels, Values({QStringLiteral("Nómina/Turnos"), QStringLiteral("Otra")}));
    for (ui::TLabel* label : labels)
        info->CrearLlavesInformacion(QStringLiteral("cod_turn"), QStringLiteral("COD_TURN"), label);

    EXPECT_EQ(PressOn(0), QStringLiteral("Código: 3\nNombre: Noche 22:00 a 06:00 (COD_TURN)\nPrograma: Nómina/Turnos"));
    EXPECT_EQ(messages.Entries().at(0).type, ui::TMsgDlgType::mtInformation);
    EXPECT_EQ(PressOn(1), QStringLiteral("Código: 3\nNombre: Noche 22:00 a 06:00 (COD_TURN)\nPrograma: Otra"));
    // The third label is past the end of the two entries, so it has code and name but no program
    // line.
    EXPECT_EQ(PressOn(2), QStringLiteral("Código: 3\nNombre: Noche 22:00 a 06:00 (COD_TURN)"));
    EXPECT_FALSE(info->TieneEntrada(labels[2]));
    EXPECT_EQ(info->Llave(labels[2]), QStringLiteral("cod_turn"));
}

TEST_F(InfoAyudaTest, ASecondHandOverReplacesTheFirst)
{
    info->AsignarEventosMouseDown(labels, Values({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    info->CrearLlavesInformacion(QStringLiteral("cod_turn"), QStringLiteral("COD_TURN"), labels[0]);
    // No dataset is set and this label has no key, so only its entry is left to show.
    EXPECT_EQ(PressOn(2), QStringLiteral("Programa: C"));

    // Without an array and with only the second label, the others no longer answer.
    info->AsignarEventosMouseDown({labels[1]}, rtl::Variant());
    EXPECT_EQ(info->LabelCount(), 1);
    EXPECT_EQ(PressOn(0), QString());
    EXPECT_EQ(PressOn(2), QString());
    // This label is still registered, but without entry and key it has nothing to say.
    EXPECT_EQ(PressOn(1), QString());
    info->CrearLlavesInformacion(QStringLiteral("cod_turn"), QStringLiteral("COD_TURN"), labels[1]);
    EXPECT_EQ(PressOn(1), QStringLiteral("Código: ")) << "no dataset: no code";
}

} // namespace
