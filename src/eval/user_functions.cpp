// DEF FN and the calls of user functions. Parameters are global scalars:
// a call saves the slots of those that exist, binds the arguments, evaluates
// the copied body and puts the saved slots back, so a body sees its
// caller's variables and may call itself.
#include "eval/user_functions.h"

#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "explorer/classic_memory.h"
#include "program/token_notes.h"
#include "program/dialect.h"

UserFunctionTable user_functions;

namespace {

int call_depth = 0;

bool is_function_name(const Token* t) {
    return t->kind == TK_IDENT && t->name[0] == 'F' && t->name[1] == 'N' && t->name[2] != 0;
}

// The entry of a name, or a fresh one ("Too many DEF FN" when full).
UserFunction* entry_for(const char* name) {
    if (UserFunction* f = find_user_function(name)) return f;
    if (user_functions.count == USER_FUNCTION_COUNT) {
        raise_error("Too many DEF FN");
        return nullptr;
    }
    UserFunction* f = &user_functions.entries[user_functions.count++];
    std::memset(f->name, 0, sizeof f->name);
    size_t n = std::strlen(name);
    std::memcpy(f->name, name, n < sizeof f->name ? n : sizeof f->name - 1);
    return f;
}

bool read_parameters(Token*& cursor, UserFunction* f) {
    for (;;) {
        cursor++;
        if (cursor->kind != TK_IDENT) { raise_error("Expected parameter"); return false; }
        if (f->parameter_count == USER_FUNCTION_PARAMETERS) { raise_error("Too many params"); return false; }
        std::memcpy(f->parameters[f->parameter_count++], cursor->name, 40);
        cursor++;
        if (cursor->kind == ',') continue;
        if (cursor->kind != ')') { raise_error("Expected )"); return false; }
        cursor++;
        return true;
    }
}

// String literals point into the defining line's text, which a later edit
// (or the next typed line) overwrites; the definition keeps its own copy.
void keep_literal_text(UserFunction* f, uint32_t* used, Token* t) {
    uint32_t length = static_cast<uint32_t>(t->str.length);
    if (*used + length > sizeof f->text) return;
    std::memcpy(f->text + *used, t->str.text, length);
    t->str.text = f->text + *used;
    *used += length;
}

bool copy_body(Token*& cursor, UserFunction* f) {
    uint32_t text_used = 0;
    f->body_count = 0;
    for (; !is_statement_end(cursor); cursor++) {
        if (f->body_count == USER_FUNCTION_BODY) { raise_error("DEF FN too long"); return false; }
        Token* t = &f->body[f->body_count++];
        *t = *cursor;
        if (t->kind == TK_STRING) keep_literal_text(f, &text_used, t);
    }
    std::memset(&f->body[f->body_count], 0, sizeof(Token));
    return true;
}

struct Arguments {
    Value values[USER_FUNCTION_PARAMETERS];
    uint32_t count;
};

bool read_arguments(Token*& cursor, Arguments* a) {
    a->count = 0;
    if (cursor->kind != '(') return true;
    for (;;) {
        cursor++;
        evaluate(cursor, a->values[a->count++], 1);
        if (error_state.error_pending) return false;
        if (cursor->kind != ',') break;
        if (a->count == USER_FUNCTION_PARAMETERS) { raise_error("Too many args"); return false; }
    }
    if (cursor->kind != ')') { raise_error("Expected )"); return false; }
    cursor++;
    return true;
}

// The slots of parameters that existed before the call, as they were.
struct SavedParameters {
    Descriptor* variable[USER_FUNCTION_PARAMETERS];
    uint8_t slot[USER_FUNCTION_PARAMETERS][16];
    bool existed[USER_FUNCTION_PARAMETERS];
    uint32_t count;
};

// The variable of parameter i, found (and noted for the next call) or
// created; existed tells which.
Descriptor* parameter_variable(UserFunction* f, uint32_t i, bool* existed) {
    *existed = true;
    if (f->parameter_generation == data_arena.generation && f->parameter_variables[i])
        return f->parameter_variables[i];
    if (f->parameter_generation != data_arena.generation) {
        std::memset(f->parameter_variables, 0, sizeof f->parameter_variables);
        f->parameter_generation = data_arena.generation;
    }
    Descriptor* d = find_variable(f->parameters[i], false);
    if (!d) {
        *existed = false;
        d = create_variable(f->parameters[i], false);
    }
    f->parameter_variables[i] = d;
    return d;
}

bool bind(UserFunction* f, const Arguments* a, SavedParameters* saved) {
    saved->count = 0;
    for (uint32_t i = 0; i < f->parameter_count; i++) {
        bool existed;
        Descriptor* d = parameter_variable(f, i, &existed);
        if (!d) return false;
        saved->variable[i] = d;
        saved->existed[i] = existed;
        if (existed) std::memcpy(saved->slot[i], d->slot, sizeof d->slot);
        saved->count = i + 1;
        store_value(d->slot, d->type, a->values[i]);
        if (error_state.error_pending) return false;
    }
    return true;
}

// In parameter order, as the binding went; also after an error, so that a
// trapped error does not leave arguments in the caller's variables.
void restore(const SavedParameters* saved) {
    for (uint32_t i = 0; i < saved->count; i++)
        if (saved->existed[i]) std::memcpy(saved->variable[i]->slot, saved->slot[i], 16);
}

}  // namespace

