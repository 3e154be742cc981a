#pragma once
// A module of the suite as the host sees it: a shared library opened with dlopen and
// its entry points. The declarations are those of the module's x86-64 form, where every
// export uses the C calling convention.

#include <QString>
#include <cstdint>

namespace hostapp {

class ModuleLibrary {
public:
    using LoadW = std::int32_t (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                                   const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                                   const char16_t*);
    using UnLoad = void (*)();
    using Resize = void (*)(std::int32_t, std::int32_t);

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
