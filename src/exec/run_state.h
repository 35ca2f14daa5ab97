// Where execution stands (line, token, the statement being run), and the
// stacks of GOSUB, FOR and WHILE that the control-flow statements share.
#pragma once
#include <cstdint>
#include "program/program_store.h"
#include "program/token.h"
#include "eval/value.h"

struct RunState {
    bool program_running;      // a RUN or CONT is executing
    int32_t current_line;      // line index; -1 for the direct line
    Token* current_tokens;     // token array being executed
    uint32_t current_token;    // statement to execute when the loop restarts
    uint32_t statement_token;  // first token of the statement being executed, or WHOLE_LINE
    bool position_changed;
    bool run_halted;
    bool can_continue;
    uint32_t continue_line;
    uint32_t continue_token;
    bool break_stopped;
    uint32_t break_line_number;
    bool skip_breakpoint_once;
    uint32_t skip_breakpoint_line;
    uint32_t line_step_counter;
};
extern RunState run_state;
// The statement_token of an error raised while a line was being tokenized:
// the line failed as a whole, and RESUME NEXT goes on after it.
constexpr uint32_t WHOLE_LINE = UINT32_MAX;

// Tokens of the direct line being executed. Program lines are staged in a
// buffer of their own, so a loop or GOSUB started on the direct line can come
// back to it after program lines have been tokenized.
extern Token direct_tokens[MAX_TOKENS];
extern Token staging_tokens[MAX_TOKENS];

// prepare_line with its common case, a line already cached, done in place:
// every jump and line step comes through here.
inline void make_line_current(int32_t line) {
    if (line < 0) run_state.current_tokens = direct_tokens;
    else if (Token* cache = line_tokens(line_index[line])) run_state.current_tokens = cache;
    else prepare_line(line);
}

// Whether the current tokens are the ones the current line keeps. A line
// whose tokens went to the overflow block runs its first time from the
// staging buffer; a jump back into that line then takes the kept copy.
inline bool current_tokens_kept() {
    return run_state.current_tokens != staging_tokens || !line_tokens(line_index[run_state.current_line]);
}

// The token array of a line index (-1: the direct line), made current.
inline void set_position(int32_t line, uint32_t token) {
    run_state.current_line = line;
    make_line_current(line);
    run_state.current_token = token;
    run_state.position_changed = true;
}

struct GosubFrame {
    int32_t return_line;
    uint32_t return_token;
};
constexpr int GOSUB_DEPTH = 128;
struct GosubStack {
    GosubFrame frames[GOSUB_DEPTH];
    bool timer_frame[GOSUB_DEPTH];
    uint8_t timer_index[GOSUB_DEPTH];
    // FOR stack depth when the frame was pushed: the subroutine's own loops
    // are the FOR frames from there up.
    uint8_t for_base[GOSUB_DEPTH];
    int depth;
};
extern GosubStack gosub_stack;
// Where the FOR frames of the running subroutine (or of the main program)
// begin on the FOR stack.
int current_for_base();

struct Descriptor;
struct ForFrame {
    char variable_name[40];
    Value limit;
    Value step;
    Descriptor* variable;
    uint32_t generation;
    double step_as_double;
    double limit_as_double;
    int32_t step_sign;
    bool limit_as_double_valid;
    uint8_t variable_type;
    int32_t loop_line;
    uint32_t loop_token;
    // loop_token past the empty statements after FOR: where NEXT resumes
    // when no timer is armed (an empty statement only polls the timers).
    uint32_t body_token;
    // The cached NEXT identifier that last closed this loop, and the cache
    // epoch it belongs to: that NEXT matches again without comparing names.
    const Token* next_token;
    uint32_t next_epoch;
    uint8_t quick;  // QuickStep: how NEXT may step this loop in place
    // Which FOR made the frame, counted over the whole session: a NEXT
    // record that stepped this frame before knows it again by this alone.
    uint64_t serial;
};
constexpr int FOR_DEPTH = 64;
struct ForStack {
    ForFrame frames[FOR_DEPTH];
    int depth;
};
extern ForStack for_stack;
extern uint64_t for_frame_serial;  // the last frame's serial
// Drops the FOR frames from depth up, with the subroutines' bases above it.
void truncate_for_stack(int depth);

struct WhileFrame {
    int32_t line;
    uint32_t token;
};
constexpr int WHILE_DEPTH = 64;
struct WhileStack {
    WhileFrame frames[WHILE_DEPTH];
    int depth;
};
extern WhileStack while_stack;

// The DATA pointer: a line index and a byte offset into that line's text.
// It is reset whenever the stored program changes.
struct DataPointer {
    int32_t line;     // -1: before the first DATA line; line count: no more
    uint32_t offset;  // within the line's text; 0 with line -1
};
extern DataPointer data_pointer;
void reset_data_pointer();

// Executes from the position in run_state (see run_loop.cpp).
void run_loop();
// Completes a running program's error message: " in ", the line, a line end.
void complete_error_line();
// Moves execution to the start of the line with that number.
void goto_line(int64_t number);
// A statement's handler, called with the cursor on its first token.
using StatementHandler = void (*)(Token*& cursor);
// Statement handlers by the kind of a statement's first token.
extern StatementHandler statement_handlers[256];
// Fills statement_handlers from the keyword list (run_loop does, once).
void prepare_dispatch();
// Dispatches one statement; the cursor stands on its first token.
inline void dispatch_statement(Token*& cursor) { statement_handlers[cursor->kind](cursor); }
// Index of a cursor within the current token array.
inline uint32_t token_index(const Token* cursor) {
    return static_cast<uint32_t>(cursor - run_state.current_tokens);
}
