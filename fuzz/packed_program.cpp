// Packed programs: the input is the executable whose end is searched for
// the trailer; without one, the whole input is taken as a "BAS2" block.
#include "files/packed_program.h"
#include "fuzz_session.h"
#include "host/packed_trailer.h"
#include "interp/interpreter.h"
#include "platform/executable_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return -1;
    fuzz_begin();
    fuzz_write_file("x.exe", data, size);
    read_as_own_executable("x.exe");
    check_packed_trailer();
    if (!interp.packed_program_present) {
        interp = {};
        interp.packed_program_present = true;
        interp.packed_program_length = size;
    }
    if (load_packed_program()) fuzz_direct("LIST");
    interp.packed_program_present = false;
    return 0;
}
