// Lines typed at "Ready.": the tokenizer, the program store and every
// statement run from the direct line. A RUN is broken by Esc after 20 ms.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    std::string text = fuzz_text(data, size);
    if (!fuzz_text_is_tame(text)) return -1;
    fuzz_begin("", 20);
    for (const std::string& line : fuzz_lines(text)) fuzz_direct(line);
    return 0;
}
