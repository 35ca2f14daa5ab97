// Typed programs of the small shapes that most loop bodies are, run
// without the stacks by a runner made for each: a value and one or two
// operations on it, each with its operand in place, stored into a scalar
// (X = X + 1, X = X + I * 2, N& = N& - K&; on the integers + - *, on the
// doubles + - * /), and a comparison of two values as the result
// (WHILE N& > 0, IF I < 0). The operators are the runner's template
// arguments, so an operation costs its arithmetic and its operand's read.
//
// A chain of real operations is checked once, at its store: a value that
// is not finite stays so through + - * and / with any operand, and the
// store gives up on it, which is where the stacks would have given up on
// the operation that made it. A division by zero is one such value.
#include <array>
#include <utility>

#include "eval/data_arena.h"
#include "eval/typed_expression.h"
#include "eval/typed_leaves.h"

namespace {

constexpr int NO_OPERATION = SMALL_DIVIDE + 1;

// A chain's real operand: read through its leaf when every operand of
// the chain is a literal or a DOUBLE scalar (Direct), else by its place.
template <bool Direct>
[[gnu::always_inline]] inline double chain_leaf(const TypedStep* s) {
    return Direct ? slot_as<double>(s->leaf) : real_leaf(s, s->operand);
}

// The operation at s applied to x.
template <bool Direct, int Operator>
[[gnu::always_inline]] inline void real_operation(double& x, const TypedStep* s) {
    double y = chain_leaf<Direct>(s);
    if constexpr (Operator == SMALL_ADD) x += y;
    if constexpr (Operator == SMALL_SUBTRACT) x -= y;
    if constexpr (Operator == SMALL_MULTIPLY) x *= y;
    if constexpr (Operator == SMALL_DIVIDE) x /= y;
}

template <int Operator>
[[gnu::always_inline]] inline bool integer_operation(int64_t& x, const TypedStep* s) {
    int64_t y = integer_leaf(s, s->operand);
    if constexpr (Operator == SMALL_ADD) return !__builtin_add_overflow(x, y, &x);
    if constexpr (Operator == SMALL_SUBTRACT) return !__builtin_sub_overflow(x, y, &x);
    return !__builtin_mul_overflow(x, y, &x);
}

[[gnu::always_inline]] inline bool variables_found(TypedStep* p) {
    return p->generation == data_arena.generation || find_typed_variables(p);
}

template <bool Direct, int First, int Second>
bool real_chain(TypedStep* p, Value&) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    double x = chain_leaf<Direct>(s);
    real_operation<Direct, First>(x, s + 1);
    if constexpr (Second == NO_OPERATION) {
        return store_finite(s[2].slot, x);
    } else {
        real_operation<Direct, Second>(x, s + 2);
        return store_finite(s[3].slot, x);
    }
}

template <int First, int Second>
bool integer_chain(TypedStep* p, Value&) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    int64_t x = integer_leaf(s, s->operand);
    if (!integer_operation<First>(x, s + 1)) return false;
    if constexpr (Second == NO_OPERATION) {
        return store_integer(s[2].type, s[2].slot, x);
    } else {
        if (!integer_operation<Second>(x, s + 2)) return false;
        return store_integer(s[3].type, s[3].slot, x);
    }
}

bool integer_test(TypedStep* p, Value& out) {
    if (!variables_found(p)) return false;
    const TypedStep *value = p + 1, *relation = p + 2;
    int64_t x = integer_leaf(value, value->operand), y = integer_leaf(relation, relation->operand);
    out = make_integer(relation_value(relation->op, compare_numbers(x, y)));
    return true;
}

bool real_test(TypedStep* p, Value& out) {
    if (!variables_found(p)) return false;
    const TypedStep *value = p + 1, *relation = p + 2;
    double x = real_leaf(value, value->operand), y = real_leaf(relation, relation->operand);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = make_integer(relation_value(relation->op, compare_numbers(x, y)));
    return true;
}

