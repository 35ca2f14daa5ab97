// NEXT steps the innermost loop in place when it can: its identifier is
// matched by address and the variable's slot is read and written directly.
// Anything else, a step that would overflow included, goes to the general
// path, which reports what is wrong.
#include "exec/next_quick.h"

#include "eval/data_arena.h"
#include "exec/loop_step.h"
#include "exec/error_state.h"
#include "exec/trapping.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "program/dialect.h"
#include "program/token_notes.h"

QuickStep quick_step_for(uint8_t variable_type, const Value& step, const Value& limit, bool limit_as_double_valid) {
    if (is_real_type(variable_type)) return limit_as_double_valid ? QUICK_REAL : QUICK_NONE;
    if (!is_integer_type(variable_type) || !is_integer_type(step.type)) return QUICK_NONE;
    if (is_integer_type(limit.type)) return QUICK_INTEGER;
    return variable_type != VT_INT64 && limit_as_double_valid ? QUICK_INTEGER_REAL_LIMIT : QUICK_NONE;
}

namespace {

// The NEXT of a frame that steps in place: false, having changed nothing,
// when the general path is needed.
inline bool next_quick(Token*& cursor) {
    Token* after;
    ForFrame* f = innermost_frame(cursor, &after);
    if (!f) return false;
    // Read before the variable's bytes are written, which may alias anything.
    int32_t loop_line = f->loop_line;
    uint32_t loop_token = armed_event_mask ? f->loop_token : f->body_token;
    bool beyond;
    if (!step_frame(*f, &beyond)) return false;
    cursor = after;
    if (beyond) {
        truncate_for_stack(for_stack.depth - 1);
    } else if (loop_line == run_state.current_line && current_tokens_kept()) {
        // The body starts on this line, whose tokens are the current ones.
        run_state.current_token = loop_token;
        run_state.position_changed = true;
    } else {
        set_position(loop_line, loop_token);
    }
    return true;
}

}  // namespace

void stmt_next(Token*& cursor) {
    if (!next_quick(cursor)) next_general(cursor);
    // The classic NEXT J, I: a finished loop hands the next name on, each
    // comma standing where NEXT stood.
    while (cursor->kind == ',' && classic_mode && !run_state.position_changed && !error_state.error_pending) {
        if (!next_quick(cursor)) next_general(cursor);
    }
}
