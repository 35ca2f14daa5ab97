// Program text files: LOAD, LIST, MERGE onto what was loaded, SAVE and
// LOAD again.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return -1;
    fuzz_begin();
    fuzz_write_file("p.bas", data, size);
    fuzz_direct("LOAD \"p.bas\"");
    fuzz_direct("LIST");
    fuzz_direct("MERGE \"p.bas\"");
    fuzz_direct("SAVE \"q.bas\"");
    fuzz_direct("NEW");
    fuzz_direct("MERGE \"q\"");
    return 0;
}
