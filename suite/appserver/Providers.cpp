/*
 * Holds a fixed table of providers and finds an entry by name. The table is built on the first
 * call and never changes, so the references FindProvider gives stay valid while the program runs.
 */
#include "suite/appserver/Providers.h"

#include "platform/rtl/Exceptions.h"

#include <vector>

namespace appserver {

namespace {

const std::vector<ProviderSpec>& Providers()
{
    // DtsPTemporal has neither table nor statement, so it depends on the client's text and writes
    // nothing. DtsGnEmpre takes no client text, and its own statement needs a value for
    // PSM_COD_EMPR.
    static const std::vector<ProviderSpec> providers{
        {QStringLiteral("DtsPVolpa"),
         QStringLiteral("NM_VOLPA"),
         QStringLiteral("SELECT * FROM NM_VOLPA ORDER BY COD_EMPR, COD_GRUT"),
         true,
         {QStringLiteral("COD_EMPR"), QStringLiteral("P_COD_EMPR")}},
        {QStringLiteral("DtsPTurno"),
         QStringLiteral("NM_TURNO"),
         QStringLiteral("SELECT * FROM NM_TURNO ORDER BY COD_EMPR, COD_TURN"),
         true,
         {}},
        {QStringLiteral("DtsGnEmpre"),
         QStringLiteral("GN_EMPRE"),
         QStringLiteral("SELECT * FROM GN_EMPRE WHERE COD_EMPR = :PSM_COD_EMPR"),
         false,
         {}},
        {QStringLiteral("DtsPTemporal"), QString(), QString(), true, {}},
        {QStringLiteral("DtsPError"),
         QStringLiteral("GN_ERROR"),
         QStringLiteral("SELECT * FROM GN_ERROR ORDER BY COD_ERRO"),
         true,
         {}},
        {QStringLiteral("DtsPGnUempr"),
         QStringLiteral("GN_UEMPR"),
         QStringLiteral("SELECT * FROM GN_UEMPR ORDER BY COD_USUA, COD_EMPR"),
         true,
         {}},
        {QStringLiteral("DtsPGnNotas"),
         QStringLiteral("GN_NOTAS"),
         QStringLiteral("SELECT * FROM GN_NOTAS ORDER BY FORMA, LLAVE"),
         true,
         {}},
    };
    return providers;
}

} // namespace

// A name such as dtspturno fails the first loop and is found by the second as DtsPTurno. A name
// that neither finds raises the error, so a caller that gets a result has a real entry.
const ProviderSpec& FindProvider(const QString& name)
{
    // Clients name their provider as it is written, once per fetch: that match is
    // looked for first.
    for (const ProviderSpec& p : Providers())
        if (p.name == name)
            return p;
    for (const ProviderSpec& p : Providers())
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw rtl::EDatabaseError(QStringLiteral("Proveedor desconocido: %1").arg(name));
}

} // namespace appserver
