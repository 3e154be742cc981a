/*
 * Defines the storage of the login globals: the strings start empty, the list pointer null and
 * gByParametro zero, and they stay so until other code assigns them.
 */
#include "suite/forms/LoginGlobals.h"

namespace forms {

QString gStProtocolo;
QString gStAliasCnx;
QString gStParSrv;
QString gStParUsu;
QString gStParPas;
QString gStParEmp;
QString gStParHpv;
QString gStServerGUID;
QString gStServerName;
QString gStServerGUIDNet;
QString gStServerNameNet;
QString gStPublicKeyToken;
QString gStVersionCliente;
QString gStFechaCliente;

std::shared_ptr<rtl::TStringList> gSlParams;

QString gStCodiUsua;
QString gStCodiEmpr;
QString gStPassUsua;
QString gStTipoUsuario;
QString gStNombProg;
std::uint8_t gByParametro = 0;

} // namespace forms
