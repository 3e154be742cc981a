// The identification and resize exports.

#include "host/ExportArguments.h"
#include "host/Exports.h"
#include "host/Instances.h"
#include "host/UCrearPrograma.h"
#include "platform/rtl/SysUtils.h"
#include "workgroups/UNmVolpa.h"

#include <QString>

namespace {

// Gives the host the server's identification and passes its resize requests to the main form. The
// plain getters hand out OLE strings, which oleCopy makes without the array's closing zero (N - 1
// characters). The W getters allocate nothing and share the module's constants. Resizing goes
// through gFrmPrincipal, so it does nothing before a load or after an unload.
template <std::size_t N>
rtl::OleStr oleCopy(const char16_t (&text)[N])
{
    return rtl::SysAllocStringLen(text, static_cast<unsigned>(N - 1));
}

// The same address goes out twice, through the pointer and as the result; the host must not free
// it.
ZvText handOut(ZvText* variable, ZvText constant)
{
    *variable = constant;
    return constant;
}

} // namespace

#if defined(__i386__)
void getServerGuidNet(rtl::OleStr* result) { rtl::SysReAllocString(*result, QString::fromUtf16(nmvolpa::kServerGUIDNet)); }
void getServerNameNet(rtl::OleStr* result) { rtl::SysReAllocString(*result, QString::fromUtf16(nmvolpa::kServerNameNet)); }
void getServerPublicT(rtl::OleStr* result) { rtl::SysReAllocString(*result, QString::fromUtf16(nmvolpa::kPublicKeyToken)); }
#else
rtl::OleStr getServerGuidNet() { return oleCopy(nmvolpa::kServerGUIDNet); }
rtl::OleStr getServerNameNet() { return oleCopy(nmvolpa::kServerNameNet); }
rtl::OleStr getServerPublicT() { return oleCopy(nmvolpa::kPublicKeyToken); }
#endif

ZvText getServerGuidNetW(ZvText* text) { return handOut(text, nmvolpa::kServerGUIDNet); }
ZvText getServerNameNetW(ZvText* text) { return handOut(text, nmvolpa::kServerNameNet); }
ZvText getServerPublicTW(ZvText* text) { return handOut(text, nmvolpa::kPublicKeyToken); }

void CambiarAltura(std::int32_t height)
{
    // A height of 9000 reaches the form as 8192, and -5 as 0.
    if (nmvolpa::gFrmPrincipal)
        nmvolpa::gFrmPrincipal->CambiarAltura(nmvolpa::DrawableSide(height));
}

void CambiarTamano(std::int32_t width, std::int32_t height)
{
    if (nmvolpa::gFrmPrincipal)
        nmvolpa::gFrmPrincipal->CambiarTamano(nmvolpa::DrawableSide(width), nmvolpa::DrawableSide(height));
}

void CambiarTamanoW(ZvText width, ZvText height)
{
    // Both texts are converted before the form is touched; CambiarTamano then limits the sides and
    // checks that the form exists.
    const std::int32_t first = rtl::StrToInt(nmvolpa::FromWideText(width));
    const std::int32_t second = rtl::StrToInt(nmvolpa::FromWideText(height));
    CambiarTamano(first, second);
}
