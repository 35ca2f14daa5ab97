// The monitor's command lines, typed at its prompt. Commands that write
// process memory (F, >, A, T, LOAD) are left out: what they overwrite is
// the user's choice.
#include <cctype>

#include "fuzz_session.h"

namespace {

bool writes_memory(const std::string& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    if (line[start] == '>') return true;
    size_t end = line.find_first_of(" \t", start);
    std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "F" || word == "A" || word == "T" || word == "LOAD";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return -1;
    std::string keys;
    for (const std::string& line : fuzz_lines(fuzz_text(data, size))) {
        if (writes_memory(line)) return -1;
        keys += line + "\r";
    }
    fuzz_begin(keys + "X\r", 50);
    fuzz_direct("CORVALE");
    return 0;
}
