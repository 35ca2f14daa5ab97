// FOR and NEXT. A FOR frame keeps the limit and the step both as values and
// as doubles, so that NEXT can step without the general operator path in
// the common cases; this file holds FOR and the general NEXT, which finds
// its frame by name and reports every error.
#include <cmath>
#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/fast_paths.h"
#include "exec/error_state.h"
#include "exec/loop_step.h"
#include "exec/next_quick.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "program/token_notes.h"

ForStack for_stack;
uint64_t for_frame_serial;

namespace {

bool limit_fits_double(const Value& limit) {
    if (is_real_type(limit.type)) return !std::isnan(limit.real_value);
    if (limit.type == VT_INT64) return limit.int_value >= -(1LL << 53) && limit.int_value <= (1LL << 53);
    return true;
}

int step_sign_of(const Value& step) {
    if (is_integer_type(step.type)) return step.int_value < 0 ? -1 : (step.int_value > 0 ? 1 : 0);
    if (std::isnan(step.real_value)) return 2;  // refused by FOR
    return step.real_value < 0 ? -1 : (step.real_value > 0 ? 1 : 0);
}

// Whether the frame is the loop of the variable var, named name: by the
// descriptor while the frame's is of the running data generation.
bool frame_is_for(const ForFrame& f, const Descriptor* var, const char* name) {
    if (f.generation == data_arena.generation && f.variable) return f.variable == var;
    return std::strcmp(f.variable_name, name) == 0;
}

// A loop re-entered after a jump out of it still has its frame: that one
// frame is dropped (the loops opened after it stay, in order), so that the
// FOR ... IF ... GOTO idiom does not exhaust the stack. Only the running
// subroutine's frames are searched: its callers' loops stay open.
void drop_stale_frame(const Descriptor* var, const char* name) {
    for (int i = for_stack.depth - 1; i >= current_for_base(); i--) {
        if (frame_is_for(for_stack.frames[i], var, name)) {
            std::memmove(&for_stack.frames[i], &for_stack.frames[i + 1],
                         sizeof(ForFrame) * static_cast<size_t>(for_stack.depth - 1 - i));
            for_stack.depth--;
            return;
        }
    }
}

// Skips the body of a loop that is finished before it starts.
void skip_body(Token*& cursor) {
    if (!skip_to_matching(cursor, KW_FOR, KW_NEXT)) {
        if (!error_state.error_pending) run_state.run_halted = true;
        return;
    }
    if (cursor->kind == TK_IDENT) cursor++;
    run_state.current_token = token_index(cursor);
    run_state.position_changed = true;
}

}  // namespace

// When a subroutine closes a loop of its caller, the subroutines' bases come
// down with it.
void truncate_for_stack(int depth) {
    for_stack.depth = depth;
    for (int g = gosub_stack.depth - 1; g >= 0 && gosub_stack.for_base[g] > depth; g--)
        gosub_stack.for_base[g] = static_cast<uint8_t>(depth);
}

int current_for_base() {
    return gosub_stack.depth == 0 ? 0 : gosub_stack.for_base[gosub_stack.depth - 1];
}

void stmt_for(Token*& cursor) {
    cursor++;
    if (cursor->kind != TK_IDENT) { raise_error("Expected variable"); return; }
    Token* name = cursor++;
    if (cursor->kind != '=') { raise_error("Expected ="); return; }
    cursor++;
    Value start, limit, step = make_integer(1, VT_INTEGER);
    evaluate(cursor, start, 1);
    if (error_state.error_pending) return;
    if (cursor->kind != KW_TO) { raise_error("Expected TO"); return; }
    cursor++;
    evaluate(cursor, limit, 1);
    if (error_state.error_pending) return;
    if (cursor->kind == KW_STEP) {
        cursor++;
        evaluate(cursor, step, 1);
        if (error_state.error_pending) return;
    }
    if (!is_numeric_type(start.type) || !is_numeric_type(limit.type) || !is_numeric_type(step.type)) {
        raise_error("Type mismatch");
        return;
    }
    Descriptor* var = scalar_for_token(name);
    if (!var) return;
    if (var->type == VT_STRING) { raise_error("Type mismatch"); return; }
    store_value(var->slot, var->type, start);
    if (error_state.error_pending) return;
    Value current = load_value(var->slot, var->type);

    drop_stale_frame(var, name->name);
    if (for_stack.depth >= FOR_DEPTH) { raise_error("Out of memory"); return; }
    int sign = step_sign_of(step);
    if (sign == 2) { raise_error("Illegal function call"); return; }
    ForFrame& f = for_stack.frames[for_stack.depth++];
    std::memcpy(f.variable_name, name->name, sizeof f.variable_name);
    f.limit = limit;
    f.step = step;
    f.variable = var;
    f.generation = data_arena.generation;
    f.step_as_double = value_to_real(step);
    f.step_sign = sign;
    f.limit_as_double_valid = limit_fits_double(limit);
    f.limit_as_double = f.limit_as_double_valid ? value_to_real(limit) : 0.0;
    f.variable_type = var->type;
    f.loop_line = run_state.current_line;
    f.loop_token = token_index(cursor);
    Token* body = cursor;
    while (body->kind == ':') body++;
    f.body_token = token_index(body);
    f.next_token = nullptr;
    f.serial = ++for_frame_serial;
    f.quick = fast_paths_on ? quick_step_for(f.variable_type, step, limit, f.limit_as_double_valid) : QUICK_NONE;

    int c = compare_values(current, limit);
    if (error_state.error_pending) { for_stack.depth--; return; }
    if (!loop_finished(sign, c)) return;
    for_stack.depth--;
    skip_body(cursor);
}

