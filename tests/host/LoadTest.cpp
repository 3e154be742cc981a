// Load and unload through the module's own code, linked into the test.

#include "HostFixture.h"

#include "host/Exports.h"
#include "host/Instances.h"
#include "host/UCrearPrograma.h"
#include "platform/rtl/Exceptions.h"
#include "reports/RNmVolpa.h"
#include "workgroups/DLLUFORM.h"
#include "workgroups/DNmVolpa.h"
#include "workgroups/UNmVolpa.h"

#include <QPointer>
#include <QRegularExpression>
#include <functional>
#include <vector>

namespace {

using namespace nmvolpa;

// Exercises load and unload by direct calls, without opening a library. A load first copies its
// texts into process-wide globals, then creates four instances under the application object and
// returns the main form's window handle; unload closes the form, frees the instances of the latest
// load and clears their references, but leaves the texts. Because that state outlives a test, the
// fixture unloads after each one. The last test does without the fixture, since it needs a process
// with no application object to see how a load fails halfway.
class Load : public HostTest {
protected:
    void TearDown() override
    {
        // Runs before the base teardown, so no instance outlives the surroundings it was made in.
        // A test that has already unloaded may pass here again, as a second unload does nothing.
        DescargarModulo();
        HostTest::TearDown();
    }
};

TEST_F(Load, CopiesEachTextIntoItsGlobalAndStoresTheIdentification)
{
    // The quoted phrase begins with "and", so it goes without its quotes to gStParHpv and leaves
    // only p in the list; "v1;d1" is cut at the semicolon into version and date. The first text,
    // "uno", reaches none of the globals compared here.
    const LoadTexts texts{"uno", "proto", "alias", "srv", "usu", "pas", "emp", "\"and x\" p", "v1;d1"};
    CopiarTextosCarga(texts);
    const std::vector<std::pair<const QString*, QString>> expected{
        {&forms::gStParSrv, "srv"},
        {&forms::gStParUsu, "usu"},
        {&forms::gStParPas, "pas"},
        {&forms::gStParEmp, "emp"},
        {&forms::gStParHpv, "and x"},
        {&forms::gStAliasCnx, "alias"},
        {&forms::gStProtocolo, "proto"},
        {&forms::gStServerGUID, "{11836887-8716-4424-B9A1-2B56E19E077F}"},
        {&forms::gStServerName, "ZNmVolpa.ZNmVolpaDmr"},
        {&forms::gStServerGUIDNet, "{EFFF9084-1587-4CED-B062-A36B8510D536}"},
        {&forms::gStServerNameNet, "ZNmVolpaBD.ZNmVolpa"},
        {&forms::gStPublicKeyToken, ZV_PUBLIC_KEY_TOKEN},
        {&forms::gStVersionCliente, "v1"},
        {&forms::gStFechaCliente, "d1"},
    };
    for (const auto& [global, value] : expected)
        EXPECT_EQ(*global, value);
    EXPECT_EQ(forms::gSlParams->Items(), QStringList{"p"});
    // The comparison above would pass whatever the macro held, so its form is checked apart:
    // sixteen lowercase hexadecimal digits. The size matters as well, because $ also matches
    // before a final line break.
    EXPECT_EQ(forms::gStPublicKeyToken.size(), 16);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(forms::gStPublicKeyToken).hasMatch());
}

TEST_F(Load, BlankExtraParametersStayAsTheyAreAndKeepTheList)
{
    QString before = QStringLiteral("keep");
    SepararParametros(before);
    // Each run of the parser makes a new list, so an unchanged pointer proves that blank text
    // never reached it. This copy also keeps the old list alive, so a new one could not reuse its
    // address.
    const auto list = forms::gSlParams;
    CopiarTextosCarga(Texts(QStringLiteral("   ")));
    EXPECT_EQ(forms::gStParHpv, QStringLiteral("   "));
    EXPECT_EQ(forms::gSlParams, list);
    CopiarTextosCarga(Texts(QStringLiteral(" \t\r\n")));
    EXPECT_EQ(forms::gStParHpv, QStringLiteral(" \t\r\n"));
    EXPECT_EQ(forms::gSlParams, list);
}

