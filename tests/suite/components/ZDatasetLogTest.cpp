/*
 * Checks that posts and deletes on a watched dataset become entries with operation, key, changed
 * fields, user and time. The log listens through a data source, so the dataset may be attached
 * after the log is. Changes then go to the real server, and only those it accepts count. The last
 * test reads the same entries as text in the modal dialog.
 */
#include "ComponentsFixture.h"

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "suite/components/ZDatasetLog.h"
#include "suite/components/ZMemo.h"

using namespace components;

namespace {

class DatasetLogTest : public comptest::ComponentsTest {
protected:
    TZDatasetLog* log = new TZDatasetLog(owner);

    void SetField(db::TDataSet& ds, const char* name, const rtl::Variant& value)
    {
        ds.FieldByName(QString::fromLatin1(name)).SetValue(value);
    }
};

// The counters prove that the log runs the handlers already bound to the dataset instead of
// replacing them.
TEST_F(DatasetLogTest, PostedChangesAreLoggedAndTheDatasetsHandlersStillRun)
{
    // The data module binds its handlers before the form's log meets the dataset.
    auto* ds = Dataset("DtsPTurno", QStringLiteral("SELECT * FROM NM_TURNO WHERE COD_EMPR = 1 ORDER BY COD_TURN"));
    int afterPost = 0, beforeDelete = 0;
    ds->AfterPost = [&](QObject*) { ++afterPost; };
    ds->BeforeDelete = [&](QObject*) { ++beforeDelete; };
    log->SetUsuario(QStringLiteral("ADMIN"));
    log->SetDataSource(source);
    // The log already has the source when the dataset arrives, so it has to notice the change of
    // dataset.
    source->SetDataSet(ds);
    ds->Open();

    ds->Insert();
    SetField(*ds, "COD_EMPR", 1);
    SetField(*ds, "COD_TURN", 20);
    SetField(*ds, "NOM_TURN", QStringLiteral("Nuevo"));
    ds->Post();
    ds->Locate(QStringLiteral("COD_TURN"), rtl::Variant(1));
    ds->Edit();
    SetField(*ds, "NOM_TURN", QStringLiteral("Cambiado"));
    ds->Post();
    // A post that the server refuses is no change.
    ds->Insert();
    SetField(*ds, "COD_EMPR", 1);
    SetField(*ds, "COD_TURN", 2);
    // Shift 2 of company 1 exists in the demo, so the key is a duplicate. Cancel then leaves the
    // insert before the next Locate.
    EXPECT_THROW(ds->Post(), rtl::EDatabaseError);
    ds->Cancel();
    ds->Locate(QStringLiteral("COD_TURN"), rtl::Variant(5));
    ds->Delete();

    // Three posts were tried and two accepted, so the refused one raised no AfterPost.
    EXPECT_EQ(afterPost, 2);
    EXPECT_EQ(beforeDelete, 1);
    const std::vector<TZCambio>& cambios = log->Cambios();
    ASSERT_EQ(cambios.size(), 3u);
    EXPECT_EQ(cambios[0].operacion, TZOperacion::Insercion);
    // No key fields were named, yet the key holds company and shift code joined by a semicolon.
    EXPECT_EQ(cambios[0].llave, QStringLiteral("1;20"));
    EXPECT_EQ(cambios[1].operacion, TZOperacion::Modificacion);
    EXPECT_EQ(cambios[1].llave, QStringLiteral("1;1"));
    EXPECT_EQ(cambios[1].campos, QStringList{QStringLiteral("NOM_TURN")});
    EXPECT_EQ(cambios[2].operacion, TZOperacion::Borrado);
    EXPECT_EQ(cambios[2].llave, QStringLiteral("1;5"));
    for (const TZCambio& c : cambios) {
        EXPECT_EQ(c.usuario, QStringLiteral("ADMIN"));
        EXPECT_LE(std::abs(c.fecha.secsTo(QDateTime::currentDateTime())), 60);
    }
}

TEST_F(DatasetLogTest, TheDialogListsTheChanges)
{
    log->SetDataSource(source);
    db::TDataSet* ds = Shifts();
    // With the shift code alone as key, the entry reads \"1\" and not \"1;1\".
    log->SetCamposLlave(QStringLiteral("COD_TURN"));
    ds->Edit();
    SetField(*ds, "NOM_TURN", QStringLiteral("Otro"));
    ds->Post();

    QString shown;
    // Serves both calls of Mostrar; the second overwrites `shown` with the text for an empty log.
    messages.OnExecModal = [&](ui::TForm& form) {
        shown = rtl::ComponentAs<TZMemo>(form, QStringLiteral("MemCambios"))->Text();
        return ui::mrOk;
    };
    log->Mostrar();
    EXPECT_TRUE(shown.contains(QStringLiteral("Modificación  Llave: 1  Campos: NOM_TURN"))) << shown.toStdString();
    log->Limpiar();
    log->Mostrar();
    EXPECT_EQ(shown, QStringLiteral("No hay cambios en esta sesión."));
}

} // namespace
