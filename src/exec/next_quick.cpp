// NEXT: the innermost loop's in place (the identifier matched by address,
// the variable's slot read and written directly), anything else, a step
// that would overflow included, by the general path, which reports it.
#include "exec/next_quick.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "eval/data_arena.h"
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

// Adds the step in doubles (SINGLE rounded back to single precision) and
// tells by *beyond whether the new value has passed the limit.
bool step_real(const ForFrame& f, uint8_t* slot, uint8_t type, bool* beyond) {
    double step = f.step_as_double, limit = f.limit_as_double;
    bool downward = f.step_sign < 0;
    double sum;
    if (type == VT_DOUBLE) {
        std::memcpy(&sum, slot, 8);
        sum += step;
        if (!std::isfinite(sum)) return false;
        std::memcpy(slot, &sum, 8);
    } else {
        float v;
        std::memcpy(&v, slot, 4);
        sum = static_cast<double>(static_cast<float>(static_cast<double>(v) + step));
        if (!std::isfinite(sum)) return false;
        v = static_cast<float>(sum);
        std::memcpy(slot, &v, 4);
    }
    *beyond = downward ? sum < limit : sum > limit;
    return true;
}

template <typename T>
bool step_as(const ForFrame& f, uint8_t* slot, bool* beyond) {
    int64_t step = f.step.int_value, limit = f.limit.int_value;
    double real_limit = f.limit_as_double;
    bool by_double = f.quick == QUICK_INTEGER_REAL_LIMIT;
    bool downward = f.step_sign < 0;
    T v;
    std::memcpy(&v, slot, sizeof v);
    int64_t sum;
    if (__builtin_add_overflow(static_cast<int64_t>(v), step, &sum)) return false;
    if (sum < std::numeric_limits<T>::min() || sum > std::numeric_limits<T>::max()) return false;
    v = static_cast<T>(sum);
    std::memcpy(slot, &v, sizeof v);
    if (by_double) {
        double x = static_cast<double>(sum);
        *beyond = downward ? x < real_limit : x > real_limit;
    } else {
        *beyond = downward ? sum < limit : sum > limit;
    }
    return true;
}

bool step_integer(const ForFrame& f, uint8_t* slot, uint8_t type, bool* beyond) {
    if (type == VT_INTEGER) return step_as<int16_t>(f, slot, beyond);
    if (type == VT_LONG) return step_as<int32_t>(f, slot, beyond);
    return step_as<int64_t>(f, slot, beyond);
}

// The innermost frame when the NEXT at cursor closes it: unnamed, or named
// by the identifier that closed it before, while its variable is the one FOR
// found and steps in place. *after is then the token after the NEXT.
inline ForFrame* innermost_frame(Token* cursor, Token** after) {
    int depth = for_stack.depth;
    if (depth == 0) return nullptr;
    ForFrame* f = &for_stack.frames[depth - 1];
    Token* next = cursor + 1;
    if (next->kind == TK_IDENT) {
        if (f->next_token != next || f->next_epoch != token_cache_epoch()) return nullptr;
        next++;
    }
    Descriptor* var = f->variable;
    if (f->quick == QUICK_NONE || f->generation != data_arena.generation || !var || var->type != f->variable_type)
        return nullptr;
    *after = next;
    return f;
}

// Steps the frame's variable; false, having changed nothing, when the sum
// would overflow.
inline bool step_frame(const ForFrame& f, bool* beyond) {
    Descriptor* var = f.variable;
    return f.quick == QUICK_REAL ? step_real(f, var->slot, var->type, beyond)
                                 : step_integer(f, var->slot, var->type, beyond);
}

// The NEXT of a frame that steps in place: false, having changed nothing,
// when the general path is needed.
inline bool next_quick(Token*& cursor) {
    Token* after;
    ForFrame* f = innermost_frame(cursor, &after);
    if (!f) return false;
    // Read before the variable's bytes are written, which may alias anything.
    int32_t loop_line = f->loop_line;
    uint32_t loop_token = armed_timer_mask ? f->loop_token : f->body_token;
    bool beyond;
    if (!step_frame(*f, &beyond)) return false;
    cursor = after;
    if (beyond) {
        truncate_for_stack(for_stack.depth - 1);
    } else if (loop_line == run_state.current_line) {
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