TEST_F(Load, CreatesTheFourInstancesInOrderOwnedByTheApplication)
{
    // The application may already own components, so positions are counted from here.
    const int before = app.ComponentCount();
    const std::int32_t handle = CargarModulo(Texts());
    ASSERT_EQ(app.ComponentCount(), before + 4);
    // Filled after the load, because the load is what sets these globals.
    const std::vector<QObject*> expected{DtmNmVolpa, FrmNmVolpa, RptNmVolpa, Captura};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(app.Components(before + i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_NE(DtmNmVolpa, nullptr);
    EXPECT_EQ(gFrmPrincipal, FrmNmVolpa);

    EXPECT_EQ(handle, static_cast<std::int32_t>(FrmNmVolpa->Handle()));
    EXPECT_NE(handle, 0);
    EXPECT_EQ(QWidget::find(FrmNmVolpa->Handle()), FrmNmVolpa->Widget());
    EXPECT_FALSE(FrmNmVolpa->Widget()->isVisible());
}

TEST_F(Load, UnloadClosesAndFreesInOrderThenClearsTheReferences)
{
    ZOpLoadDllW(u"", u"sqlite", reinterpret_cast<const char16_t*>(Alias().utf16()), nullptr, u"ADMIN", nullptr, u"1",
                nullptr, u"1.0;2025-01-01");
    std::vector<QString> events;
    // The name is copied while the instance is whole: destroyed is emitted from the QObject
    // destructor, when the derived parts are already gone.
    for (QObject* instance : std::vector<QObject*>{DtmNmVolpa, FrmNmVolpa, RptNmVolpa, Captura})
        QObject::connect(instance, &QObject::destroyed,
                         [&events, name = instance->objectName()] { events.push_back(name); });
    FrmNmVolpa->Show();
    FrmNmVolpa->OnClose = [&events](QObject*) { events.push_back(QStringLiteral("close")); };

    ZOpUnLoadDll();
    // The reverse of the creation order, with the form's close falling just before its own
    // freeing, while the data module still exists.
    EXPECT_EQ(events, (std::vector<QString>{"Captura", "RptNmVolpa", "close", "FrmNmVolpa", "DtmNmVolpa"}));
    for (const void* ref :
         {static_cast<const void*>(DtmNmVolpa), static_cast<const void*>(FrmNmVolpa), static_cast<const void*>(RptNmVolpa),
          static_cast<const void*>(Captura), static_cast<const void*>(gFrmPrincipal)})
        EXPECT_EQ(ref, nullptr);
    // Only the references to instances are cleared; the texts of the load stay readable.
    EXPECT_EQ(forms::gStParUsu, QStringLiteral("ADMIN"));

    EXPECT_NO_THROW(ZOpUnLoadDll());
    EXPECT_EQ(events.size(), 5u);
}

// Argument 1 is an address of nothing; the user and the password begin with what a
// reader of byte-order marks would drop or take for a swapped order.
TEST_F(Load, BothLoadsNeverReadArgumentOneAndCopyEveryTextAsGiven)
{
    auto* const nothing = reinterpret_cast<char16_t*>(std::uintptr_t{0x10});
    const QString user = QChar(0xFEFF) + QStringLiteral("usu");
    const QString password = QChar(0xFFFE) + QStringLiteral("clave");
    const QString alias = Alias();
    const auto wide = [](const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); };
    const auto loads = std::vector<std::function<void()>>{
        [&] { ZOpLoadDllW(nothing, u"sqlite", wide(alias), u"srv", wide(user), wide(password), u"1", u"", u""); },
        [&] {
            const auto ole = [](const QString& text) { return rtl::OleStrHolder(rtl::SysAllocString(text)); };
            // The array keeps the strings alive until the load returns, since get() hands out bare
            // pointers.
            const rtl::OleStrHolder texts[]{ole("sqlite"), ole(alias), ole(user), ole(password), ole("1")};
            ZOpLoadDll(nothing, texts[0].get(), texts[1].get(), nullptr, texts[2].get(), texts[3].get(), texts[4].get(),
                       nullptr, nullptr);
        },
    };
    for (const auto& load : loads) {
        // Emptied before each load, so the second cannot pass on what the first one stored.
        forms::gStParUsu.clear();
        forms::gStParPas.clear();
        load();
        EXPECT_NE(gFrmPrincipal, nullptr);
        EXPECT_EQ(forms::gStParUsu, user);
        EXPECT_EQ(forms::gStParPas, password);
        // Clears gFrmPrincipal again, so the check for a form proves that the next load made its
        // own.
        DescargarModulo();
    }
}

TEST_F(Load, UnloadBeforeAnyLoadDoesNothing)
{
    const int before = app.ComponentCount();
    EXPECT_NO_THROW(ZOpUnLoadDll());
    EXPECT_EQ(app.ComponentCount(), before);
}

TEST_F(Load, ASecondLoadMakesNewInstancesAndUnloadFreesOnlyThose)
{
    CargarModulo(Texts());
    // A QPointer turns null when its object is destroyed, so it can still be asked after the
    // unload.
    QPointer<TFrmNmVolpa> first = FrmNmVolpa;
    CargarModulo(Texts());
    EXPECT_NE(FrmNmVolpa, first.data());
    QPointer<TFrmNmVolpa> second = FrmNmVolpa;
    DescargarModulo();
    EXPECT_TRUE(second.isNull());
    // The second load overwrote the references, so unload no longer reaches the first form, which
    // stays with the application.
    EXPECT_FALSE(first.isNull());
}

TEST(FailedLoad, ReachesTheCallerAndKeepsWhatItHadDone)
{
    // Without an application object the creation of the instances fails: every text
    // has been stored by then, and no reference is set.
    ASSERT_FALSE(ui::HasApplication());
    // Emptied so that the "f" found below can only come from the load that fails.
    forms::gStFechaCliente.clear();
    EXPECT_THROW(ZOpLoadDllW(u"", u"p", u"a", u"s", u"u", u"k", u"e", u"\"AND q\"", u"v;f"), rtl::Exception);
    EXPECT_EQ(forms::gStParSrv, QStringLiteral("s"));
    EXPECT_EQ(forms::gStParHpv, QStringLiteral("AND q"));
    EXPECT_EQ(forms::gStFechaCliente, QStringLiteral("f"));
    EXPECT_EQ(DtmNmVolpa, nullptr);
    EXPECT_EQ(gFrmPrincipal, nullptr);
    EXPECT_NO_THROW(ZOpUnLoadDll());
}

} // namespace
