// Wildcard names of FILES: ? is any one character, * any run of them.
#pragma once

// Letters a to z match their upper-case forms. A * followed by ".*" and
// nothing more matches any remainder, dot or no dot, so "*.*" is every name.
bool match_wildcard(const char* pattern, const char* name);
