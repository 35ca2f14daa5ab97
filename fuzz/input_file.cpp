// INPUT #, LINE INPUT #, INPUT$ and records over arbitrary file bytes; the
// first byte chooses the reader, the rest is the file.
#include "fuzz_session.h"

namespace {

const char* const readers[] = {
    "INPUT #1, A$, B, C%",
    "LINE INPUT #1, L$",
    "INPUT #1, D#, E&&, F!, G&",
    "X$ = INPUT$(7, #1)",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536) return -1;
    fuzz_begin("", 200);
    fuzz_write_file("d.txt", data + 1, size - 1);
    if (data[0] >= 128) {
        fuzz_direct("OPEN \"d.txt\" FOR RANDOM AS #2 LEN = 16: FIELD #2, 8 AS F$, 4 AS G$, 2 AS H$, 2 AS I$");
        fuzz_direct("GET #2, 1: PRINT CVD(F$); CVS(G$); CVI(H$); I$; LOF(2); LOC(2)");
        return 0;
    }
    fuzz_direct("10 OPEN \"d.txt\" FOR INPUT AS #1");
    fuzz_direct("20 IF EOF(1) THEN 50");
    fuzz_direct(std::string("30 ") + readers[data[0] % 4]);
    fuzz_direct("40 GOTO 20");
    fuzz_direct("50 CLOSE");
    fuzz_direct("RUN");
    return 0;
}
