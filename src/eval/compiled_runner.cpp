// Runs compiled expressions: each instruction does what the token walker
// does at the same place, in the same order, with the same operator
// functions, on a stack of values local to the run (a walker-read primary
// may run other compiled expressions meanwhile).
#include <cmath>

#include "eval/arguments.h"
#include "eval/array_subscripts.h"
#include "eval/compiled_expression.h"
#include "eval/data_arena.h"
#include "eval/expression_grammar.h"
#include "eval/fast_operators.h"
#include "exec/error_state.h"

namespace {

[[gnu::noinline]] void read_by_name(Token* token, Value& out) {
    Token* after = token + 1;
    read_identifier_value(token, out, after);
}

// A scalar through its token's cache, read in place; false when the token
// has none, which raises nothing.
[[gnu::always_inline]] inline bool read_cached_variable(const Token* token, Value& out) {
    const Descriptor* d = token_descriptor(token);
    if (d) out = load_value(d->slot, d->type);
    return d;
}

// A cached scalar, or anything else by name, as the walker reads it.
[[gnu::always_inline]] inline void read_variable(Token* token, Value& out) {
    if (!read_cached_variable(token, out)) read_by_name(token, out);
}

// The right operand of a binary instruction; top is lowered when it was on
// the stack.
[[gnu::always_inline]] inline void right_operand(const Instruction* i, Value*& top, Value& right) {
    switch (i->right) {
    case RIGHT_ON_STACK: right = *top--; return;
    case RIGHT_CONSTANT: right = i->constant; return;
    default: read_variable(i->token, right); return;
    }
}

// True when the operation is done and can have raised nothing.
template <uint8_t OP>
[[gnu::always_inline]] inline bool arithmetic(const Instruction* i, Value*& top) {
    Value right;
    right_operand(i, top, right);
    if (error_state.error_pending) return false;
    // Two DOUBLEs, the commonest real case, before the general table.
    if constexpr (OP == '+' || OP == '-' || OP == '*') {
        if (top->type == VT_DOUBLE && right.type == VT_DOUBLE) {
            double r = OP == '+' ? top->real_value + right.real_value
                     : OP == '-' ? top->real_value - right.real_value
                                 : top->real_value * right.real_value;
            if (std::isfinite(r)) {
                top->real_value = r;
                return true;
            }
        }
    }
    if (combine_numbers(OP, *top, right)) return true;
    *top = arithmetic_operator(OP, *top, right);
    return false;
}

// An array through its token's cache, checked here without a call.
[[gnu::always_inline]] inline Descriptor* cached_array(Token* token) {
    if (Descriptor* d = token_descriptor(token)) return d;
    return array_for_token(token);
}

// The element, or with address its slot (the type in length), into out.
[[gnu::always_inline]] inline void element_at(const Descriptor* array, int count, int64_t index, bool address,
                                              Value& out) {
    uint8_t* element = element_slot(array, count, index);
    if (!element) return;
    if (!address) {
        out = load_value(element, array->type);
        return;
    }
    out.length = array->type;
    out.text = reinterpret_cast<const char*>(element);
}

// The slot of an OP_SIMPLE_ELEMENT's element; null after an error.
[[gnu::always_inline]] inline uint8_t* simple_element_slot(const Instruction* element, const Descriptor*& array) {
    array = cached_array(element->token);
    if (!array) { raise_error("Array not dimensioned"); return nullptr; }
    int count = element->op;
    int64_t dimensions;
    std::memcpy(&dimensions, array->block, 8);
    if (count == 1 && dimensions == 1) {
        // The commonest element, A(I), with its checks in a row.
        Value subscript;
        if (element[1].right == RIGHT_CONSTANT) subscript = element[1].constant;
        else read_variable(element[1].token, subscript);
        if (error_state.error_pending) return nullptr;
        int64_t s = value_to_integer(subscript), upper, base = data_arena.option_base;
        if (error_state.error_pending) return nullptr;
        std::memcpy(&upper, array->block + 8, 8);
        if (s < base || s > upper) { raise_error("Subscript out of range"); return nullptr; }
        return array->block + 16 + static_cast<uint64_t>(s - base) * slot_size(array->type);
    }
    int64_t index = 0;
    for (int k = 0; k < count; k++) {
        const Instruction* operand = element + 1 + k;
        Value subscript;
        if (operand->right == RIGHT_CONSTANT) subscript = operand->constant;
        else read_variable(operand->token, subscript);
        if (error_state.error_pending || !add_subscript(array, k, subscript, index)) return nullptr;
    }
    return element_slot(array, count, index);
}

// The array of an OP_ARRAY is kept in a stack value's text.
const Descriptor* array_in(const Value& v) { return static_cast<const Descriptor*>(static_cast<const void*>(v.text)); }

// OP_ARRAY: the array, found before its subscripts are read.
void push_array(const Instruction* i, Value*& top) {
    Descriptor* array = cached_array(i->token);
    if (!array) { raise_error("Array not dimensioned"); return; }
    ++top;
    top->type = VT_NONE;
    top->text = static_cast<const char*>(static_cast<const void*>(array));
    *++top = make_integer(0);
}

// OP_SIMPLE_ELEMENT and its operands, which i is moved past.
void simple_element(const Instruction*& i, Value*& top) {
    const Instruction* element = i;
    i += element->op;
    const Descriptor* array;
    uint8_t* slot = simple_element_slot(element, array);
    if (slot) *++top = load_value(slot, array->type);
}

}  // namespace

