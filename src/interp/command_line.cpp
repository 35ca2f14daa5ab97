// The command line's words: the autostart program and COMMANDLINEARG$.
#include "interp/command_line.h"

#include <cstring>

CommandLineArgs command_line_args;

namespace {

void copy_cut(char* to, const char* from, size_t length, size_t capacity) {
    if (length > capacity - 1) length = capacity - 1;
    std::memcpy(to, from, length);
    to[length] = 0;
}

void add_argument(const char* text, size_t length) {
    if (command_line_args.count >= MAX_COMMAND_LINE_ARGS) return;
    copy_cut(command_line_args.args[command_line_args.count++], text, length, 256);
}

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool next_command_line_word(const char*& p, const char** start, size_t* length) {
    while (blank(*p)) p++;
    if (!*p) return false;
    if (*p == '"') {
        *start = ++p;
        while (*p && *p != '"') p++;
        *length = static_cast<size_t>(p - *start);
        if (*p == '"') p++;
    } else {
        *start = p;
        while (*p && !blank(*p)) p++;
        *length = static_cast<size_t>(p - *start);
    }
    return true;
}

void split_command_line(const char* line, bool packed, char* autostart_name, int autostart_capacity) {
    autostart_name[0] = 0;
    command_line_args.count = 0;
    if (!line) return;
    const char* p = line;
    const char* start;
    size_t length;
    for (int index = 0; next_command_line_word(p, &start, &length); index++) {
        if (index == 0) continue;  // the program path
        if (index == 1 && !packed) {
            // A name that does not fit is no name at all: a shortened one
            // would name another file.
            if (length < static_cast<size_t>(autostart_capacity)) copy_cut(autostart_name, start, length, length + 1);
        }
        else add_argument(start, length);
    }
}

void store_program_arguments(const char* const* words, int count) {
    command_line_args.count = 0;
    for (int i = 0; i < count; i++) add_argument(words[i], std::strlen(words[i]));
}

const char* command_line_arg(int64_t n) {
    if (n < 1 || n > command_line_args.count) return "";
    return command_line_args.args[n - 1];
}
