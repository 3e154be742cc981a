#pragma once
// The real plug-in, opened with dlopen as the host opens it; it stays loaded for the
// whole run, as in the host. ctest names its folder; run by hand, the test looks in the
// build's library folder beside its own.

#include <QByteArray>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

inline QByteArray PluginPath()
{
    QByteArray folder = qgetenv("ZV_PLUGIN_DIR");
    if (folder.isEmpty())
        folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath().toLocal8Bit() + "/../lib";
    return folder + "/libCNmVolpa.so";
}

inline void* PluginLibrary()
{
    static void* handle = [] {
        void* h = dlopen(PluginPath().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h)
            ADD_FAILURE() << dlerror();
        return h;
    }();
    return handle;
}