namespace {

// Steps a real loop variable of unchanged type in doubles, reading and
// writing its slot directly; true when the loop is done.
bool step_real(ForFrame& f, Descriptor* var) {
    double sum;
    if (!add_real_step(var->slot, var->type, f.step_as_double, &sum)) { raise_error("Overflow"); return false; }
    if (f.limit_as_double_valid) return past_limit(f.step_sign, sum, f.limit_as_double);
    return loop_finished(f.step_sign, compare_values(make_real(sum, static_cast<ValueType>(var->type)), f.limit));
}

// Steps an integer loop variable by an integer step in 64 bits, against an
// integer limit or a real one (exact in doubles but for INT64 variables);
// *done tells whether the loop is done. Returns false, having changed
// nothing, when it does not apply or the sum leaves the variable's range:
// the operator path then reports it.
bool step_integer(ForFrame& f, Descriptor* var, bool* done) {
    uint8_t how = quick_step_for(var->type, f.step, f.limit, f.limit_as_double_valid);
    if (how == QUICK_NONE || how == QUICK_REAL) return false;
    IntegerLimit limit = integer_limit(f, how);
    int64_t sum;
    if (!add_integer_step(var->slot, var->type, f.step.int_value, &sum)) return false;
    *done = past_limit(limit, sum);
    return true;
}

bool step_general(ForFrame& f, Descriptor* var) {
    Value sum = add_values(load_value(var->slot, var->type), f.step);
    if (error_state.error_pending) return false;
    store_value(var->slot, var->type, sum);
    if (error_state.error_pending) return false;
    return loop_finished(f.step_sign, compare_values(load_value(var->slot, var->type), f.limit));
}

// Whether a NEXT's identifier names the frame's loop variable. A cached
// identifier that matched before is known by its address.
bool next_names_frame(ForFrame& f, const Token* name) {
    if (f.next_token == name && f.next_epoch == token_cache_epoch()) return true;
    if (std::strcmp(f.variable_name, name->name) != 0) return false;
    if (token_is_cached(name)) {
        f.next_token = name;
        f.next_epoch = token_cache_epoch();
    }
    return true;
}

}  // namespace

// NEXT in full: the frame found by name, the variable looked up again when
// its generation is gone, and the operator path when the doubles or 64-bit
// integers do not apply.
void next_general(Token*& cursor) {
    cursor++;
    int index = for_stack.depth - 1;
    if (cursor->kind == TK_IDENT) {
        while (index >= 0 && !next_names_frame(for_stack.frames[index], cursor)) index--;
        cursor++;
        if (index < 0) {
            truncate_for_stack(0);
            raise_error("NEXT without FOR");
            return;
        }
        if (index + 1 < for_stack.depth) truncate_for_stack(index + 1);
    } else if (index < 0) {
        raise_error("NEXT without FOR");
        return;
    }
    ForFrame& f = for_stack.frames[index];
    if (f.generation != data_arena.generation) {
        f.variable = find_variable(f.variable_name, false);
        f.generation = data_arena.generation;
    }
    Descriptor* var = f.variable;
    if (!var) { raise_error("NEXT without FOR"); return; }
    bool real_path = is_real_type(var->type) && var->type == f.variable_type;
    bool done;
    if (real_path) done = step_real(f, var);
    else if (!step_integer(f, var, &done)) done = step_general(f, var);
    if (error_state.error_pending) return;
    if (done) {
        truncate_for_stack(index);
        return;
    }
    set_position(f.loop_line, f.loop_token);
}
