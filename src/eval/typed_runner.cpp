// Runs typed programs. Each operation is the general operators' arithmetic
// for its types: a real operation in doubles; an integer one in 64 bits,
// given up on overflow or a division by zero; a string comparison byte by
// byte, the shorter string first; a join, a call and a string store take
// their heap space as the general code takes it, once the run is sure to
// get it.
//
// A real value that is not finite (where the general code reports an
// overflow) is given up on where it would stop being so or leave the
// doubles: a value that is not finite stays so through + - * / and powers
// (and a function's value is finite for an argument in its domain), so
// only a divisor (of which it would make 0), a comparison, a function's
// argument, a rounding, a call's argument, the result and the store look
// at it. A division by zero is given up too.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "eval/math_kernels.h"
#include "eval/operators.h"
#include "eval/random.h"
#include "eval/typed_expression.h"
#include "eval/typed_leaves.h"
#include "program/dialect.h"

namespace {

// A DOUBLE (a subscript, an argument) rounded as real_to_integer rounds it;
// false for one too large to round in place.
[[gnu::always_inline]] inline bool rounded_to_integer(double x, int64_t& v) {
    if (!(x > -0x1p62 && x < 0x1p62)) return false;
    int64_t i = static_cast<int64_t>(x);
    double fraction = x - static_cast<double>(i);
    v = fraction >= 0.5 ? i + 1 : (fraction <= -0.5 ? i - 1 : i);
    return true;
}

// A subscript's value; those computed before the element's step are taken
// from the tops of the stacks, the last one first.
[[gnu::always_inline]] inline bool subscript_value(const TypedStep* subscript, const double*& reals,
                                                   const int64_t*& integers, int64_t& v) {
    switch (subscript->operand) {
    case SUBSCRIPT_CONSTANT: v = subscript->integer; return true;
    case SUBSCRIPT_INTEGER: v = slot_number<int64_t>(subscript); return true;
    case SUBSCRIPT_DOUBLE: return rounded_to_integer(slot_as<double>(subscript->slot), v);
    case SUBSCRIPT_ON_INTEGERS: v = *integers--; return true;
    default: return rounded_to_integer(*reals--, v);
    }
}

// The slot of an element step's element, its subscripts read from the
// steps after it (and the stack tops), as the general code finds it; null
// when a subscript is out of range or cannot be rounded in place.
[[gnu::noinline]] uint8_t* element_at(const TypedStep* s, const double* reals, const int64_t* integers) {
    uint8_t* block = s->slot;
    int count = s->op;
    int64_t subscripts[TYPED_SUBSCRIPTS_MOST];
    for (int k = count - 1; k >= 0; k--)
        if (!subscript_value(s + 1 + k, reals, integers, subscripts[k])) return nullptr;
    int64_t base = data_arena.option_base, index = 0;
    for (int k = 0; k < count; k++) {
        int64_t upper = slot_as<int64_t>(block + 8 + 8 * k);
        if (subscripts[k] < base || subscripts[k] > upper) return nullptr;
        index = index * (upper - base + 1) + (subscripts[k] - base);
    }
    return block + 8 + 8 * count + static_cast<uint64_t>(index) * slot_size(s->type);
}

// The same, the commonest case (one subscript) done in place.
[[gnu::always_inline]] inline uint8_t* element_slot(const TypedStep* s, const double* reals, const int64_t* integers) {
    if (s->op != 1) return element_at(s, reals, integers);
    int64_t v;
    if (!subscript_value(s + 1, reals, integers, v)) return nullptr;
    int64_t base = data_arena.option_base;
    if (v < base || v > slot_as<int64_t>(s->slot + 8)) return nullptr;
    return s->slot + 16 + static_cast<uint64_t>(v - base) * slot_size(s->type);
}

// The stack tops below an element step's stacked subscripts.
[[gnu::always_inline]] inline void drop_subscripts(const TypedStep* s, double*& reals, int64_t*& integers) {
    reals -= s->operand & 15;
    integers -= s->operand >> 4;
}

bool is_last_step(uint8_t code) {
    return code == R_RESULT || code == R_STORE || code == I_RESULT || code == I_STORE || code == S_RESULT ||
           code == S_STORE || code == R_STORE_ELEMENT || code == I_STORE_ELEMENT || code == S_STORE_ELEMENT;
}

bool is_element(uint8_t code) {
    return code == R_ELEMENT || code == I_ELEMENT || code == S_ELEMENT || code == R_STORE_ELEMENT ||
           code == I_STORE_ELEMENT || code == S_STORE_ELEMENT;
}

// A string on the strings' stack: the text a slot or literal points to.
struct Text {
    const char* text;
    uint32_t length;
};

Text text_at(const uint8_t* slot) {
    StringSlot s;
    std::memcpy(&s, slot, sizeof s);
    return {s.text, s.length};
}

// The descriptor a step's token names, as the general code would use it:
// a stored scalar must exist (not a stand-in), an element's array must
// have as many dimensions as the step has subscripts.
const Descriptor* step_descriptor(const TypedStep* s) {
    if (s->code == R_STORE || s->code == I_STORE || s->code == S_STORE) return token_target(s->token);
    const Descriptor* d = token_descriptor(s->token);
    if (!d || !is_element(s->code)) return d;
    int64_t dimensions;
    if (!(d->flags & DESCRIPTOR_ARRAY)) return nullptr;
    std::memcpy(&dimensions, d->block, 8);
    return dimensions == s->op ? d : nullptr;
}

// The variable or array a step names found, its slot or block kept.
bool find_variable(TypedStep* s) {
    if (!s->token) return true;
    const Descriptor* d = step_descriptor(s);
    if (!d || d->type != s->type) return false;
    s->slot = is_element(s->code) ? d->block : const_cast<uint8_t*>(d->slot);
    s->leaf = s->slot;
    return true;
}

constexpr int64_t EXACT_LIMIT = int64_t{1} << 53;

// A function of one number as a DOUBLE, for an argument in its domain.
using RealValue = double (*)(double x);

// Whether a function raises nothing for x: x is finite and in its domain
// (a NaN is within no bounds).
struct DomainBounds {
    double least, most;
};
constexpr DomainBounds domain_bounds[] = {
#define DOMAIN_BOUNDS(name, least, most) {least, most},
    FUNCTION_DOMAINS(DOMAIN_BOUNDS)
#undef DOMAIN_BOUNDS
};
[[gnu::always_inline]] inline bool in_domain(uint8_t domain, double x) {
    return x >= domain_bounds[domain].least && x <= domain_bounds[domain].most;
}

int64_t integer_operand(const TypedStep* s, int64_t*& top) {
    switch (s->operand) {
    case INTEGER_STACK: return *top--;
    case INTEGER_CONSTANT: return s->integer;
    default: return slot_number<int64_t>(s);
    }
}

Value text_value(Text t) { return make_string(t.text, t.length); }

// A call's arguments taken from the stacks, the last one first, and
// converted as the general code converts them; false for a real that
// rounds to no integer in place.
bool call_arguments(const TypedStep* s, Value* arguments, double*& reals, int64_t*& integers, Text*& texts) {
    for (int k = s->type - 1; k >= 0; k--) {
        int64_t rounded;
        switch ((s->operand >> 2 * k) & 3) {
        case ARGUMENT_TEXT: arguments[k] = text_value(*texts--); break;
        case ARGUMENT_INTEGER: arguments[k] = make_integer(*integers--); break;
        case ARGUMENT_REAL:
            if (!std::isfinite(*reals)) return false;
            arguments[k] = make_real(*reals--);
            break;
        default:
            if (!rounded_to_integer(*reals--, rounded)) return false;
            arguments[k] = make_integer(rounded);
        }
    }
    return true;
}

// Whether a call raises nothing: its arguments are in its range, and the
// string space holds the most its result can take.
bool call_is_safe(uint8_t call, const Value* arguments, int count) {
    uint64_t room = free_data_bytes();
    switch (call) {
    case CALL_CUT: return arguments[1].int_value >= 0 && room >= arguments[0].length;
    case CALL_MID:
        return arguments[1].int_value >= 1 && (count < 3 || arguments[2].int_value >= 0) && room >= arguments[0].length;
    default: return room >= 48;  // STR$: its text is made in 48 bytes
    }
}

// The stored string's copy, as an assignment makes it; false, nothing done,
// when there is no room for it.
bool store_text(uint8_t* slot, Text t) {
    if (!slot || free_data_bytes() < t.length) return false;
    store_copy(slot, t.text, t.length);
    return true;
}

}  // namespace

