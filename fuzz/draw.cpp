// DRAW strings, with a substring and a number variable they may name.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512) return -1;
    fuzz_begin();
    fuzz_direct("PSET (512, 384): S$ = \"U9R9D9\": N = 7: N% = -3");
    fuzz_direct("DRAW \"" + fuzz_literal(data, size, 230) + "\"");
    return 0;
}
