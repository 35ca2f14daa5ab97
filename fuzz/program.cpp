// Whole typed programs: each input line is stored under the next line
// number and the program is RUN; Esc breaks it after 50 ms, and INPUT
// statements are answered from a few typed lines.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return -1;
    std::string text = fuzz_text(data, size);
    if (!fuzz_text_is_tame(text)) return -1;
    fuzz_begin("12\r-3.5E2\rAB,CD\r\"Q\"\r", 50);
    int number = 10;
    for (const std::string& line : fuzz_lines(text)) {
        fuzz_direct(std::to_string(number) + " " + line);
        number += 10;
    }
    fuzz_direct("RUN");
    fuzz_direct("LIST");
    return 0;
}
