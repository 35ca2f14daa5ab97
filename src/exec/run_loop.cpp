// The run loop executes a program statement after statement and line after
// line. At line starts it makes the checks due there (breakpoints, TRON,
// TRACE and, every 256 line steps, the break poll); before each statement it
// polls the armed timers; after a failing one it hands the error to the
// trap. Steps that need none of these are done in place, without leaving
// the inner loop.
#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "eval/fast_paths.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/line_steps.h"
#include "exec/run_state.h"
#include "exec/statement_records.h"
#include "exec/trapping.h"
#include "interp/key_queue.h"
#include "program/dialect.h"
#include "program/program_store.h"

RunState run_state;
Token direct_tokens[MAX_TOKENS];
Token staging_tokens[MAX_TOKENS];

void goto_line(int64_t number) {
    uint32_t index;
    if (number < 0 || number > LAST_LINE_NUMBER || !find_line(static_cast<uint32_t>(number), &index)) {
        raise_error("Undefined line number");
        return;
    }
    set_position(static_cast<int32_t>(index), 0);
}

void complete_error_line() {
    if (error_state.error_line) {
        console_put_string(" in ");
        print_line_number(error_state.error_line);
    }
    console_put_char(13);
}

namespace {

enum class Step { LineStart, Statements, Errors, EndOfLine, Return };

uint32_t current_line_number() {
    return run_state.current_line < 0 ? 0 : line_index[run_state.current_line].number;
}

void stop_at_breakpoint() {
    run_state.continue_line = static_cast<uint32_t>(run_state.current_line);
    run_state.continue_token = 0;
    run_state.can_continue = true;
    run_state.run_halted = true;
    console_put_string("Breakpoint in ");
    print_line_number(line_index[run_state.current_line].number);
    console_put_char(13);
}

void stop_by_break() {
    run_state.break_stopped = true;
    if (run_state.current_line < 0) {
        run_state.break_line_number = 0;
    } else {
        run_state.continue_token = run_state.current_token;
        run_state.continue_line = static_cast<uint32_t>(run_state.current_line);
        run_state.can_continue = run_state.continue_line < program_store.line_count;
        run_state.break_line_number = current_line_number();
    }
    run_state.run_halted = true;
}

// A break: trapped by ON BREAK, or the run stops.
Step handle_break() {
    if (trap_state.on_break_target == 0 || handler_frame_on_stack(HANDLER_BREAK) || !run_state.program_running) {
        stop_by_break();
        return Step::Return;
    }
    run_state.break_line_number = current_line_number();
    if (!push_handler_frame(HANDLER_BREAK, run_state.current_line, run_state.current_token)) return Step::Return;
    goto_line(trap_state.on_break_target);
    if (error_state.error_pending || run_state.run_halted) return Step::Return;
    return Step::LineStart;
}

Step line_start() {
    if (error_state.error_pending) return Step::Return;
    run_state.position_changed = false;
    if (run_state.current_line >= 0 && run_state.current_token == 0) {
        uint32_t number = line_index[run_state.current_line].number;
        if (debug_state.breakpoint_count) {
            if (run_state.skip_breakpoint_once &&
                static_cast<uint32_t>(run_state.current_line) == run_state.skip_breakpoint_line) {
                run_state.skip_breakpoint_once = false;
            } else if (is_breakpoint(number)) {
                stop_at_breakpoint();
                return Step::Return;
            }
        }
        if (debug_state.tron || debug_state.watch_count) trace_line_start(number);
    }
    if ((++run_state.line_step_counter & 0xFF) == 0 && poll_break()) return handle_break();
    return Step::Statements;
}

// After a statement moved the position: the cursor there, when the line
// step is done in place. False when the loop must take the long way.
bool follow_move(Token*& cursor) {
    if (run_state.run_halted || !quick_line_step()) return false;
    cursor = run_state.current_tokens + run_state.current_token;
    return true;
}

// Runs the statement at cursor when no event is armed: from its record,
// and the records after it while they can go on, or by its handler. False
// when nothing is to be checked after it: the records stopped at the start
// of a statement.
bool run_unarmed(Token*& cursor) {
    if (StatementRecord* record = statement_record(cursor))
        return run_records(record, cursor) == RecordExit::AfterStatement;
    run_state.statement_token = token_index(cursor);
    dispatch_statement(cursor);
    return true;
}

// Every way back to the top of the loop has checked for a pending error.
Step run_statements() {
    if (error_state.error_pending) return Step::Errors;
    Token* cursor = run_state.current_tokens + run_state.current_token;
    for (;;) {
        if (cursor->kind == TK_END) {
            if (!quick_next_line()) return Step::EndOfLine;
            cursor = run_state.current_tokens;
            continue;
        }
        // An empty statement does nothing; with a timer armed it still gets
        // its poll, as every statement does.
        if (cursor->kind == ':' && !armed_event_mask) { cursor++; continue; }
        if (!armed_event_mask) {
            if (!run_unarmed(cursor)) continue;
        } else {
            run_state.statement_token = token_index(cursor);
            run_state.current_token = run_state.statement_token;
            bool fired = poll_events();
            // An error of the timer's jump belongs to the line it interrupted.
            if (error_state.error_pending) error_state.error_line = current_line_number();
            if (fired || error_state.error_pending) return Step::Errors;
            dispatch_statement(cursor);
        }
        if (error_state.error_pending) {
            error_state.error_line = current_line_number();
            return Step::Errors;
        }
        if (run_state.position_changed) {
            if (!follow_move(cursor)) return Step::EndOfLine;
            continue;
        }
        if (run_state.run_halted) return Step::Return;
        if (cursor->kind == ':') cursor++;
    }
}

Step handle_errors() {
    if (!error_state.error_pending) return Step::EndOfLine;
    if (!error_is_trapped()) return Step::Return;
    // Trapped: the message is already printed (not in the classic dialect);
    // complete its line and go on.
    if (!classic_mode) complete_error_line();
    error_state.error_pending = false;
    if (!push_handler_frame(HANDLER_ERROR, run_state.current_line, run_state.statement_token)) return Step::Return;
    goto_line(trap_state.on_error_target);
    if (error_state.error_pending || run_state.run_halted) return Step::Return;
    return Step::LineStart;
}

Step end_of_line() {
    if (run_state.run_halted) return Step::Return;
    if (run_state.position_changed) return Step::LineStart;
    if (run_state.current_line < 0) return Step::Return;
    run_state.current_line++;
    if (static_cast<uint32_t>(run_state.current_line) >= program_store.line_count) return Step::Return;
    make_line_current(run_state.current_line);
    run_state.current_token = 0;
    // A line that cannot be tokenized fails as a whole, and an error trap
    // takes that as it takes a failing statement.
    if (error_state.error_pending) return Step::Errors;
    if (run_state.run_halted) return Step::Return;
    return Step::LineStart;
}

}  // namespace

void run_loop() {
    prepare_dispatch();
    Step step = Step::LineStart;
    while (step != Step::Return) {
        switch (step) {
        case Step::LineStart: step = line_start(); break;
        case Step::Statements: step = run_statements(); break;
        case Step::Errors: step = handle_errors(); break;
        case Step::EndOfLine: step = end_of_line(); break;
        case Step::Return: break;
        }
    }
}
