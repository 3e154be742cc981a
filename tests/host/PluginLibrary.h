#pragma once
// The real plug-in, opened with dlopen as the host opens it; it stays loaded for the
// whole run, as in the host.

#include <QByteArray>
#include <dlfcn.h>
#include <gtest/gtest.h>

inline void* PluginLibrary()
{
    static void* handle = [] {
        const QByteArray path = qgetenv("ZV_PLUGIN_DIR") + "/libCNmVolpa.so";
        void* h = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h)
            ADD_FAILURE() << dlerror();
        return h;
    }();
    return handle;
}
