#pragma once
// Callers of the plug-in's 32-bit exports, written in assembly (Callers.S) so that each
// call is made exactly as the host's tool chain makes it, not as this compiler would.
//
// Both callers leave the stack aligned to 4 bytes only, as the host does, load ESI, EDI
// and EBP with the values in `keep` and call through EBX, which holds the target; after
// the call they record EAX, how far ESP moved and the four registers a callee must
// preserve.

#include <cstddef>
#include <cstdint>

struct ZvCall {
    std::uint32_t target = 0;                                     // address of the export
    std::uint32_t count = 0;                                      // number of arguments
    std::uint32_t args[9] = {};                                   // in the export's declaration order
    std::uint32_t keep[3] = {0x5E5E5E5E, 0xD1D1D1D1, 0xB9B9B9B9}; // ESI, EDI, EBP before the call
    std::uint32_t result = 0;                                     // EAX after the call
    std::int32_t moved = 0;                                       // ESP after the call minus ESP before the first push
    std::uint32_t saved[4] = {};                                  // EBX, ESI, EDI, EBP after the call
};

// Callers.S reads the record by these offsets.
static_assert(offsetof(ZvCall, count) == 4);
static_assert(offsetof(ZvCall, args) == 8);
static_assert(offsetof(ZvCall, keep) == 44);
static_assert(offsetof(ZvCall, result) == 56);
static_assert(offsetof(ZvCall, moved) == 60);
static_assert(offsetof(ZvCall, saved) == 64);

extern "C" {
// The host tool chain's register convention: arguments 1 to 3 in EAX, EDX and ECX (the
// registers a shorter list leaves free carry whatever args[] holds there), the rest
// pushed from the 4th to the last, so that the last lies nearest the return address;
// the callee removes the pushed ones.
void zv_call_register(ZvCall* call);
// stdcall: every argument pushed, the last first; the callee removes them.
void zv_call_stdcall(ZvCall* call);
}