// T_FIND: every variable of the program found through its token, with the
// type its step was compiled for (a stored scalar: existing, not a
// stand-in), and its slot kept in the step; false when one is not. The
// slots hold until the data generation changes.
[[gnu::noinline]] bool find_typed_variables(TypedStep* find) {
    for (TypedStep* s = find + 1;; s++) {
        if (!find_variable(s)) return false;
        if (!is_last_step(s->code)) continue;
        // A stored element's subscripts come after the last step.
        for (int k = 1; is_element(s->code) && k <= s->op; k++)
            if (!find_variable(s + k)) return false;
        break;
    }
    find->generation = data_arena.generation;
    return true;
}

// Each step jumps to the next one's handler itself. The four places of a
// real operation's operand each read it into right and go on to the
// operation, as the three of an integer one do.
#define NEXT_STEP                \
    do {                         \
        s++;                     \
        goto* handlers[s->code]; \
    } while (0)
#define REAL_OPERANDS(name)                                                  \
    r_##name##_stack : right = top; top = *reals--; goto r_##name;           \
    r_##name##_constant : right = s->real; goto r_##name;                    \
    r_##name##_double : right = slot_as<double>(s->slot); goto r_##name;    \
    r_##name##_converted : right = slot_number<double>(s); goto r_##name;    \
    r_##name
