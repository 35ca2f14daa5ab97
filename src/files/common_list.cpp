// COMMON name [()] [, name [()] ...]: names only; nothing happens to the
// variables until CHAIN.
#include "files/common_list.h"

#include <cstring>

#include "exec/error_state.h"
#include "files/file_statements.h"

namespace {

constexpr int COMMON_LIMIT = 512;
constexpr size_t COMMON_NAME = 39;

struct CommonEntry {
    char name[COMMON_NAME + 1];
    bool is_array;
};
struct CommonList {
    CommonEntry entries[COMMON_LIMIT];
    int count;
};
CommonList common_list;

}  // namespace

bool in_common_list(const Descriptor& d) {
    bool is_array = (d.flags & DESCRIPTOR_ARRAY) != 0;
    for (int i = 0; i < common_list.count; i++) {
        const CommonEntry& e = common_list.entries[i];
        if (e.is_array == is_array && std::strncmp(e.name, d.name, sizeof d.name) == 0) return true;
    }
    return false;
}

void clear_common_list() { common_list.count = 0; }

// name or name() at the cursor as an entry.
static bool read_entry(Token*& cursor, CommonEntry* e) {
    if (cursor->kind != TK_IDENT) { raise_error("Expected variable"); return false; }
    *e = {};
    std::memcpy(e->name, cursor->name, strnlen(cursor->name, COMMON_NAME));
    cursor++;
    if (cursor->kind != '(') return true;
    cursor++;
    if (cursor->kind != ')') { raise_error("Syntax Error"); return false; }
    cursor++;
    e->is_array = true;
    return true;
}

static bool already_listed(const CommonEntry& e) {
    for (int i = 0; i < common_list.count; i++) {
        const CommonEntry& old = common_list.entries[i];
        if (old.is_array == e.is_array && std::strcmp(old.name, e.name) == 0) return true;
    }
    return false;
}

void stmt_common(Token*& cursor) {
    cursor++;
    for (;;) {
        CommonEntry e;
        if (!read_entry(cursor, &e)) return;
        if (already_listed(e)) { raise_error("Duplicate definition"); return; }
        if (common_list.count == COMMON_LIMIT) { raise_error("Too many variables"); return; }
        common_list.entries[common_list.count++] = e;
        if (cursor->kind != ',') return;
        cursor++;
    }
}
