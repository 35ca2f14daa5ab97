// The innermost loop's NEXT in place: the identifier is matched by address,
// the variable's slot is read and written directly, and a step that would
// overflow is left to the general path, which reports it.
#include "exec/next_quick.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "eval/data_arena.h"
#include "exec/run_state.h"
#include "program/token_notes.h"

QuickStep quick_step_for(uint8_t variable_type, const Value& step, const Value& limit, bool limit_as_double_valid) {
    if (is_real_type(variable_type)) return limit_as_double_valid ? QUICK_REAL : QUICK_NONE;
    if (is_integer_type(variable_type) && is_integer_type(step.type) && is_integer_type(limit.type))
        return QUICK_INTEGER;
    return QUICK_NONE;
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
    bool downward = f.step_sign < 0;
    T v;
    std::memcpy(&v, slot, sizeof v);
    int64_t sum;
    if (__builtin_add_overflow(static_cast<int64_t>(v), step, &sum)) return false;
    if (sum < std::numeric_limits<T>::min() || sum > std::numeric_limits<T>::max()) return false;
    v = static_cast<T>(sum);
    std::memcpy(slot, &v, sizeof v);
    *beyond = downward ? sum < limit : sum > limit;
    return true;
}

bool step_integer(const ForFrame& f, uint8_t* slot, uint8_t type, bool* beyond) {
    if (type == VT_INTEGER) return step_as<int16_t>(f, slot, beyond);
    if (type == VT_LONG) return step_as<int32_t>(f, slot, beyond);
    return step_as<int64_t>(f, slot, beyond);
}

}  // namespace

bool next_innermost(Token*& cursor) {
    int depth = for_stack.depth;
    if (depth == 0) return false;
    const ForFrame& f = for_stack.frames[depth - 1];
    Token* after = cursor + 1;
    if (after->kind == TK_IDENT) {
        if (f.next_token != after || f.next_epoch != token_cache_epoch()) return false;
        after++;
    }
    Descriptor* var = f.variable;
    if (f.quick == QUICK_NONE || f.generation != data_arena.generation || !var || var->type != f.variable_type)
        return false;
    // Read before the variable's bytes are written, which may alias anything.
    int32_t loop_line = f.loop_line;
    uint32_t loop_token = f.loop_token;
    bool beyond;
    bool stepped = f.quick == QUICK_REAL ? step_real(f, var->slot, var->type, &beyond)
                                         : step_integer(f, var->slot, var->type, &beyond);
    if (!stepped) return false;
    cursor = after;
    if (beyond) {
        truncate_for_stack(depth - 1);
    } else if (loop_line == run_state.current_line) {
        // The body starts on this line, whose tokens are the current ones.
        run_state.current_token = loop_token;
        run_state.position_changed = true;
    } else {
        set_position(loop_line, loop_token);
    }
    return true;
}
