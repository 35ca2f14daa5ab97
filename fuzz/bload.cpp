// BLOAD of arbitrary files: at the address of the file's head, which is
// always refused, and into a harness buffer of 65536 bytes.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return -1;
    fuzz_begin();
    fuzz_write_file("f.bin", data, size);
    fuzz_direct("BLOAD \"f.bin\"");
    fuzz_direct("BLOAD \"f.bin\", " + std::to_string(fuzz_scratch_memory()));
    return 0;
}
