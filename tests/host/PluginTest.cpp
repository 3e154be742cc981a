// The real plug-in, loaded with dlopen as the host loads it.

#include "HostFixture.h"
#include "PluginLibrary.h"

#include "host/Exports.h"
#include "platform/rtl/OleString.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QWidget>

namespace {

// Calls the plug-in through function pointers looked up by name, typed from the declarations in
// the exports header. A load returns a window handle, which the fixture turns back into a form by
// searching the application's children; the texts are then read from globals that plug-in and test
// must share. The library stays open for the whole run, so each test unloads the module through
// its export and pointers to its functions remain valid afterwards.
template <typename F>
F* Export(const char* name)
{
    // On Linux a null handle means RTLD_DEFAULT, and dlsym would then search the whole process
    // instead of the plug-in; hence the check first.
    void* symbol = PluginLibrary() ? dlsym(PluginLibrary(), name) : nullptr;
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<F*>(symbol);
}

class Plugin : public HostTest {
protected:
    void TearDown() override
    {
        // Also runs after tests that loaded nothing or have already unloaded, where it has no
        // effect.
        if (auto* unload = Export<decltype(ZOpUnLoadDll)>("ZOpUnLoadDll"))
            unload();
        HostTest::TearDown();
    }

    // The form whose window the load handed back.
    ui::TForm* FormOf(std::int32_t handle) const
    {
        // The step through the unsigned type prevents sign extension: a handle of -1 becomes
        // 0xFFFFFFFF, not a 64-bit value with its upper half set.
        QWidget* window = QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(handle)));
        for (QObject* child : app.children())
            if (auto* form = qobject_cast<ui::TForm*>(child); form && window && form->Widget() == window)
                return form;
        return nullptr;
    }
};

TEST_F(Plugin, ListsTheTwelveExports)
{
    // Only presence is asked, so void serves as the type. The lookup uses the plain names, so an
    // export that lost its C linkage would be missed here.
    for (const char* name : {"ZOpLoadDllW", "ZOpLoadDll", "ZOpUnLoadDll", "CambiarTamano", "CambiarTamanoW", "CambiarAltura",
                             "getServerGuidNet", "getServerNameNet", "getServerPublicT", "getServerGuidNetW",
                             "getServerNameNetW", "getServerPublicTW"})
        EXPECT_NE(Export<void>(name), nullptr) << name;
}

TEST_F(Plugin, IdentificationBeforeAnyLoad)
{
    rtl::OleStrHolder name(Export<decltype(getServerNameNet)>("getServerNameNet")());
    // Read from the length stored with the string: ten characters, a dot and eight more.
    EXPECT_EQ(rtl::SysStringLen(name.get()), 19u);
    EXPECT_EQ(rtl::FromOleStr(name.get()), QStringLiteral("ZNmVolpaBD.ZNmVolpa"));
    auto* guidW = Export<decltype(getServerGuidNetW)>("getServerGuidNetW");
    ZvText first = nullptr;
    ZvText second = nullptr;
    guidW(&first);
    guidW(&second);
    // Compares addresses, not texts: both calls hand out the same stored text rather than a fresh
    // copy for each caller.
    EXPECT_EQ(first, second);
    EXPECT_EQ(QString::fromUtf16(first), QStringLiteral("{EFFF9084-1587-4CED-B062-A36B8510D536}"));
}

TEST_F(Plugin, WideLoadEmbedsTheMainFormAndUnloadFreesIt)
{
    const QString alias = Alias();
    const std::int32_t handle = Export<decltype(ZOpLoadDllW)>("ZOpLoadDllW")(
        u"x", u"sqlite", reinterpret_cast<const char16_t*>(alias.utf16()), u"srv", u"ADMIN", u"clave", u"1", u"a \"AND b\"",
        u"2.0;2025-06-30;12:00");
    EXPECT_EQ(forms::gStAliasCnx, alias);
    EXPECT_EQ(forms::gStParHpv, QStringLiteral("AND b"));
    EXPECT_EQ(forms::gSlParams->Items(), QStringList{"a"});
    EXPECT_EQ(forms::gStVersionCliente, QStringLiteral("2.0"));
    EXPECT_EQ(forms::gStFechaCliente, QStringLiteral("2025-06-30;12:00"));

    QPointer<ui::TForm> form = FormOf(handle);
    ASSERT_NE(form, nullptr);
    EXPECT_STREQ(form->metaObject()->className(), "nmvolpa::TFrmNmVolpa");

    // Kept in a variable because it is called once more after the unload, when it must cope with
    // there being no form.
    auto* resize = Export<decltype(CambiarTamano)>("CambiarTamano");
    resize(640, 480);
    EXPECT_EQ(form->Width(), 640);
    EXPECT_EQ(form->Height(), 480);
    Export<decltype(CambiarTamanoW)>("CambiarTamanoW")(u"700", u"500");
    EXPECT_EQ(form->Width(), 700);

    Export<decltype(ZOpUnLoadDll)>("ZOpUnLoadDll")();
    EXPECT_TRUE(form.isNull());
    EXPECT_NO_THROW(resize(10, 10));
}

TEST_F(Plugin, OleLoadTakesEachStringByItsStoredLength)
{
    const QString alias = Alias();
    // A zero inside a text and a null string: the stored length decides, not a zero.
    rtl::OleStrHolder server(rtl::SysAllocStringLen(u"se\0rv", 5));
    rtl::OleStrHolder protocol(rtl::SysAllocString(QStringLiteral("sqlite")));
    rtl::OleStrHolder aliasText(rtl::SysAllocString(alias));
    rtl::OleStrHolder user(rtl::SysAllocString(QStringLiteral("ADMIN")));
    rtl::OleStrHolder company(rtl::SysAllocString(QStringLiteral("1")));
    // The semicolon with nothing after it leaves the date empty.
    rtl::OleStrHolder client(rtl::SysAllocString(QStringLiteral("3.1;")));
    const std::int32_t handle = Export<decltype(ZOpLoadDll)>("ZOpLoadDll")(
        nullptr, protocol.get(), aliasText.get(), server.get(), user.get(), nullptr, company.get(), nullptr, client.get());
    // The explicit length is needed on this side too, as a zero would end a text read as
    // terminated.
    EXPECT_EQ(forms::gStParSrv, QStringView(u"se\0rv", 5).toString());
    EXPECT_EQ(forms::gStParPas, QString());
    EXPECT_EQ(forms::gStParEmp, QStringLiteral("1"));
    EXPECT_EQ(forms::gStVersionCliente, QStringLiteral("3.1"));
    EXPECT_EQ(forms::gStFechaCliente, QString());
    EXPECT_NE(FormOf(handle), nullptr);
}

} // namespace
