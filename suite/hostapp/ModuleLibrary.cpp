/*
 * Opens a module with dlopen and resolves its three entry points in the constructor, so an object
 * that exists has all of them ready to call.
 */
#include "suite/hostapp/ModuleLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <dlfcn.h>

namespace hostapp {

ModuleLibrary::ModuleLibrary(const QString& path) : path_(path)
{
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw rtl::Exception(
            QStringLiteral("No se pudo cargar el módulo %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    ZOpLoadDllW = reinterpret_cast<LoadW>(Symbol("ZOpLoadDllW"));
    ZOpUnLoadDll = reinterpret_cast<UnLoad>(Symbol("ZOpUnLoadDll"));
    CambiarTamano = reinterpret_cast<Resize>(Symbol("CambiarTamano"));
}

ModuleLibrary::~ModuleLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void* ModuleLibrary::Symbol(const char* name) const
{
    void* symbol = dlsym(handle_, name);
    if (!symbol) {
        // Only the constructor calls this, and its throw means the destructor never runs, so the
        // handle must be closed here.
        dlclose(handle_);
        throw rtl::Exception(QStringLiteral("El módulo %1 no exporta %2").arg(path_, QString::fromLatin1(name)));
    }
    return symbol;
}

} // namespace hostapp
