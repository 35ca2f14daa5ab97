// Name conversions between the ANSI code page and UTF-16.
#include "platform/windows/wide_names.h"

bool wide_name(const char* name, wchar_t* wide, int capacity) {
    if (!name || !name[0]) return false;
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, wide, capacity) > 0;
}

// No best-fit mapping: it would turn a character the code page lacks into a
// look-alike, naming another file than the one listed.
bool ansi_text(const wchar_t* wide, char* text, int capacity) {
    BOOL lossy = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, text, capacity, nullptr, &lossy);
    return n > 0 && !lossy;
}
