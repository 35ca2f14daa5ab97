// Splitting the command line into the autostart name and the program's
// arguments (COMMANDLINEARG$).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAX_COMMAND_LINE_ARGS = 32;

struct CommandLineArgs {
    char args[MAX_COMMAND_LINE_ARGS][256];
    int count;
};
extern CommandLineArgs command_line_args;

// The next word of a command line from p on, which it advances: a word in
// double quotes runs to the next quote (blanks included), any other to the
// next space or tab; there are no escapes. False at the end of the line.
bool next_command_line_word(const char*& p, const char** start, size_t* length);
// Splits a whole command line (token 0 is the program path and is dropped).
// Without a packed program token 1 becomes the autostart name (left empty
// when it does not fit in 127 bytes); the rest become arguments (each cut to
// 255, at most 32).
void split_command_line(const char* line, bool packed, char* autostart_name, int autostart_capacity);
// The same from an argument vector already split by the operating system.
void store_program_arguments(const char* const* words, int count);
const char* command_line_arg(int64_t n);
