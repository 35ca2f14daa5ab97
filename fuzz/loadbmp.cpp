// LOADBMP of arbitrary files, and the picture drawn by BITBLT.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return -1;
    fuzz_begin();
    fuzz_write_file("f.bmp", data, size);
    fuzz_direct("LOADBMP 3, \"f.bmp\"");
    fuzz_direct("BITBLT 3, 10, 20: BITBLT 3, -5, 760, &HFFFFFF");
    return 0;
}