// The chains' runners by their operators, the second one's index
// NO_OPERATION for a chain of one; the real ones read in place first.
constexpr int CHAINS_OF_FOUR = 4 * (NO_OPERATION + 1);
template <size_t... K>
constexpr std::array<TypedRunner, sizeof...(K)> real_chains_of(std::index_sequence<K...>) {
    return {&real_chain<K < CHAINS_OF_FOUR, K % CHAINS_OF_FOUR / (NO_OPERATION + 1), K % (NO_OPERATION + 1)>...};
}
template <size_t... K>
constexpr std::array<TypedRunner, sizeof...(K)> integer_chains_of(std::index_sequence<K...>) {
    return {&integer_chain<K / (NO_OPERATION + 1), K % (NO_OPERATION + 1)>...};
}
constexpr auto real_chains = real_chains_of(std::make_index_sequence<2 * CHAINS_OF_FOUR>{});
// The integers' chains have no division.
constexpr auto integer_chains = integer_chains_of(std::make_index_sequence<3 * (NO_OPERATION + 1)>{});

bool code_within(uint8_t code, uint8_t first, uint8_t last) { return code >= first && code <= last; }

// The codes of a shape's value and operations on one kind of number.
struct KindCodes {
    uint8_t push_first, push_last, operation_first, operation_last, places, store;
};
constexpr KindCodes REAL_CODES{R_PUSH_CONSTANT, R_PUSH_CONVERTED, R_ADD_STACK, R_DIVIDE_CONVERTED, 4, R_STORE};
constexpr KindCodes INTEGER_CODES{I_PUSH_CONSTANT, I_PUSH_VARIABLE, I_ADD_STACK, I_MULTIPLY_VARIABLE, 3, I_STORE};

// Whether the steps from s are a chain of operations of that kind with
// operations operations, each operand in place, ending in the store; if
// so each operation's operator is noted in its op and the value's place in
// its operand, and the runner's index in the chains' table is the result.
int chain_index(TypedStep* s, uint32_t operations, const KindCodes& k) {
    if (!code_within(s[0].code, k.push_first, k.push_last) || s[operations + 1].code != k.store) return -1;
    int index = 0;
    for (uint32_t n = 1; n <= operations; n++) {
        uint8_t code = s[n].code;
        if (!code_within(code, k.operation_first, k.operation_last) || (code - k.operation_first) % k.places == 0)
            return -1;
        s[n].op = static_cast<uint8_t>((code - k.operation_first) / k.places);
        index = index * (NO_OPERATION + 1) + s[n].op;
    }
    if (operations == 1) index = index * (NO_OPERATION + 1) + NO_OPERATION;
    s[0].operand = static_cast<uint8_t>(s[0].code - k.push_first + 1);
    return index;
}

// Whether a real chain's count operands are all literals or DOUBLE
// scalars, each then read through its leaf (a literal's set here).
bool read_in_place(TypedStep* s, uint32_t count) {
    for (uint32_t n = 0; n < count; n++)
        if (s[n].operand != REAL_CONSTANT && s[n].operand != REAL_DOUBLE) return false;
    for (uint32_t n = 0; n < count; n++)
        if (s[n].operand == REAL_CONSTANT) s[n].leaf = reinterpret_cast<const uint8_t*>(&s[n].real);
    return true;
}

}  // namespace

TypedRunner typed_runner(TypedStep* program, uint32_t count) {
    TypedStep* s = program + 1;
    if (count == 4 || count == 5) {
        uint32_t operations = count - 3;
        if (int k = chain_index(s, operations, REAL_CODES); k >= 0)
            return real_chains[read_in_place(s, operations + 1) ? k : k + CHAINS_OF_FOUR];
        if (int k = chain_index(s, operations, INTEGER_CODES); k >= 0) return integer_chains[k];
    }
    if (count == 4 && s[2].code == I_RESULT) {
        bool integer_value = code_within(s[0].code, I_PUSH_CONSTANT, I_PUSH_VARIABLE);
        bool real_value = code_within(s[0].code, R_PUSH_CONSTANT, R_PUSH_CONVERTED);
        if (integer_value && s[1].code == I_COMPARE && s[1].operand != INTEGER_STACK) {
            s[0].operand = static_cast<uint8_t>(s[0].code - I_PUSH_STACK);
            return integer_test;
        }
        if (real_value && s[1].code == R_COMPARE && s[1].operand != REAL_STACK) {
            s[0].operand = static_cast<uint8_t>(s[0].code - R_PUSH_STACK);
            return real_test;
        }
    }
    return run_typed_stacks;
}
