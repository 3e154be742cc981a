#pragma once
// The module's instances, created at load and freed at unload (host/UCrearPrograma).
// The application object owns them; these references are how the module reaches
// them. All are empty while the module is not loaded.

namespace nmvolpa {

class TDtmNmVolpa;
class TFrmNmVolpa;
class TRptNmVolpa;
class TCaptura;

extern TDtmNmVolpa* DtmNmVolpa;
extern TFrmNmVolpa* FrmNmVolpa;
extern TRptNmVolpa* RptNmVolpa;
extern TCaptura* Captura;
// The main form once more: the load result and the resize exports go through it.
extern TFrmNmVolpa* gFrmPrincipal;

} // namespace nmvolpa
