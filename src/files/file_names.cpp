// File and folder names taken from string arguments.
#include "files/file_names.h"

#include <cstring>

#include "eval/builtins.h"

void copy_name(const Value& v, char* name, size_t limit) {
    size_t n = v.length < limit ? v.length : limit;
    std::memcpy(name, v.text, n);
    name[n] = 0;
}

bool name_argument(Token*& cursor, char* name, size_t limit) {
    Value v;
    if (!string_argument(cursor, &v)) return false;
    copy_name(v, name, limit);
    return true;
}
