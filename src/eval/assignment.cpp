// LET (and the assignment without LET), SWAP and the MID$ statement. An
// assignment to a variable or element is compiled on its first execution
// (compiled_expression.h); the statement reads its own tokens only when the
// compiler declines, and classifies its target once per cached token.
#include <algorithm>
#include <cstring>

#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/expression_grammar.h"
#include "exec/error_state.h"
#include "exec/statements.h"
#include "program/token_notes.h"

namespace {

// System values a program may read but never assign.
const char* const read_only_names[] = {
    "GRAMAXX", "GRAMAXY", "TXTMAXX", "TXTMAXY", "SCRNADR",
    "GRAPITCH", "LOMEM", "HIMEM", "FREEBOT", "FREETOP",
};

bool is_read_only(const char* name) {
    for (const char* r : read_only_names)
        if (std::strcmp(r, name) == 0) return true;
    return false;
}

void mid_statement(Token*& cursor) {
    cursor++;  // MID$
    if (cursor->kind != '(') { raise_error("Expected ("); return; }
    cursor++;
    int type;
    void* slot = resolve_variable(cursor, &type);
    if (error_state.error_pending) return;
    if (type != VT_STRING) { raise_error("Type mismatch"); return; }
    if (cursor->kind != ',') { raise_error("Expected ,"); return; }
    cursor++;
    Value start_value, count_value, source;
    evaluate(cursor, start_value, 1);
    if (error_state.error_pending) return;
    bool has_count = cursor->kind == ',';
    if (has_count) {
        cursor++;
        evaluate(cursor, count_value, 1);
        if (error_state.error_pending) return;
    }
    if (cursor->kind != ')') { raise_error("Expected )"); return; }
    cursor++;
    if (cursor->kind != '=') { raise_error("Expected ="); return; }
    cursor++;
    evaluate(cursor, source, 1);
    if (error_state.error_pending) return;
    if (source.type != VT_STRING) { raise_error("Type mismatch"); return; }
    int64_t start = value_to_integer(start_value);
    if (error_state.error_pending) return;
    if (start < 1) { raise_error("Illegal function call"); return; }
    int64_t count = source.length;
    if (has_count) {
        count = value_to_integer(count_value);
        if (error_state.error_pending) return;
        if (count < 0) { raise_error("Illegal function call"); return; }
    }
    StringSlot target;
    std::memcpy(&target, slot, sizeof target);
    if (start > target.length || count == 0 || source.length == 0) return;
    int64_t n = std::min({static_cast<int64_t>(target.length) - start + 1,
                          static_cast<int64_t>(source.length), count});
    // The target's text is written in place; memmove copes with overlap.
    std::memmove(const_cast<char*>(target.text) + start - 1, source.text, static_cast<size_t>(n));
}

// What an assignment's target is, by its name and the token after it.
uint8_t classify_target(const Token* name) {
    if (std::strcmp(name->name, "MID$") == 0 && name[1].kind == '(') return NOTE_TARGET_MID;
    if (is_read_only(name->name)) return NOTE_TARGET_READ_ONLY;
    return NOTE_TARGET_VARIABLE;
}

// Runs a compiled assignment; the cursor goes past it.
void run_assignment(Token*& cursor, Token* name, const CompiledExpression* assignment) {
    Value unused;
    run_compiled(assignment, unused);
    cursor = name + assignment->length;
}

// Classified once per cached token: the names are not compared again.
uint8_t target_kind(const Token* name) {
    uint8_t kind = token_note(name);
    if (kind) return kind;
    kind = classify_target(name);
    set_token_note(name, kind);
    return kind;
}

}  // namespace

void stmt_let(Token*& cursor) {
    if (cursor->kind == KW_LET) cursor++;
    if (cursor->kind != TK_IDENT) { raise_error("Expected variable"); return; }
    Token* name = cursor;
    // An assignment run before in this program is compiled: nothing to
    // classify or look up again.
    if (const CompiledExpression* assignment = assignment_compiled_before(name)) {
        run_assignment(cursor, name, assignment);
        return;
    }
    switch (target_kind(name)) {
    case NOTE_TARGET_MID: mid_statement(cursor); return;
    case NOTE_TARGET_READ_ONLY: raise_error("Illegal function call"); return;
    default: break;
    }
    if (name[1].kind == '(' || name[1].kind == '=') {
        if (const CompiledExpression* assignment = compiled_assignment(name)) {
            run_assignment(cursor, name, assignment);
            return;
        }
    }
    cursor++;
    void* slot;
    int type;
    if (cursor->kind == '(') {
        Descriptor* array = array_for_token(name);
        if (!array) { raise_error("Array not dimensioned"); return; }
        type = array->type;
        slot = array_element(array, cursor);
    } else {
        Descriptor* d = token_target(name);
        if (!d && !(d = scalar_for_token(name))) return;
        type = d->type;
        slot = d->slot;
    }
    if (error_state.error_pending) return;
    if (cursor->kind != '=') { raise_error("Expected ="); return; }
    cursor++;
    Value v;
    evaluate_inline(cursor, v);
    if (!error_state.error_pending) store_number(slot, type, v);
}

void stmt_swap(Token*& cursor) {
    cursor++;
    int type_a, type_b;
    void* a = resolve_variable(cursor, &type_a);
    if (error_state.error_pending) return;
    if (cursor->kind != ',') { raise_error("Expected ,"); return; }
    cursor++;
    void* b = resolve_variable(cursor, &type_b);
    if (error_state.error_pending) return;
    if (type_a != type_b) { raise_error("Type mismatch"); return; }
    uint8_t temp[16];
    uint32_t size = slot_size(type_a);
    std::memcpy(temp, a, size);
    std::memmove(a, b, size);
    std::memcpy(b, temp, size);
}
