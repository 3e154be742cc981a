/*
 * Routes each remote call to the part that does the work: a provider name is resolved to its spec
 * before reading or writing, and a method name is matched to its handler. Reader, program paths
 * and delta writer share one storage_, which is declared first because the others are built from
 * it.
 */
#include "suite/appserver/ZNmVolpaDmr.h"

#include "platform/rtl/Exceptions.h"
#include "suite/appserver/Providers.h"
#include "suite/appserver/Schema.h"

namespace appserver {

TZNmVolpaDmr::TZNmVolpaDmr(const StorageSettings& settings) : storage_(settings), reader_(storage_), programs_(storage_) {}

remote::DataPacket TZNmVolpaDmr::Fetch(const QString& provider, const QString& commandText, const remote::ParamList& params)
{
    return reader_.Fetch(FindProvider(provider), commandText, params);
}

std::vector<remote::ApplyError> TZNmVolpaDmr::Apply(const QString& provider, const remote::Delta& delta)
{
    const ProviderSpec& spec = FindProvider(provider);
    // A provider without a table, or whose table FindTable doesn't find, is read-only and ends in
    // the exception below.
    const TableSpec* table = spec.table.isEmpty() ? nullptr : FindTable(spec.table);
    if (!table)
        throw rtl::EDatabaseError(QStringLiteral("El proveedor %1 no admite cambios").arg(spec.name));
    return DeltaWriter(storage_, *table).Write(delta);
}

rtl::Variant TZNmVolpaDmr::Invoke(const QString& method, std::vector<remote::CallArg>& args)
{
    if (method.compare(QLatin1String("BuscarPathProgramaArreglo"), Qt::CaseInsensitive) == 0)
        return programs_.BuscarPathProgramaArreglo(args);
    throw rtl::Exception(QStringLiteral("Método desconocido del servidor de aplicaciones: %1").arg(method));
}

} // namespace appserver
