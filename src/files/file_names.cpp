// File and folder names taken from string arguments.
#include "files/file_names.h"

#include <cstring>

#include "eval/arguments.h"
#include "exec/error_state.h"

bool copy_name(const Value& v, char* name, size_t limit) {
    size_t n = v.length < limit ? v.length : limit;
    if (n) std::memcpy(name, v.text, n);  // an empty string may have no text at all
    name[n] = 0;
    if (std::strlen(name) == n) return true;
    raise_error("Bad file name");
    return false;
}

bool name_argument(Token*& cursor, char* name, size_t limit) {
    Value v;
    return string_argument(cursor, &v) && copy_name(v, name, limit);
}

bool statement_ends_here(const Token* cursor) {
    if (is_statement_end(cursor)) return true;
    raise_error("Syntax Error");
    return false;
}

bool add_default_extension(char* name, const char* extension) {
    constexpr size_t room = 124;  // a longer name has no room for the extension
    const char* base = name;
    for (const char* p = name; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    if (std::strchr(base, '.')) return true;
    if (std::strlen(name) >= room) { raise_error("Bad file name"); return false; }
    std::strcat(name, extension);
    return true;
}
