// LOAD, SAVE and MERGE. Packed programs arrive with the stand-alone
// executables; until then there is no packed program to load.
#include "files/program_files.h"

#include <cstring>

#include "eval/number_text.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "files/channels.h"
#include "files/file_names.h"
#include "files/file_writer.h"
#include "interp/interpreter.h"
#include "program/program_store.h"

bool load_packed_program() { return false; }

namespace {

constexpr size_t EXTENSION_ROOM = 124;  // a name that long has no room for ".bas"

// Appends ".bas" when the name has no extension after its last separator.
bool add_default_extension(char* name) {
    const char* base = name;
    for (const char* p = name; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    if (std::strchr(base, '.')) return true;
    if (std::strlen(name) >= EXTENSION_ROOM) { raise_error("Bad file name"); return false; }
    std::strcat(name, ".bas");
    return true;
}

void put_program_line(FileWriter* w, const ProgramLine* line) {
    char number[24];
    int n = integer_text(line->number, number);
    number[n++] = ' ';
    put_bytes(w, number, static_cast<uint64_t>(n));
    put_bytes(w, line->text, line->length);
    put_bytes(w, "\r\n", 2);
}

}  // namespace

void stmt_load(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1 + 4];
    if (!name_argument(cursor, name, NAME_LIMIT) || !add_default_extension(name)) return;
    FileHandle handle;
    if (!open_program_file(name, &handle)) return;
    close_all_channels();
    clear_variables();
    clear_program();
    bool ok = read_program_lines(handle);
    close_file(handle, false);
    if (ok) run_state.run_halted = true;
}

void stmt_save(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1];
    if (!name_argument(cursor, name, NAME_LIMIT)) return;
    if (cursor->kind == ',') {
        cursor++;
        if (is_ident(cursor, "A")) cursor++;
    }
    FileWriter w;
    if (!begin_file(&w, name)) { raise_error("Bad file name"); return; }
    for (uint32_t i = 0; i < program_store.line_count; i++) put_program_line(&w, line_index[i].record);
    if (!finish_file(&w)) raise_error("Disk I/O error");
}

void stmt_merge(Token*& cursor) {
    if (run_state.program_running) { raise_error("Illegal direct"); return; }
    cursor++;
    char name[NAME_LIMIT + 1];
    if (name_argument(cursor, name, NAME_LIMIT)) load_program_file(name, true);
}
