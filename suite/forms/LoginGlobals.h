#pragma once
// The login globals of the general forms package: one set per process, shared by
// every module the host loads. The load texts fill them; the forms and the module
// read them.

#include "platform/rtl/StringList.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace forms {

extern QString gStProtocolo;
extern QString gStAliasCnx;
extern QString gStParSrv;
extern QString gStParUsu;
extern QString gStParPas;
extern QString gStParEmp;
extern QString gStParHpv;
extern QString gStServerGUID;
extern QString gStServerName;
extern QString gStServerGUIDNet;
extern QString gStServerNameNet;
extern QString gStPublicKeyToken;
extern QString gStVersionCliente;
extern QString gStFechaCliente;

// The extra-parameter list. A list that a new parse replaces is released once
// nothing else holds it.
extern std::shared_ptr<rtl::TStringList> gSlParams;

extern QString gStCodiUsua;
extern QString gStCodiEmpr;
extern QString gStPassUsua;
extern QString gStTipoUsuario;
extern QString gStNombProg;
extern std::uint8_t gByParametro;

} // namespace forms
