// One libFuzzer target; ZV_FUZZ_TARGET names the input's handler in ReportFuzz.h.
#include "tests/platform/report/fuzz/ReportFuzz.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fault = reportfuzz::ZV_FUZZ_TARGET(data, size);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", fault.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
