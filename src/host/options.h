// The command line of the corvale executable.
#pragma once
#include <cstdint>

struct Options {
    bool headless;
    bool terminal;  // the full-screen editor in the terminal
    const char* screen_file;
    const char* png_file;
    const char* audio_file;
    const char* printer_file;  // LPRINT and LLIST; nullptr: LPT1.TXT
    bool classic;  // the classic PC interpreter's dialect
    uint64_t data_arena_mb;  // 0: the physical-memory rule
    const char* program;     // nullptr: none
    const char* const* program_args;
    int program_arg_count;
};

// Parses argv. Returns -1 to go on, or an exit status (help, version, error).
int parse_options(int argc, char** argv, Options* options);
