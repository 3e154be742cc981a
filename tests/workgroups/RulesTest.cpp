// Record stamps, defaults, the rest-rotation check and the rotation-day rules of the
// work-group dataset, posted through the real server.

#include "platform/db/Field.h"
#include "platform/rtl/AnsiString.h"
#include "platform/rtl/Exceptions.h"
#include "suite/components/SClientDataSet.h"
#include "suite/forms/LoginGlobals.h"
#include "tests/workgroups/WorkGroupFixture.h"

namespace wgtest {
namespace {

// Each test opens a company through the fixture, works on the dataset as the module would, and
// then compares up to three things: the field values in the dataset, the column stored in the
// file, and the text of the error raised.
class Rules : public WorkGroupFixture {
protected:
    // Looks the field up afresh at each call, so a test keeps no field pointers across opens and
    // posts.
    db::TField& F(const char* name) { return dm->QryVolpa->FieldByName(QString::fromLatin1(name)); }
    // Reads the row through the test's own connection, so it shows what was really written and not
    // what the dataset still holds. Without a matching row the result is an invalid QVariant,
    // which a test can use to prove that nothing was stored.
    QVariant Stored(const char* column, int company, int group)
    {
        // A column name cannot be a bound parameter in SQL, so it is put into the text; the two
        // key values are bound.
        return Scalar(
            QStringLiteral("SELECT %1 FROM NM_VOLPA WHERE COD_EMPR = ? AND COD_GRUT = ?").arg(QLatin1String(column)),
            {company, group});
    }
    // The message of the error that `action` raises; empty when it raises none.
    template <typename Action>
    static QString ErrorOf(Action action)
    {
        // Only rtl::Exception is caught. An exception of another type leaves the helper and fails
        // the test by itself.
        try {
            action();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(Rules, NewRecordGetsTheCompanyTheStampsAndTheDefaultsOnly)
{
    // Company 2 differs from the usual login company 1, so the 2 expected in COD_EMPR can only
    // come from the company opened here.
    OpenWorkGroups(2);
    forms::gStCodiUsua = QStringLiteral("PEDRO");
    // The two clock readings enclose Append, so the stamp has to fall between them, with one
    // millisecond of slack at the lower end.
    const QDateTime before = QDateTime::currentDateTime();
    dm->QryVolpa->Append();
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(dm->QryVolpa->State(), db::dsInsert);
    EXPECT_EQ(F("COD_EMPR").AsInteger(), 2);
    EXPECT_EQ(F("ACT_USUA").AsString(), "PEDRO");
    EXPECT_GE(F("ACT_HORA").AsDateTime(), before.addMSecs(-1));
    EXPECT_LE(F("ACT_HORA").AsDateTime(), after);
    EXPECT_EQ(F("ACT_ESTA").AsString(), "A");
    EXPECT_EQ(F("TIP_ROTT").AsString(), "D");
    EXPECT_EQ(F("ROT_DESC").AsString(), "N");
    // The six fields checked above. Every other field has to be null, so a default added to
    // another column makes this test fail until it is listed here.
    const QStringList set{"COD_EMPR", "ACT_USUA", "ACT_HORA", "ACT_ESTA", "TIP_ROTT", "ROT_DESC"};
    for (db::TField* f : dm->QryVolpa->FieldList())
        if (!set.contains(f->FieldName())) {
            EXPECT_TRUE(f->IsNull()) << f->FieldName().toStdString();
        }
}

TEST_F(Rules, InsertedRecordKeepsAUntilItsNextEditShowsM)
{
    OpenWorkGroups();
    dm->QryVolpa->Insert();
    // The group code is the one value typed; what the stored row shows besides it comes from the
    // stamps, the defaults and the post.
    F("COD_GRUT").SetAsInteger(50);
    dm->QryVolpa->Post();
    // Posting the new record does not turn its A into M; only the later Edit does.
    EXPECT_EQ(Stored("ACT_ESTA", 1, 50).toString(), "A");
    EXPECT_EQ(Stored("ACT_USUA", 1, 50).toString(), "ADMIN");
    EXPECT_EQ(Stored("DIA_ROTT", 1, 50).toInt(), 0); // daily, the empty day posted as 0
    EXPECT_EQ(Stored("ROT_DESC", 1, 50).toString(), "N");

    // The user changes between the post and the edit, which shows that the stamp is taken when
    // Edit runs and is not carried over from the insertion.
    forms::gStCodiUsua = QStringLiteral("LUISA");
    dm->QryVolpa->Edit();
    // The stamps are visible in the fields as soon as Edit returns, before any post.
    EXPECT_EQ(F("ACT_ESTA").AsString(), "M");
    EXPECT_EQ(F("ACT_USUA").AsString(), "LUISA");
    EXPECT_EQ(F("COD_EMPR").AsInteger(), 1);
}

TEST_F(Rules, CancelledEditKeepsTheFormerStampsAndAnUntouchedPostSendsNewOnes)
{
    OpenWorkGroups();
    GoTo(1, 10);
    // Kept as a value, because Edit overwrites the field and both the later comparison and the
    // check after Cancel need the old time.
    const QDateTime former = F("ACT_HORA").AsDateTime();
    dm->QryVolpa->Edit();
    EXPECT_EQ(F("ACT_ESTA").AsString(), "M");
    EXPECT_EQ(F("ACT_USUA").AsString(), "ADMIN");
    EXPECT_GT(F("ACT_HORA").AsDateTime(), former);
    // Cancel has to bring back all three stamps together: state A, user ANA and the former time.
    dm->QryVolpa->Cancel();
    EXPECT_EQ(F("ACT_ESTA").AsString(), "A");
    EXPECT_EQ(F("ACT_USUA").AsString(), "ANA");
    EXPECT_EQ(F("ACT_HORA").AsDateTime(), former);

    // No field is typed between Edit and Post. The stamps written by Edit are changes in
    // themselves, so the row is still sent to the server.
    dm->QryVolpa->Edit();
    dm->QryVolpa->Post();
    EXPECT_EQ(Stored("ACT_ESTA", 1, 10).toString(), "M");
    EXPECT_EQ(Stored("ACT_USUA", 1, 10).toString(), "ADMIN");
    EXPECT_NE(Stored("ACT_HORA", 1, 10).toString(), "2020-01-02 03:04:05.000");
}

TEST_F(Rules, CarriedFieldsTravelUnchangedThroughAnEdit)
{
    OpenWorkGroups();
    GoTo(1, 10);
    dm->QryVolpa->Edit();
    // Only the name is written. CAS_CONT and ADJ_GUID must come back from the server row with
    // their seeded values, which would fail if the edit dropped or blanked fields that it does not
    // touch.
    F("NOM_GRUT").SetAsString(QStringLiteral("Renombrado"));
    dm->QryVolpa->Post();
    EXPECT_EQ(Stored("NOM_GRUT", 1, 10).toString(), "Renombrado");
    EXPECT_EQ(Stored("CAS_CONT", 1, 10).toInt(), 77);
    EXPECT_EQ(Stored("ADJ_GUID", 1, 10).toString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(Rules, UserCodeIsStampedAsEightBitTextCutToTheWidth)
{
    struct Case {
        const char16_t* source; // nullptr: no hook, the login global
        const char16_t* stamped;
    };
    // The ten letters ABCDEFGHIJ are cut to eight, ABCDEFGH. A character outside the code page
    // becomes one question mark, so Ωmega keeps its five characters.
    const Case cases[] = {
        {nullptr, u"ADMIN"},
        {u"ABCDEFGHIJ", u"ABCDEFGH"},
        {u"José", u"José"},   // in the code page
        {u"Ωmega", u"?mega"}, // not in it: the substitute character
    };
    OpenWorkGroups();
    GoTo(1, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.stamped).toStdString());
        if (c.source) {
            const QString source = QString::fromUtf16(c.source);
            // The text is captured by value because the installed function is still called after
            // the local `source` has gone out of scope.
            dm->SetCodiUsuaSource([source] { return source; });
        } else {
            // An empty function removes the hook, and the stamp falls back to the login user,
            // ADMIN.
            dm->SetCodiUsuaSource({});
        }
        // Edit is what writes the stamp. Cancel below returns to browsing, so the next case gets a
        // fresh Edit and with it a new stamp.
        dm->QryVolpa->Edit();
        EXPECT_EQ(F("ACT_USUA").AsString(), QString::fromUtf16(c.stamped));
        dm->QryVolpa->Cancel();
    }
}

TEST_F(Rules, RestRotationTakesOnlySOrN)
{
    struct Case {
        const char16_t* value; // nullptr: the field is cleared
        const char* stored;    // nullptr: refused
    };
    // A longer text starting with a capital S or N is accepted and reduced to that letter, so "S -
    // Sí" gives S. Lower case, other letters, empty text and a cleared field are refused.
    const Case cases[] = {
        {u"S", "S"},     {u"N", "N"},     {u"S - Sí", "S"}, {u"N - No", "N"},   {u"s", nullptr},
        {u"n", nullptr}, {u"X", nullptr}, {u"", nullptr},   {nullptr, nullptr},
    };
    OpenWorkGroups();
    GoTo(1, 20);
    dm->QryVolpa->Edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? QString::fromUtf16(c.value).toStdString() : "clear");
        // Each case starts from S, so a refused value has a known former value to fall back to,
        // and an accepted N shows as a change.
        F("ROT_DESC").SetAsString(QStringLiteral("S"));
        // The error comes from the assignment itself; nothing is posted in this test.
        const QString error = ErrorOf([&] {
            if (c.value)
                F("ROT_DESC").SetAsString(QString::fromUtf16(c.value));
            else
                F("ROT_DESC").Clear();
        });
        if (c.stored) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(F("ROT_DESC").AsString(), c.stored);
        } else {
            EXPECT_EQ(error, "Los valores permitidos son S o  N");
            // The refused value does not stay in the field: after X the field still reads S.
            EXPECT_EQ(F("ROT_DESC").AsString(), "S");
        }
        // A refusal leaves the record in edit, so the user can go on typing.
        EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
    }
}

TEST_F(Rules, RotationDayIsHeldToTheRangeOfItsType)
{
    // Marks a case where no day is typed. It lies apart from the real days in the table, which
    // include 0 and -5.
    constexpr int kEmpty = -1000;
    const QString weekly = QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 7 Ya Que es Semanal.");
    const QString fortnightly = QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 15 Ya Que es Quincenal.");
    const QString monthly = QStringLiteral("El Día de Rotación Debe Estar Entre 1 y 31 Ya Que es Mensual.");
    struct Case {
        const char* type;
        int day;
        int posted;    // the day stored after the post
        QString error; // empty: posted
    };
    // Daily records store 0 whatever was typed, so D with 5 gives 0. S, Q and M are tried at both
    // ends of their range, just outside them and empty. Other types, lower-case d and s included,
    // are not checked: s with 40 stores 40. For refused rows `posted` is not read.
    const Case cases[] = {
        {"D", kEmpty, 0, {}},      {"D", 5, 0, {}},          {"S", 1, 1, {}},           {"S", 7, 7, {}},
        {"S", 0, 0, weekly},       {"S", 8, 0, weekly},      {"S", kEmpty, 0, weekly},  {"Q", 1, 1, {}},
        {"Q", 15, 15, {}},         {"Q", 0, 0, fortnightly}, {"Q", 16, 0, fortnightly}, {"Q", kEmpty, 0, fortnightly},
        {"M", 1, 1, {}},           {"M", 31, 31, {}},        {"M", 0, 0, monthly},      {"M", 32, 0, monthly},
        {"M", kEmpty, 0, monthly}, {"", 99, 99, {}},         {"X", -5, -5, {}},         {"d", 40, 40, {}},
        {"s", 40, 40, {}},
    };
    OpenWorkGroups();
    // Raised before use, so the 21 cases take groups 101 to 121 and no case meets the key of
    // another.
    int group = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.type)).arg(c.day).toStdString());
        dm->QryVolpa->Insert();
        F("COD_GRUT").SetAsInteger(++group);
        F("NOM_GRUT").SetAsString(QStringLiteral("Caso"));
        // Replaces the D that a new record gets by default.
        F("TIP_ROTT").SetAsString(QString::fromLatin1(c.type));
        if (c.day != kEmpty)
            F("DIA_ROTT").SetAsInteger(c.day);
        // An accepted case has an empty `error`, which equals what ErrorOf returns when nothing is
        // raised.
        EXPECT_EQ(ErrorOf([&] { dm->QryVolpa->Post(); }), c.error);
        if (c.error.isEmpty()) {
            EXPECT_EQ(dm->QryVolpa->State(), db::dsBrowse);
            EXPECT_EQ(Stored("DIA_ROTT", 1, group).toInt(), c.posted);
            // The dataset must agree with the file: a daily record typed with 5 shows 0 after the
            // post too.
            EXPECT_EQ(F("DIA_ROTT").AsInteger(), c.posted);
            continue;
        }
        // Refused: nothing written, the record still inserting with what was typed.
        EXPECT_EQ(dm->QryVolpa->State(), db::dsInsert);
        EXPECT_EQ(F("COD_GRUT").AsInteger(), group);
        EXPECT_EQ(F("NOM_GRUT").AsString(), "Caso");
        EXPECT_EQ(F("TIP_ROTT").AsString(), QString::fromLatin1(c.type));
        // A refused post must not turn an empty day into 0, so null is tested apart from the
        // number.
        EXPECT_EQ(F("DIA_ROTT").IsNull(), c.day == kEmpty);
        EXPECT_FALSE(Stored("COD_GRUT", 1, group).isValid());
        // Drops the refused record, so that the next case starts its Insert from browsing.
        dm->QryVolpa->Cancel();
    }
}

