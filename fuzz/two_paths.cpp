// The fast and the general paths on one generated program: the input is the
// string of choices that makes it (two_paths_session.h). A difference in
// the two transcripts is a finding.
#include <cstdio>
#include <cstdlib>

#include "two_paths_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    std::string difference = two_paths_difference(two_paths_program(data, size));
    if (difference.empty()) return 0;
    std::fputs(difference.c_str(), stderr);
    std::abort();
}
