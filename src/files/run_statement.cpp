// The classic dialect's RUN: typed or in a running program, from the first
// line, from a given line, or with another program file loaded first
// (",R" keeps the open files open, as LOAD "file",R does).
#include <cstdio>
#include <cstring>

#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "files/channels.h"
#include "files/file_names.h"
#include "files/file_statements.h"
#include "files/program_files.h"
#include "interp/interpreter.h"
#include "program/dialect.h"
#include "program/program_store.h"
#include "program/tokenizer.h"

namespace {

struct RunRequest {
    char name[NAME_LIMIT + 1 + 4];  // empty: the program in the store
    bool has_line;
    int64_t line;
    bool keep_files;
};

// Loads the named program in place of the stored one; false after an error.
bool load_named_program(RunRequest& r) {
    FileHandle handle;
    if (!open_load_file(r.name, &handle)) return false;
    if (!r.keep_files) close_all_channels();
    clear_variables();
    clear_program();
    bool ok = read_program_lines(handle);
    close_file(handle, false);
    if (!ok) leave_replaced_program();
    return ok;
}

// In a running program: everything RUN resets, and on at the line.
void restart_in_place(const RunRequest& r, uint32_t index) {
    if (!r.keep_files && !r.name[0]) close_all_channels();
    clear_variables();
    reset_run_time_state();
    reset_trapping();
    run_state.can_continue = false;
    error_state.error_line = 0;
    error_state.error_message = nullptr;
    error_state.error_number = -1;
    if (index >= program_store.line_count) {
        run_state.run_halted = true;
        return;
    }
    set_position(static_cast<int32_t>(index), 0);
}

void classic_run(RunRequest& r) {
    if (r.name[0] && !load_named_program(r)) return;
    uint32_t index = 0;
    if (r.has_line && (r.line < 0 || r.line > LAST_LINE_NUMBER || !find_line(static_cast<uint32_t>(r.line), &index))) {
        raise_error("Undefined line number");
        return;
    }
    if (run_state.program_running) {
        restart_in_place(r, index);
        return;
    }
    // Typed, perhaps after other statements of the line: the program runs
    // now, and the rest of the typed line is not taken up after it.
    run_program_at(index, r.keep_files);
    run_state.run_halted = true;
}

}  // namespace

void stmt_run(Token*& cursor) {
    if (!classic_mode) { raise_error("Syntax Error"); return; }
    cursor++;
    RunRequest r = {};
    if (cursor->kind == TK_NUMBER) {
        r.has_line = true;
        r.line = token_integer(cursor);
        cursor++;
    } else if (!is_statement_end(cursor)) {
        if (!name_argument(cursor, r.name, NAME_LIMIT)) return;
        if (cursor->kind == ',' && is_ident(cursor + 1, "R")) {
            r.keep_files = true;
            cursor += 2;
        }
        if (!r.name[0]) { raise_error("Bad file name"); return; }
    }
    if (!statement_ends_here(cursor)) return;
    classic_run(r);
}

void load_and_run_keeping_files(const char* name) {
    RunRequest r = {};
    std::snprintf(r.name, sizeof r.name, "%.*s", static_cast<int>(NAME_LIMIT), name);
    r.keep_files = true;
    if (!r.name[0]) { raise_error("Bad file name"); return; }
    classic_run(r);
}