TEST_F(Rules, RefusedEditKeepsEveryValueAndPostsOnceCorrected)
{
    OpenWorkGroups();
    GoTo(1, 20);
    dm->QryVolpa->Edit();
    F("TIP_ROTT").SetAsString(QStringLiteral("M"));
    // 40 is outside 1 to 31, so the post is refused with three typed changes pending.
    F("DIA_ROTT").SetAsInteger(40);
    F("NOM_GRUT").SetAsString(QStringLiteral("Mensual"));
    EXPECT_EQ(ErrorOf([&] { dm->QryVolpa->Post(); }), "El Día de Rotación Debe Estar Entre 1 y 31 Ya Que es Mensual.");
    EXPECT_EQ(dm->QryVolpa->State(), db::dsEdit);
    EXPECT_EQ(F("DIA_ROTT").AsInteger(), 40);
    EXPECT_EQ(F("NOM_GRUT").AsString(), "Mensual");
    EXPECT_EQ(F("ACT_ESTA").AsString(), "M");
    // The server row is still weekly, so no part of the refused edit was written.
    EXPECT_EQ(Stored("TIP_ROTT", 1, 20).toString(), "S");

    // The same edit goes on: correcting the day is enough, with no second Edit and no retyping of
    // the other fields.
    F("DIA_ROTT").SetAsInteger(31);
    dm->QryVolpa->Post();
    EXPECT_EQ(Stored("TIP_ROTT", 1, 20).toString(), "M");
    EXPECT_EQ(Stored("DIA_ROTT", 1, 20).toInt(), 31);
}

