#pragma once
// The module's entry points for the host, plain C symbols.
//
// The host of the suite calls them with the calling conventions of 32-bit Windows:
// "stdcall", and the host tool chain's "register" convention (first three arguments
// in EAX, EDX, ECX, the rest pushed first to last, callee clean-up). On x86-64 there
// is one C calling convention and every export uses it with the same arguments,
// results and ownership. The conventions live here and nowhere else, behind
// ZV_EXPORT(convention).
//
// Results that the register convention hands back through a hidden reference (the
// OLE strings of getServerGuidNet, getServerNameNet and getServerPublicT) are the
// function result on x86-64: a new OLE string of rtl::SysAllocStringLen that the
// caller owns and frees with rtl::SysFreeString.

#include "platform/rtl/OleString.h"

#include <cstdint>

#if defined(__i386__)
// GCC has no exact form of the register convention for more than three arguments:
// regparm(3) with callee clean-up matches it for the exports below, whose stack
// arguments (ZOpLoadDll's fourth to ninth) are declared last to first.
// The host's tool chain keeps the stack aligned to 4 bytes only, while GCC's 32-bit
// code may assume 16, so every export realigns it on entry.
#define ZV_CONVENTION_stdcall __attribute__((stdcall, force_align_arg_pointer))
#define ZV_CONVENTION_register __attribute__((regparm(3), stdcall, force_align_arg_pointer))
#define ZV_REVERSED_STACK_ARGUMENTS 1
#else
#define ZV_CONVENTION_stdcall
#define ZV_CONVENTION_register
#define ZV_REVERSED_STACK_ARGUMENTS 0
#endif

#define ZV_EXPORT(convention) extern "C" __attribute__((visibility("default"))) ZV_CONVENTION_##convention

using ZvText = const char16_t*;

// Load: nine texts (1 unused, 2 protocol, 3 database alias, 4 server, 5 user,
// 6 password, 7 company, 8 extra parameters, 9 client version ";" client date); the
// result is the main form's window handle. Argument 1 may hold any value and is never
// read; every other text is copied as given, a leading U+FEFF or U+FFFE included.
ZV_EXPORT(stdcall)
std::int32_t ZOpLoadDllW(ZvText a1, ZvText a2, ZvText a3, ZvText a4, ZvText a5, ZvText a6, ZvText a7, ZvText a8, ZvText a9);
#if ZV_REVERSED_STACK_ARGUMENTS
ZV_EXPORT(register)
std::int32_t ZOpLoadDll(rtl::OleStr a1, rtl::OleStr a2, rtl::OleStr a3, rtl::OleStr a9, rtl::OleStr a8, rtl::OleStr a7,
                        rtl::OleStr a6, rtl::OleStr a5, rtl::OleStr a4);
#else
ZV_EXPORT(register)
std::int32_t ZOpLoadDll(rtl::OleStr a1, rtl::OleStr a2, rtl::OleStr a3, rtl::OleStr a4, rtl::OleStr a5, rtl::OleStr a6,
                        rtl::OleStr a7, rtl::OleStr a8, rtl::OleStr a9);
#endif
ZV_EXPORT(register) void ZOpUnLoadDll();

// Resizing of the embedded main form; nothing while the module is not loaded. Each
// side is held to what the window system can draw: 0 to kLargestSide.
ZV_EXPORT(register) void CambiarAltura(std::int32_t height);
ZV_EXPORT(register) void CambiarTamano(std::int32_t width, std::int32_t height);
ZV_EXPORT(stdcall) void CambiarTamanoW(ZvText width, ZvText height);

// Identification of the .NET application server. The W forms store the address of a
// constant text of the module in *text and return it.
#if defined(__i386__)
ZV_EXPORT(register) void getServerGuidNet(rtl::OleStr* result);
ZV_EXPORT(register) void getServerNameNet(rtl::OleStr* result);
ZV_EXPORT(register) void getServerPublicT(rtl::OleStr* result);
#else
ZV_EXPORT(register) rtl::OleStr getServerGuidNet();
ZV_EXPORT(register) rtl::OleStr getServerNameNet();
ZV_EXPORT(register) rtl::OleStr getServerPublicT();
#endif
ZV_EXPORT(stdcall) ZvText getServerGuidNetW(ZvText* text);
ZV_EXPORT(stdcall) ZvText getServerNameNetW(ZvText* text);
ZV_EXPORT(stdcall) ZvText getServerPublicTW(ZvText* text);
