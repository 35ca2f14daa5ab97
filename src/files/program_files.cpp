// LOAD, SAVE and MERGE of program text files.
#include "files/program_files.h"

#include <cstring>

#include "eval/number_text.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "files/channels.h"
#include "files/file_names.h"
#include "files/file_statements.h"
#include "files/file_writer.h"
#include "interp/interpreter.h"
#include "program/dialect.h"
#include "program/program_store.h"

namespace {

void put_program_line(FileWriter* w, const ProgramLine* line) {
    char number[24];
    int n = integer_text(line->number, number);
    number[n++] = ' ';
    put_bytes(w, number, static_cast<uint64_t>(n));
    put_bytes(w, line->text, line->length);
    put_bytes(w, "\r\n", 2);
}

}  // namespace

// LOAD looks for the name with ".bas" added when it has no extension. The
// file systems here tell letter cases apart, so ".BAS", the way program
// files were long named, comes next (first in the classic dialect, whose
// SAVE writes it). A name given with a final "." (LOAD "X." for a file SAVE
// "X" wrote) is also tried without it, as systems that drop trailing dots
// from names would find it.
bool open_load_file(char* name, FileHandle* handle) {
    size_t typed = std::strlen(name);
    const char* first = classic_mode ? ".BAS" : ".bas";
    const char* second = classic_mode ? ".bas" : ".BAS";
    if (!add_default_extension(name, first)) return false;
    OpenResult opened = open_regular_file(name, handle);
    if (opened != OpenResult::Missing) return report_program_open(opened);
    if (name[typed]) {
        std::strcpy(name + typed, second);
        if (open_regular_file(name, handle) == OpenResult::Opened) return true;
        std::strcpy(name + typed, first);
    } else if (typed > 1 && name[typed - 1] == '.' && name[typed - 2] != '.' && name[typed - 2] != '/') {
        name[typed - 1] = 0;
        opened = open_regular_file(name, handle);
        name[typed - 1] = '.';
        if (opened != OpenResult::Missing) return report_program_open(opened);
    }
    return report_program_open(OpenResult::Missing);
}

void stmt_load(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1 + 4];
    if (!name_argument(cursor, name, NAME_LIMIT)) return;
    // The classic LOAD "file",R runs what it loaded, its files kept open.
    if (classic_mode && cursor->kind == ',' && is_ident(cursor + 1, "R")) {
        cursor += 2;
        if (statement_ends_here(cursor)) load_and_run_keeping_files(name);
        return;
    }
    if (!statement_ends_here(cursor)) return;
    FileHandle handle;
    if (!open_load_file(name, &handle)) return;
    // A text that is no program leaves the one in memory as it was.
    if (!file_holds_program(handle)) {
        close_file(handle, false);
        return;
    }
    close_all_channels();
    clear_variables();
    clear_program();
    bool ok = read_program_lines(handle);
    close_file(handle, false);
    if (ok) run_state.run_halted = true;
    else leave_replaced_program();
}

void leave_replaced_program() { run_state.current_line = -1; }

void stmt_save(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1 + 4];
    if (!name_argument(cursor, name, NAME_LIMIT)) return;
    if (classic_mode && !add_default_extension(name, ".BAS")) return;
    if (cursor->kind == ',') {
        cursor++;
        if (is_ident(cursor, "A")) cursor++;
    }
    if (!statement_ends_here(cursor)) return;
    FileWriter w;
    if (!begin_file(&w, name)) return;
    for (uint32_t i = 0; i < program_store.line_count; i++) put_program_line(&w, line_index[i].record);
    if (!finish_file(&w)) raise_error("Disk I/O error");
}

void stmt_merge(Token*& cursor) {
    if (run_state.program_running) { raise_error("Illegal direct"); return; }
    cursor++;
    char name[NAME_LIMIT + 1];
    if (name_argument(cursor, name, NAME_LIMIT) && statement_ends_here(cursor)) load_program_file(name, true);
}
