// BREAK, TRON, TROFF and TRACE: the commands that set up the debugging aids
// the run loop acts on at line starts.
#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/program_store.h"
#include "program/tokenizer.h"

namespace {

// A line-number literal of BREAK; false when an error was raised.
bool break_line_number(Token*& cursor, uint32_t* number) {
    if (cursor->kind != TK_NUMBER) { raise_error("Expected line number"); return false; }
    // token_integer saturates NaN and values past 64 bits, which then fail
    // the range test like any other number that names no possible line.
    int64_t n = token_integer(cursor);
    if (n < 0 || n > static_cast<int64_t>(LAST_LINE_NUMBER)) {
        raise_error("Line number too large");
        return false;
    }
    *number = static_cast<uint32_t>(n);
    cursor++;
    return true;
}

void list_breakpoints() {
    if (debug_state.breakpoint_count == 0) {
        console_put_string("(no breakpoints)");
        console_put_char(13);
        return;
    }
    for (int i = 0; i < debug_state.breakpoint_count; i++) {
        print_line_number(debug_state.breakpoints[i]);
        console_put_char(13);
    }
}

void remove_breakpoint(uint32_t number) {
    int n = debug_state.breakpoint_count;
    for (int i = 0; i < n; i++) {
        if (debug_state.breakpoints[i] != number) continue;
        std::memmove(&debug_state.breakpoints[i], &debug_state.breakpoints[i + 1],
                     static_cast<size_t>(n - i - 1) * sizeof(uint32_t));
        debug_state.breakpoint_count = n - 1;
        refresh_line_start_work();
        return;
    }
}

// false when an error was raised.
bool add_breakpoint(uint32_t number) {
    uint32_t index;
    if (!find_line(number, &index)) { raise_error("Undefined line number"); return false; }
    if (is_breakpoint(number)) return true;
    if (debug_state.breakpoint_count == MAX_BREAKPOINTS) { raise_error("Too many breakpoints"); return false; }
    debug_state.breakpoints[debug_state.breakpoint_count++] = number;
    refresh_line_start_work();
    return true;
}

// line [, line ...] for BREAK and BREAK DELETE.
void for_each_line(Token*& cursor, bool remove) {
    for (;;) {
        uint32_t number;
        if (!break_line_number(cursor, &number)) return;
        if (remove) remove_breakpoint(number);
        else if (!add_breakpoint(number)) return;
        if (cursor->kind != ',') return;
        cursor++;
    }
}

// An operand of TRON: a number literal naming a possible line.
bool tron_operand(Token*& cursor, uint32_t* number) {
    int64_t n = cursor->kind == TK_NUMBER ? token_integer(cursor) : -1;
    if (n < 0 || n > static_cast<int64_t>(LAST_LINE_NUMBER)) {
        raise_error("Illegal function call");
        return false;
    }
    *number = static_cast<uint32_t>(n);
    cursor++;
    return true;
}

void print_watch_list() {
    console_put_string("TRACE ");
    if (debug_state.watch_count == 0) console_put_string("OFF");
    for (int i = 0; i < debug_state.watch_count; i++) {
        if (i) console_put_char(',');
        console_put_string(debug_state.watches[i]);
    }
    console_put_char(13);
}

}  // namespace

void command_break(Token*& cursor) {
    cursor++;
    if (cursor->kind == KW_CLEAR) {
        cursor++;
        debug_state.breakpoint_count = 0;
        refresh_line_start_work();
        run_state.skip_breakpoint_once = false;
    } else if (is_statement_end(cursor) || cursor->kind == KW_LIST) {
        if (cursor->kind == KW_LIST) cursor++;
        list_breakpoints();
    } else if (cursor->kind == KW_DELETE) {
        cursor++;
        for_each_line(cursor, true);
    } else {
        for_each_line(cursor, false);
    }
}

void stmt_tron(Token*& cursor) {
    cursor++;
    uint32_t low = 0, high = UINT32_MAX;
    if (!is_statement_end(cursor)) {
        if (!tron_operand(cursor, &low)) return;
        high = low;
        if (cursor->kind == '-') {
            cursor++;
            if (!tron_operand(cursor, &high)) return;
        }
        if (high < low) { raise_error("Illegal function call"); return; }
    }
    debug_state.tron_low = low;
    debug_state.tron_high = high;
    debug_state.tron = true;
    refresh_line_start_work();
}

void stmt_troff(Token*& cursor) {
    cursor++;
    debug_state.tron = false;
    refresh_line_start_work();
}

void stmt_trace(Token*& cursor) {
    cursor++;
    if (is_statement_end(cursor)) {
        print_watch_list();
        return;
    }
    if (is_ident(cursor, "OFF")) {
        cursor++;
        debug_state.watch_count = 0;
        refresh_line_start_work();
        return;
    }
    // The new list takes effect only once every name has been read.
    char names[MAX_TRACE_WATCHES][40];
    int count = 0;
    for (;;) {
        if (cursor->kind != TK_IDENT) { raise_error("Expected variable"); return; }
        if (cursor[1].kind == '(') { raise_error("TRACE supports scalar variables"); return; }
        if (count == MAX_TRACE_WATCHES) { raise_error("Too many variables"); return; }
        std::memset(names[count], 0, sizeof names[count]);
        std::strncpy(names[count], cursor->name, 39);
        count++;
        cursor++;
        if (cursor->kind != ',') break;
        cursor++;
    }
    std::memcpy(debug_state.watches, names, sizeof names[0] * static_cast<size_t>(count));
    debug_state.watch_count = count;
    refresh_line_start_work();
}
