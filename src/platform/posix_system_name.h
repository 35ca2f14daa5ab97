// Names at the POSIX system-call edge: the language holds them as code page
// 437 bytes, the system spells them in UTF-8, so SAVE "café.bas" makes the
// file a Linux user sees as café.bas.
#pragma once
#include <limits.h>

#include "platform/code_page_437.h"

// The system's spelling of a name; empty when there is none (no name, or
// one too long), which every call taking it then fails on.
struct SystemName {
    char text[PATH_MAX * 2];
    explicit SystemName(const char* name) {
        if (!name || !name_to_utf8(name, text, sizeof text)) text[0] = 0;
    }
};