namespace {

// The entry a call's name token found, by the token's slot, so that a
// call in a cached line looks its name up once: an entry keeps its place
// until the table is cleared, and a cached token its name until the caches
// are dropped, so the link holds while neither has happened since.
struct FunctionLink {
    uint32_t stamp;
    uint32_t entry;
};
FunctionLink function_links[TOKEN_SLOTS];
uint32_t function_clears;

// Grows with both events (each count only grows), so no old link matches.
uint32_t function_stamp() { return token_cache_epoch() + function_clears; }

UserFunction* called_function(const Token* name) {
    int64_t slot = token_slot(name);
    if (slot < 0) return find_user_function(name->name);
    FunctionLink& link = function_links[slot];
    if (link.stamp == function_stamp()) return &user_functions.entries[link.entry];
    UserFunction* f = find_user_function(name->name);
    if (f) link = {function_stamp(), static_cast<uint32_t>(f - user_functions.entries)};
    return f;
}

}  // namespace

UserFunction* find_user_function(const char* name) {
    for (uint32_t i = 0; i < user_functions.count; i++)
        if (std::strncmp(user_functions.entries[i].name, name, 40) == 0) return &user_functions.entries[i];
    return nullptr;
}

void clear_user_functions() {
    user_functions.count = 0;
    function_clears++;
}

// DEF SEG [= address]: the segment of the classic interpreter's PEEK and
// POKE. It is remembered only; addresses here are whole 64-bit addresses.
int64_t def_seg_segment = 0;

namespace {

void def_seg(Token*& cursor) {
    cursor++;
    if (is_statement_end(cursor)) { def_seg_segment = 0; return; }
    if (cursor->kind != '=') { raise_error("Syntax Error"); return; }
    cursor++;
    int64_t segment = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (segment < -32768 || segment > 65535) { raise_error("Illegal function call"); return; }
    def_seg_segment = segment & 0xFFFF;
}

}  // namespace

void stmt_def(Token*& cursor) {
    cursor++;
    if (is_ident(cursor, "SEG")) {
        if (classic_mode) classic_def_seg(cursor);
        else def_seg(cursor);
        return;
    }
    if (!is_function_name(cursor)) { raise_error("Expected FN name"); return; }
    UserFunction* f = entry_for(cursor->name);
    if (!f) return;
    f->parameter_count = 0;
    f->parameter_generation = 0;
    f->complete = false;
    cursor++;
    if (cursor->kind == '(' && !read_parameters(cursor, f)) return;
    if (cursor->kind != '=') { raise_error("Expected ="); return; }
    cursor++;
    if (!copy_body(cursor, f)) return;
    f->body_code = {};
    f->complete = true;
}

void call_user_function(Token*& cursor, Value& out) {
    UserFunction* f = called_function(cursor);
    if (!f || !f->complete) { raise_error("Undefined user function"); return; }
    cursor++;
    if (call_depth == USER_FUNCTION_DEPTH) { raise_error("Out of memory"); return; }
    call_depth++;
    Arguments arguments;
    SavedParameters saved;
    saved.count = 0;
    if (read_arguments(cursor, &arguments)) {
        if (arguments.count != f->parameter_count) raise_error("Wrong number of args");
        else if (bind(f, &arguments, &saved)) {
            Token* body = f->body;
            if (const CompiledExpression* code = linked_expression(body, f->body_code)) run_compiled(code, out);
            else evaluate(body, out, 1);
        }
    }
    restore(&saved);
    call_depth--;
}
