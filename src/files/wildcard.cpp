// Wildcard matching with one backtracking point: the last * seen.
#include "files/wildcard.h"

namespace {

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// After a run of *: ".*" (or ".**...") and the end of the pattern.
bool is_dot_star_tail(const char* p) {
    if (p[0] != '.' || p[1] != '*') return false;
    p++;
    while (*p == '*') p++;
    return *p == 0;
}

}  // namespace

bool match_wildcard(const char* pattern, const char* name) {
    const char* p = pattern;
    const char* n = name;
    const char* star = nullptr;  // pattern after the last run of *
    const char* resume = nullptr;  // where that * stopped taking characters
    while (*n) {
        if (*p == '*') {
            while (*p == '*') p++;
            if (*p == 0 || is_dot_star_tail(p)) return true;
            star = p;
            resume = n;
            continue;
        }
        if (*p && (*p == '?' || fold(*p) == fold(*n))) {
            p++;
            n++;
            continue;
        }
        if (!star) return false;
        p = star;
        n = ++resume;
    }
    if (*p != '*') return *p == 0;
    while (*p == '*') p++;
    return *p == 0 || is_dot_star_tail(p);
}