#define INTEGER_OPERANDS(name)                                                 \
    i_##name##_stack : integer_right = *integers--; goto i_##name;             \
    i_##name##_constant : integer_right = s->integer; goto i_##name;           \
    i_##name##_variable : integer_right = slot_number<int64_t>(s); goto i_##name; \
    i_##name
// Giving up puts the string heap and the generator back (see give_up).
#define GIVE_UP goto give_up
// The steps that read the doubles' stack as an array (elements, calls) see
// the top there while they run.
#define SPILL_TOP (*++reals = top)
#define RELOAD_TOP (top = *reals--)
// An element step's element (null when a subscript is out of range), its
// stacked subscripts dropped; an element read pushes it and goes on past
// the step's subscripts.
#define FIND_ELEMENT                                            \
    SPILL_TOP;                                                  \
    uint8_t* element = element_slot(s, reals, integers);        \
    drop_subscripts(s, reals, integers)
#define READ_ELEMENT(push) \
    FIND_ELEMENT;          \
    if (!element) GIVE_UP; \
    push;                  \
    RELOAD_TOP;            \
    s += s->op;            \
    NEXT_STEP

bool run_typed_stacks(TypedStep* s, Value& out) {
    static const void* const handlers[] = {
#define TYPED_HANDLER(code, label) &&label,
        TYPED_CODES(TYPED_HANDLER)
#undef TYPED_HANDLER
    };
    static const RealValue function_values[] = {
#define FUNCTION_VALUE(general, value, domain) value,
        TYPED_FUNCTIONS(FUNCTION_VALUE)
#undef FUNCTION_VALUE
    };
    // Each stack's top points at its top value; element 0 stays unused. The
    // doubles' top value is kept in top, and reals points at the one below
    // it: the first push puts top's first value in element 2, above two
    // unused ones, so that a stack emptied by RELOAD_TOP stays in bounds,
    // and a full one has room for SPILL_TOP.
    double real_stack[TYPED_STACK + 3];
    int64_t integer_stack[TYPED_STACK + 1];
    Text text_stack[TYPED_STACK + 1];
    double* reals = real_stack + 1;
    double top = 0;
    int64_t* integers = integer_stack;
    Text* texts = text_stack;
    double right;
    int64_t integer_right;
    // Where the string heap is put back to when the run gives up, and
    // whether the generator is to be put back too. No step runs another
    // program, so these can be kept in one place, out of the registers
    // the steps want.
    static uint8_t* heap_top;
    static bool random_ran;
    static uint64_t random_state;
    static double random_last;
    heap_top = data_arena.free_top;
    random_ran = false;
    // Every program starts with its T_FIND, done here rather than by a jump.
    if (s->generation != data_arena.generation && !find_typed_variables(s)) return false;
    NEXT_STEP;

// Every step that fails comes here, the last ones too: a store that finds
// no room or no element may follow a join or a call.
give_up:
    data_arena.free_top = heap_top;
    if (random_ran) {
        rnd_state = random_state;
        rnd_last = random_last;
    }
    return false;

t_find:  // only ever the first step
    GIVE_UP;

REAL_OPERANDS(push):
    *++reals = top;
    top = right;
    NEXT_STEP;
REAL_OPERANDS(add):
    top += right;
    NEXT_STEP;
REAL_OPERANDS(subtract):
    top -= right;
    NEXT_STEP;
REAL_OPERANDS(multiply):
    top *= right;
    NEXT_STEP;
REAL_OPERANDS(divide):
    // A divisor that is not finite would make 0 of what the general code
    // stopped at.
    if (right == 0.0 || !std::isfinite(right)) GIVE_UP;
    top /= right;
    NEXT_STEP;
r_negate:
    top = -top;
    NEXT_STEP;
r_power:
    // A zero base keeps the general rule (+0, not the -0 squaring gives).
    if (top == 0.0) GIVE_UP;
    top = whole_power(top, static_cast<uint64_t>(s->integer));
    NEXT_STEP;
REAL_OPERANDS(function):
    // The classic dialect's functions give a SINGLE.
    if (!in_domain(s->operand, right) || classic_mode) GIVE_UP;
    *++reals = top;
    top = function_values[s->op](right);
    NEXT_STEP;
r_random:
    if (!random_ran) {
        random_ran = true;
        random_state = rnd_state;
        random_last = rnd_last;
    }
    *++reals = top;
    top = static_cast<float>(rnd_next());
    NEXT_STEP;
r_from_integer:
    *++reals = top;
    top = static_cast<double>(*integers--);
    NEXT_STEP;
r_from_exact:
    if (*integers > EXACT_LIMIT || *integers < -EXACT_LIMIT) GIVE_UP;
    *++reals = top;
    top = static_cast<double>(*integers--);
    NEXT_STEP;
r_compare:
    if (s->operand == REAL_STACK) {
        right = top;
        RELOAD_TOP;
    } else {
        right = real_leaf(s, s->operand);
    }
    if (!std::isfinite(top) || !std::isfinite(right)) GIVE_UP;
    *++integers = relation_value(s->op, order_of(top, right));
    RELOAD_TOP;
    NEXT_STEP;
r_result:
    if (!std::isfinite(top)) GIVE_UP;
    out = make_real(top);
    return true;
r_store:
    if (!store_finite(s->slot, top)) GIVE_UP;
    return true;

INTEGER_OPERANDS(push):
    *++integers = integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(add):
    if (__builtin_add_overflow(*integers, integer_right, integers)) GIVE_UP;
    NEXT_STEP;
INTEGER_OPERANDS(subtract):
    if (__builtin_sub_overflow(*integers, integer_right, integers)) GIVE_UP;
    NEXT_STEP;
INTEGER_OPERANDS(multiply):
    if (__builtin_mul_overflow(*integers, integer_right, integers)) GIVE_UP;
    NEXT_STEP;
INTEGER_OPERANDS(divide) : {
    if (integer_right == 0) GIVE_UP;
    double quotient = static_cast<double>(static_cast<float>(static_cast<double>(*integers--) / static_cast<double>(integer_right)));
    if (std::isinf(quotient)) GIVE_UP;
    *++reals = top;
    top = quotient;
    NEXT_STEP;
}
INTEGER_OPERANDS(integer_divide):
    if (!integer_division_defined(*integers, integer_right)) GIVE_UP;
    *integers /= integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(mod):
    if (!integer_division_defined(*integers, integer_right)) GIVE_UP;
    *integers %= integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(and):
    *integers &= integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(or):
    *integers |= integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(xor):
    *integers ^= integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(eqv):
    *integers ^= ~integer_right;
    NEXT_STEP;
INTEGER_OPERANDS(imp):
    *integers = ~*integers | integer_right;
    NEXT_STEP;
i_not:
    *integers = ~*integers;
    NEXT_STEP;
i_compare:
    integer_right = integer_operand(s, integers);
    *integers = relation_value(s->op, order_of(*integers, integer_right));
    NEXT_STEP;
i_result:
    out = make_integer(*integers);
    return true;
i_store:
    if (!store_integer(s->type, s->slot, *integers)) GIVE_UP;
    return true;

r_element: {
    READ_ELEMENT(*++reals = slot_as<double>(element));
}
i_element: {
    READ_ELEMENT(*++integers = number_at<int64_t>(s->type, element));
}
r_store_element: {
    FIND_ELEMENT;
    if (!store_real(element, *reals)) GIVE_UP;
    return true;
}
i_store_element: {
    FIND_ELEMENT;
    if (!element || !store_integer(s->type, element, *integers)) GIVE_UP;
    return true;
}
s_push_constant:
    *++texts = {s->text, s->generation};
    NEXT_STEP;
s_push_variable:
    *++texts = text_at(s->slot);
    NEXT_STEP;
s_element: {
    READ_ELEMENT(*++texts = text_at(element));
}
s_compare: {
    Text b = *texts--;
    Text a = *texts--;
    *++integers = relation_value(s->op, compare_texts(a.text, a.length, b.text, b.length));
    NEXT_STEP;
}
s_join: {
    Text b = *texts--;
    uint64_t total = uint64_t{texts->length} + b.length;
    if (total > UINT32_MAX || free_data_bytes() < total) GIVE_UP;
    Value joined = concatenate(text_value(*texts), text_value(b));
    *texts = {joined.text, joined.length};
    NEXT_STEP;
}
s_result:
    out = text_value(*texts);
    return true;
s_store:
    if (!store_text(s->slot, *texts)) GIVE_UP;
    return true;
s_store_element: {
    FIND_ELEMENT;
    if (!store_text(element, *texts)) GIVE_UP;
    return true;
}
s_call: {
    Value arguments[MAX_SHAPED_ARGUMENTS], result;
    SPILL_TOP;
    if (!call_arguments(s, arguments, reals, integers, texts) || !call_is_safe(s->op, arguments, s->type)) GIVE_UP;
    RELOAD_TOP;
    s->values(arguments, s->type, result);
    *++texts = {result.text, result.length};
    NEXT_STEP;
}
s_character: {
    int64_t code;
    if (s->operand == ARGUMENT_INTEGER) {
        code = *integers--;
    } else {
        if (!rounded_to_integer(top, code)) GIVE_UP;
        RELOAD_TOP;
    }
    if (static_cast<uint64_t>(code) > 255 || free_data_bytes() < 1) GIVE_UP;
    char* text = take_string_space(1);
    *text = static_cast<char>(code);
    *++texts = {text, 1};
    NEXT_STEP;
}
i_length:
    *++integers = (texts--)->length;
    NEXT_STEP;
i_asc:
    if (texts->length == 0) GIVE_UP;
    *++integers = static_cast<uint8_t>((texts--)->text[0]);
    NEXT_STEP;
i_instr: {
    Text t = *texts--;
    Text searched = *texts--;
    int64_t start = 1;
    if (s->operand == ARGUMENT_INTEGER) {
        start = *integers--;
    } else if (s->operand == ARGUMENT_ROUNDED) {
        if (!rounded_to_integer(top, start)) GIVE_UP;
        RELOAD_TOP;
    }
    if (start < 1) GIVE_UP;
    *++integers = instr_position(start, searched.text, searched.length, t.text, t.length);
    NEXT_STEP;
}
t_element:  // subscripts are read by their element's step
    GIVE_UP;
}

#undef READ_ELEMENT
#undef FIND_ELEMENT
#undef RELOAD_TOP
#undef SPILL_TOP
#undef GIVE_UP
#undef INTEGER_OPERANDS
#undef REAL_OPERANDS
#undef NEXT_STEP
