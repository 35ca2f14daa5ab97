// Number readers and writers: VAL and the readers behind INPUT and READ,
// the general number text of PRINT, and PRINT USING formats.
#include <cmath>
#include <cstring>

#include "eval/number_text.h"
#include "eval/value.h"
#include "fuzz_session.h"

namespace {

void read_numbers(const std::string& text) {
    val_function(text.data(), static_cast<uint32_t>(text.size()));
    parse_integer_text(text.c_str());
    double real;
    parse_real_text(text.c_str(), &real);
    for (int type = VT_INTEGER; type <= VT_DOUBLE; type++) {
        alignas(8) uint8_t slot[16];
        store_text(slot, type, text.c_str());
    }
}

void write_number(const uint8_t* data, size_t size) {
    if (size < 10) return;
    double x;
    std::memcpy(&x, data, sizeof x);
    if (!std::isfinite(x)) return;
    char out[64];
    number_text(std::fabs(x), 1 + data[8] % 16, (data[9] & 1) ? 'D' : 'E', out);
}

void print_using(const uint8_t* data, size_t size) {
    fuzz_direct("PRINT USING \"" + fuzz_literal(data, size, 160) +
                "\"; -1234.5678; .000123; 1D+300; 12345678901234567&&; 0; \"abc\"; 7");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 512) return -1;
    fuzz_begin();
    switch (data[0] % 3) {
    case 0: read_numbers(fuzz_text(data + 1, size - 1)); break;
    case 1: write_number(data + 1, size - 1); break;
    default: print_using(data + 1, size - 1); break;
    }
    return 0;
}
