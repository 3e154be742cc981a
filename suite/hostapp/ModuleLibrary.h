#pragma once
// A module of the suite as the host sees it: a shared library opened with dlopen and
// its entry points, typed by the module's declarations so that each is called in its
// own convention (on x86-64 every export uses the C one).

#include "host/Exports.h"

#include <QString>
#include <cstdint>

namespace hostapp {

class ModuleLibrary {
public:
    using LoadW = decltype(&::ZOpLoadDllW);
    using UnLoad = decltype(&::ZOpUnLoadDll);
    using Resize = decltype(&::CambiarTamano);

    // Opens the library and finds the entry points the host uses; raises
    // rtl::Exception when the library or one of them is missing.
    explicit ModuleLibrary(const QString& path);
    // Closes the library: only after everything the module created is gone.
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    LoadW ZOpLoadDllW = nullptr;
    UnLoad ZOpUnLoadDll = nullptr;
    Resize CambiarTamano = nullptr;

private:
    void* Symbol(const char* name) const;
    void* handle_ = nullptr;
    QString path_;
};

} // namespace hostapp
