/*
 * Writes notes through the component's button and its modal dialog, then reads GN_NOTAS to see
 * what was kept. A note is found by the form name together with the key values of the current
 * record, so moving the dataset or changing either property selects another note. SetUp() binds
 * the component to the shifts, and Write() plays the user inside the dialog. Stored() goes to the
 * table directly and does not depend on the component reading its own work.
 */
#include "ComponentsFixture.h"

#include "platform/db/Field.h"
#include "suite/components/ZMemo.h"
#include "suite/components/ZNotas.h"

using namespace components;

namespace {

class NotasTest : public comptest::ComponentsTest {
protected:
    TZNotas* notas = new TZNotas(owner);
    db::TDataSet* ds = nullptr;

    void SetUp() override
    {
        ds = Shifts();
        notas->SetDataSet(ds);
        notas->SetTituloForma(QStringLiteral("Turnos"));
        notas->SetForma(QStringLiteral("FrmPrueba"));
        notas->SetCampo(QStringLiteral("COD_TURN"));
        notas->SetUsuario(QStringLiteral("ADMIN"));
    }

    // Presses the button; the dialog shows `seen` its text and gets `typed` before
    // the button named `press`.
    void Write(const QString& typed, QString* seen = nullptr, const char* press = "BtnAceptar")
    {
        // Captures Write's arguments by reference, which holds because the click below runs the
        // dialog before Write returns.
        messages.OnExecModal = [&](ui::TForm& form) {
            auto* memo = rtl::ComponentAs<TZMemo>(form, QStringLiteral("MemNotas"));
            // Must be read before SetText, which overwrites the note the dialog loaded.
            if (seen)
                *seen = memo->Text();
            memo->SetText(typed);
            Press(form, press);
            return form.ModalResult();
        };
        static_cast<QAbstractButton*>(notas->Widget())->click();
    }

    // Both arguments are pasted into the statement, so pass plain column names and keys without
    // quotes.
    QVariant Stored(const char* column, const char* key)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM GN_NOTAS WHERE FORMA = 'FrmPrueba' AND LLAVE = '%2'")
                          .arg(QString::fromLatin1(column), QString::fromLatin1(key)));
    }
};

TEST_F(NotasTest, ANoteIsStoredPerRecordAndReadBack)
{
    // The quote, the semicolon, the comment mark and the ñ must all come back unchanged, which
    // shows that the note is handled as data.
    const QString text = QStringLiteral("Turno de la mañana: 'no' cambiar; DROP TABLE GN_NOTAS --");
    Write(text);
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::Modal), QStringList{QStringLiteral("FrmZNotas")});
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Stored("TEXTO", "1").toString(), text);
    EXPECT_EQ(Stored("USUARIO", "1").toString(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(Stored("FECHA", "1").isNull());

    // Another record has its own note; the first one reads back as stored.
    ds->Next();
    // Starts as "?" so that an empty result proves the dialog opened with an empty note, and not
    // that the variable was left alone.
    QString seen = QStringLiteral("?");
    Write(QStringLiteral("Segundo"), &seen);
    EXPECT_EQ(seen, QString());
    ds->First();
    Write(QStringLiteral("Reescrita"), &seen);
    EXPECT_EQ(seen, text);
    EXPECT_EQ(Stored("TEXTO", "1").toString(), QStringLiteral("Reescrita"));
    EXPECT_EQ(Stored("TEXTO", "2").toString(), QStringLiteral("Segundo"));
    // Three writes leave two rows, because rewriting a note replaces its row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GN_NOTAS")).toInt(), 2);
}

TEST_F(NotasTest, CancelKeepsTheNoteAndAnEmptiedNoteGoes)
{
    Write(QStringLiteral("Primera"));
    Write(QStringLiteral("No se guarda"), nullptr, "BtnCancelar");
    EXPECT_EQ(Stored("TEXTO", "1").toString(), QStringLiteral("Primera"));
    // Accepting an empty text deletes the row instead of storing a blank note.
    Write(QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GN_NOTAS")).toInt(), 0);
}

TEST_F(NotasTest, SeveralKeyFieldsAndTheFormNameKeyTheNote)
{
    notas->SetCampo(QStringLiteral("COD_EMPR;COD_TURN"));
    ds->Last();
    Write(QStringLiteral("Doce"));
    // The values are joined by a semicolon in the order of the fields: company 1 and shift 12 give
    // "1;12".
    EXPECT_EQ(Stored("TEXTO", "1;12").toString(), QStringLiteral("Doce"));
    notas->SetForma(QStringLiteral("OtraForma"));
    // The same key under another form name finds nothing.
    EXPECT_EQ(notas->LeerNota(notas->Llave()), QString());
}

TEST_F(NotasTest, NoStoredRecordNoDialog)
{
    // An insert not yet posted has no stored key to hang a note on, and a closed dataset has no
    // record at all; each case has its own message and neither opens the dialog.
    ds->Insert();
    static_cast<QAbstractButton*>(notas->Widget())->click();
    ds->Cancel();
    ds->Close();
    static_cast<QAbstractButton*>(notas->Widget())->click();
    EXPECT_EQ(messages.Errors(), (QStringList{QStringLiteral("Grabe el registro antes de escribir sus notas."),
                                              QStringLiteral("No hay un registro para sus notas.")}));
    EXPECT_TRUE(messages.Texts(ui::TRecordingMessageService::Kind::Modal).isEmpty());
}

} // namespace