// Each instruction jumps to the next one's handler itself (a table of label
// addresses), which branch predictors follow far better than one shared
// switch; after the error check when it may have raised one.
#define DISPATCH                 \
    do {                         \
        i++;                     \
        goto* handlers[i->code]; \
    } while (0)
#define NEXT_INSTRUCTION                       \
    do {                                       \
        if (error_state.error_pending) return; \
        DISPATCH;                              \
    } while (0)

namespace {

struct RunningCompiled {
    RunningCompiled() { compiled_expressions_running++; }
    ~RunningCompiled() { compiled_expressions_running--; }
};

}  // namespace

void run_compiled_general(const CompiledExpression* expression, Value& out) {
    // Here with a typed program only when that had to give up.
    if (expression->typed && ++expression->typed_misses == TYPED_MISS_LIMIT) expression->typed = nullptr;
    RunningCompiled running;
    static const void* const handlers[] = {
#define OPCODE_HANDLER(code, label) &&label,
        COMPILED_OPCODES(OPCODE_HANDLER)
#undef OPCODE_HANDLER
    };
    // top points at the top value; stack[0] stays unused, so that the empty
    // stack's top is still within the array.
    Value stack[EXPRESSION_STACK + 1];
    Value* top = stack;
    const Instruction* i = expression->code;
    goto* handlers[i->code];

op_end:
    out = *top;
    return;
op_constant:
    *++top = i->constant;
    DISPATCH;
op_variable:
    if (read_cached_variable(i->token, *++top)) DISPATCH;
    read_by_name(i->token, *top);
    NEXT_INSTRUCTION;
op_add:
    if (arithmetic<'+'>(i, top)) DISPATCH;
    NEXT_INSTRUCTION;
op_subtract:
    if (arithmetic<'-'>(i, top)) DISPATCH;
    NEXT_INSTRUCTION;
op_multiply:
    if (arithmetic<'*'>(i, top)) DISPATCH;
    NEXT_INSTRUCTION;
op_divide:
    if (arithmetic<'/'>(i, top)) DISPATCH;
    NEXT_INSTRUCTION;
op_integer_divide:
    if (arithmetic<'\\'>(i, top)) DISPATCH;
    NEXT_INSTRUCTION;
op_mod:
    if (arithmetic<KW_MOD>(i, top)) DISPATCH;
    NEXT_INSTRUCTION;
op_relation: {
    Value right;
    right_operand(i, top, right);
    if (error_state.error_pending) return;
    Relation relation = static_cast<Relation>(i->op);
    if (!compare_numbers(relation, *top, right)) *top = relation_operator(relation, *top, right);
    NEXT_INSTRUCTION;
}
op_logical: {
    Value right = *top--;
    *top = logical_operator(i->op, *top, right);
    NEXT_INSTRUCTION;
}
op_power: {
    Value right = *top--;
    *top = power_operator(*top, right);
    NEXT_INSTRUCTION;
}
op_negate:
    negate_value(*top);
    NEXT_INSTRUCTION;
op_not: {
    int64_t v = value_to_integer(*top);
    if (!error_state.error_pending) *top = make_integer(~v);
    NEXT_INSTRUCTION;
}
op_real_function: {
    double x = value_to_real(*top);
    if (!error_state.error_pending) i->real_function(x, *top);
    NEXT_INSTRUCTION;
}
op_primary: {
    Token* cursor = i->token;
    read_primary(cursor, *++top);
    NEXT_INSTRUCTION;
}
op_function: {
    Token* cursor = i->token;
    i->function(cursor, *++top);
    NEXT_INSTRUCTION;
}
op_convert:
    convert_argument(static_cast<char>(i->op), *top);
    NEXT_INSTRUCTION;
op_call: {
    top -= i->op - 1;
    Value result;
    i->values(top, i->op, result);
    *top = result;
    NEXT_INSTRUCTION;
}
op_simple_element:
    simple_element(i, top);
    NEXT_INSTRUCTION;
op_simple_address: {
    const Descriptor* array;
    uint8_t* slot = simple_element_slot(i, array);
    if (!slot) return;
    ++top;
    top->length = array->type;
    top->text = reinterpret_cast<const char*>(slot);
    i += i->op;
    NEXT_INSTRUCTION;
}
op_scalar_address: {
    Descriptor* d = token_target(i->token);
    if (!d && !(d = scalar_for_token(i->token))) return;
    ++top;
    top->length = d->type;
    top->text = reinterpret_cast<const char*>(d->slot);
    NEXT_INSTRUCTION;
}
op_store:
    store_number(const_cast<char*>(top[-1].text), static_cast<int>(top[-1].length), *top);
    return;
op_array:
    push_array(i, top);
    NEXT_INSTRUCTION;
op_subscript: {
    Value subscript = *top--;
    add_subscript(array_in(top[-1]), i->op, subscript, top->int_value);
    NEXT_INSTRUCTION;
}
op_element: {  // OP_ELEMENT, OP_ADDRESS
    int64_t index = top->int_value;
    top--;
    element_at(array_in(*top), i->op, index, i->code == OP_ADDRESS, *top);
    NEXT_INSTRUCTION;
}
}

#undef NEXT_INSTRUCTION
#undef DISPATCH