TEST_F(Rules, WeeklyRecordTurnedDailyPostsDayZero)
{
    OpenWorkGroups();
    GoTo(1, 20);
    // The test rests on this seeded day. Were it already 0, the check at the end would prove
    // nothing.
    ASSERT_EQ(F("DIA_ROTT").AsInteger(), 3);
    dm->QryVolpa->Edit();
    F("TIP_ROTT").SetAsString(QStringLiteral("D"));
    dm->QryVolpa->Post();
    EXPECT_EQ(Stored("DIA_ROTT", 1, 20).toInt(), 0);
}

TEST_F(Rules, TheDatasetRefusesWhatTheModuleDoesNotCheck)
{
    OpenWorkGroups();
    // The dataset is browsing here, so the write is refused before any rule about the value
    // applies.
    EXPECT_EQ(ErrorOf([&] { F("NOM_GRUT").SetAsString(QStringLiteral("x")); }),
              "El conjunto de datos no está en modo de edición o inserción");

    dm->QryVolpa->Insert();
    // The message names the field by its display label, not by COD_GRUT.
    EXPECT_EQ(ErrorOf([&] { dm->QryVolpa->Post(); }), "El campo 'Grupo de Trabajo' debe tener un valor");
    F("COD_GRUT").SetAsInteger(20); // (1, 20) exists
    // Any error text is accepted; what counts is that the duplicate key is refused and the record
    // stays in insert state.
    EXPECT_NE(ErrorOf([&] { dm->QryVolpa->Post(); }), "");
    EXPECT_EQ(dm->QryVolpa->State(), db::dsInsert);
    dm->QryVolpa->Cancel();
}

} // namespace
} // namespace wgtest
