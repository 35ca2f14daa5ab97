// Options come before the program name; everything after the program name
// belongs to the program (COMMANDLINEARG$).
#include "host/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char usage[] =
    "usage: corvale [options] [program.bas [args...]]\n"
    "  --headless        no window: keys from standard input, transcript to standard output\n"
    "  --terminal        no window: the screen and its editor in this terminal\n"
    "  --screen FILE     at exit, write the text screen to FILE\n"
    "  --png FILE        at exit, write the framebuffer to FILE as a PNG\n"
    "  --audio FILE      write every sound played to FILE as a WAV file\n"
    "  --classic         speak the classic PC interpreter's dialect (OPTION CLASSIC)\n"
    "  --data-arena MB   size the data arena to MB mebibytes\n"
    "  --printer FILE    LPRINT and LLIST append to FILE (default LPT1.TXT)\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

int fail(const char* message, const char* detail) {
    std::fprintf(stderr, "corvale: %s%s\n%s", message, detail, usage);
    return 2;
}

bool parse_megabytes(const char* text, uint64_t* out) {
    if (!text || !*text) return false;
    char* end;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (*end || v == 0 || v > (1ull << 40) || text[0] == '-') return false;
    *out = v;
    return true;
}

}  // namespace

int parse_options(int argc, char** argv, Options* o) {
    *o = Options{};
    int i = 1;
    for (; i < argc; i++) {
        const char* a = argv[i];
        if (std::strncmp(a, "--", 2) != 0) break;
        if (!std::strcmp(a, "--help")) { std::fputs(usage, stdout); return 0; }
        if (!std::strcmp(a, "--version")) { std::puts("Corvale BASIC v2.0"); return 0; }
        if (!std::strcmp(a, "--headless")) { o->headless = true; continue; }
        if (!std::strcmp(a, "--terminal")) { o->terminal = true; continue; }
        if (!std::strcmp(a, "--classic")) { o->classic = true; continue; }
        bool takes_value = !std::strcmp(a, "--screen") || !std::strcmp(a, "--png") || !std::strcmp(a, "--audio") ||
                           !std::strcmp(a, "--data-arena") || !std::strcmp(a, "--printer");
        if (!takes_value) return fail("unknown option ", a);
        if (i + 1 >= argc) return fail("missing value for ", a);
        const char* v = argv[++i];
        if (!std::strcmp(a, "--screen")) o->screen_file = v;
        else if (!std::strcmp(a, "--png")) o->png_file = v;
        else if (!std::strcmp(a, "--audio")) o->audio_file = v;
        else if (!std::strcmp(a, "--printer")) o->printer_file = v;
        else if (!parse_megabytes(v, &o->data_arena_mb)) return fail("bad size for --data-arena: ", v);
    }
    if (i < argc) {
        o->program = argv[i++];
        o->program_args = argv + i;
        o->program_arg_count = argc - i;
    }
    return -1;
}
