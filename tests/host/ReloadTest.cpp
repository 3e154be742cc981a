// The host may unload the module and load it again in the same run.

#include "HostFixture.h"
#include "PluginLibrary.h"

#include "host/Exports.h"

#include <QLabel>
#include <QPixmap>
#include <dlfcn.h>

namespace {

class Reload : public HostTest {
protected:
    void* Open() const
    {
        void* handle = dlopen(PluginPath().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            ADD_FAILURE() << dlerror();
        return handle;
    }

    // Loads, shows and unloads the module through one opening of the library.
    void LoadShowUnload()
    {
        void* handle = Open();
        ASSERT_NE(handle, nullptr);
        auto* load = reinterpret_cast<decltype(ZOpLoadDllW)*>(dlsym(handle, "ZOpLoadDllW"));
        auto* unload = reinterpret_cast<decltype(ZOpUnLoadDll)*>(dlsym(handle, "ZOpUnLoadDll"));
        const QString alias = Alias();
        const std::int32_t window = load(u"x", u"sqlite", reinterpret_cast<const char16_t*>(alias.utf16()), u"srv", u"ADMIN",
                                         u"clave", u"1", u"", u"");
        ASSERT_NE(window, 0);
        if (QWidget* form = QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(window))))
            form->grab();
        unload();
        dlclose(handle);
    }
};

// The module's texts end up in process-wide caches (fonts among them); the host's own
// drawing and a second load must not read them after the library is closed. Run in a
// process of its own, so that no other test holds the library open.
TEST_F(Reload, TheHostDrawsAndLoadsAgainAfterAnUnload)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoadShowUnload();
            QLabel label(QStringLiteral("Dibujo del anfitrión"));
            label.grab();
            LoadShowUnload();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
