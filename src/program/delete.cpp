// DELETE: removes a range of program lines.
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/editing.h"
#include "program/line_range.h"
#include "program/program_store.h"

void stmt_delete(Token*& cursor) {
    if (run_state.program_running) { raise_error("Illegal direct"); return; }
    cursor++;
    LineRange range = {0, UINT32_MAX};
    if (cursor->kind == TK_NUMBER) {
        if (!read_range_from_number(cursor, &range, "Illegal function call")) return;
    } else if (cursor->kind == '-' && cursor[1].kind == TK_NUMBER) {
        cursor++;
        if (!range_bound(cursor, "Illegal function call", &range.high)) return;
        cursor++;
    } else {
        raise_error("Syntax Error");
        return;
    }
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    if (range.high < range.low) { raise_error("Illegal function call"); return; }
    drop_token_caches();
    uint32_t first, end;
    range_indexes(range, &first, &end);
    if (first == end) { raise_error("Illegal function call"); return; }
    // A saved CONT position is a line index and a token index; once lines
    // are gone it may name another line, or a token past that line's end.
    run_state.can_continue = false;
    delete_lines(first, end);
}
