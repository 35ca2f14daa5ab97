// Typed programs of the small shapes that most loop bodies are, run
// without the stacks by a runner made for each: a value and one or two
// operations on it, each with its operand in place, stored into a scalar
// (X = X + 1, X = X + I * 2, N& = N& - K&; on the integers + - *, on the
// doubles + - * /), and a comparison of two values as the result
// (WHILE N& > 0, IF I < 0). The operators are the runner's template
// arguments, so an operation costs its arithmetic and its operand's read.
//
// So is how the operands are read: when they are all of one type (the
// doubles' literals and DOUBLE scalars; on the integers literals and
// scalars of one integer type, and the stored scalar of it too), each is
// read through the leaf its step keeps, with no test of its place or type.
//
// A chain of real operations is checked once, at its store: a value that
// is not finite stays so through + - * and / with any operand, and the
// store gives up on it, which is where the stacks would have given up on
// the operation that made it. A division by zero is one such value.
#include <array>
#include <bit>
#include <tuple>
#include <type_traits>
#include <utility>

#include "eval/data_arena.h"
#include "eval/typed_expression.h"
#include "eval/typed_leaves.h"

namespace {

// A literal's leaf is its own value, whose low bytes on this byte order
// are the narrower integer it also is.
static_assert(std::endian::native == std::endian::little);

// A chain's second operator, for a chain of one operation; the second
// operators are then one more than the operators.
constexpr int NO_OPERATION = SMALL_DIVIDE + 1;
constexpr int SECOND_OPERATORS = NO_OPERATION + 1;
// The integers have no division.
constexpr int REAL_OPERATORS = SMALL_DIVIDE + 1, INTEGER_OPERATORS = SMALL_MULTIPLY + 1;
constexpr int REAL_CHAINS = REAL_OPERATORS * SECOND_OPERATORS, INTEGER_CHAINS = INTEGER_OPERATORS * SECOND_OPERATORS;

// How a shape reads its operands: through their leaves as Read, or by
// place and type (void).
template <typename Read>
[[gnu::always_inline]] inline double real_operand(const TypedStep* s) {
    if constexpr (std::is_void_v<Read>) return real_leaf(s, s->operand);
    else return slot_as<double>(s->leaf);
}

template <typename Read>
[[gnu::always_inline]] inline int64_t integer_operand(const TypedStep* s) {
    if constexpr (std::is_void_v<Read>) return integer_leaf(s, s->operand);
    else return slot_as<Read>(s->leaf);
}

// The operation at s applied to x (an integer one false, x undefined, on
// overflow).
template <typename Read, int Operator>
[[gnu::always_inline]] inline void real_operation(double& x, const TypedStep* s) {
    double y = real_operand<Read>(s);
    if constexpr (Operator == SMALL_ADD) x += y;
    if constexpr (Operator == SMALL_SUBTRACT) x -= y;
    if constexpr (Operator == SMALL_MULTIPLY) x *= y;
    if constexpr (Operator == SMALL_DIVIDE) x /= y;
}

template <typename Read, int Operator>
[[gnu::always_inline]] inline bool integer_operation(int64_t& x, const TypedStep* s) {
    int64_t y = integer_operand<Read>(s);
    if constexpr (Operator == SMALL_ADD) return !__builtin_add_overflow(x, y, &x);
    if constexpr (Operator == SMALL_SUBTRACT) return !__builtin_sub_overflow(x, y, &x);
    return !__builtin_mul_overflow(x, y, &x);
}

template <typename Read>
[[gnu::always_inline]] inline bool integer_stored(const TypedStep* store, int64_t x) {
    if constexpr (std::is_void_v<Read>) return store_integer(store->type, store->slot, x);
    else return store_in_range<Read>(store->slot, x);
}

[[gnu::always_inline]] inline bool variables_found(TypedStep* p) {
    return p->generation == data_arena.generation || find_typed_variables(p);
}

template <typename Read, int First, int Second>
bool real_chain(TypedStep* p, Value&) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    double x = real_operand<Read>(s);
    real_operation<Read, First>(x, s + 1);
    if constexpr (Second == NO_OPERATION) {
        return store_finite(s[2].slot, x);
    } else {
        real_operation<Read, Second>(x, s + 2);
        return store_finite(s[3].slot, x);
    }
}

template <typename Read, int First, int Second>
bool integer_chain(TypedStep* p, Value&) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    int64_t x = integer_operand<Read>(s);
    if (!integer_operation<Read, First>(x, s + 1)) return false;
    if constexpr (Second == NO_OPERATION) {
        return integer_stored<Read>(s + 2, x);
    } else {
        if (!integer_operation<Read, Second>(x, s + 2)) return false;
        return integer_stored<Read>(s + 3, x);
    }
}

template <typename Read>
bool integer_test(TypedStep* p, Value& out) {
    if (!variables_found(p)) return false;
    const TypedStep *value = p + 1, *relation = p + 2;
    int64_t x = integer_operand<Read>(value), y = integer_operand<Read>(relation);
    out = make_integer(relation_value(relation->op, compare_numbers(x, y)));
    return true;
}

template <typename Read>
bool real_test(TypedStep* p, Value& out) {
    if (!variables_found(p)) return false;
    const TypedStep *value = p + 1, *relation = p + 2;
    double x = real_operand<Read>(value), y = real_operand<Read>(relation);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = make_integer(relation_value(relation->op, compare_numbers(x, y)));
    return true;
}

// The ways of reading, by their index: by place first, then through the
// leaves as each type.
using RealReads = std::tuple<void, double>;
using IntegerReads = std::tuple<void, int16_t, int32_t, int64_t>;
constexpr int READ_BY_PLACE = 0;

// The runners by their index: the way of reading, the first operator and
// the second.
template <size_t... K>
constexpr std::array<TypedRunner, sizeof...(K)> real_chains_of(std::index_sequence<K...>) {
    return {&real_chain<std::tuple_element_t<K / REAL_CHAINS, RealReads>, K / SECOND_OPERATORS % REAL_OPERATORS,
                        K % SECOND_OPERATORS>...};
}
template <size_t... K>
constexpr std::array<TypedRunner, sizeof...(K)> integer_chains_of(std::index_sequence<K...>) {
    return {&integer_chain<std::tuple_element_t<K / INTEGER_CHAINS, IntegerReads>,
                           K / SECOND_OPERATORS % INTEGER_OPERATORS, K % SECOND_OPERATORS>...};
}
constexpr auto real_chains = real_chains_of(std::make_index_sequence<std::tuple_size_v<RealReads> * REAL_CHAINS>{});
constexpr auto integer_chains =
    integer_chains_of(std::make_index_sequence<std::tuple_size_v<IntegerReads> * INTEGER_CHAINS>{});
constexpr TypedRunner real_tests[] = {real_test<void>, real_test<double>};
constexpr TypedRunner integer_tests[] = {integer_test<void>, integer_test<int16_t>, integer_test<int32_t>,
                                         integer_test<int64_t>};

bool code_within(uint8_t code, uint8_t first, uint8_t last) { return code >= first && code <= last; }

// The codes of a shape's steps on one kind of number.
struct KindCodes {
    uint8_t push_first, push_last, operation_first, operation_last, places, store, compare;
};
constexpr KindCodes REAL_CODES{R_PUSH_CONSTANT, R_PUSH_CONVERTED, R_ADD_STACK, R_DIVIDE_CONVERTED, 4, R_STORE, R_COMPARE};
constexpr KindCodes INTEGER_CODES{I_PUSH_CONSTANT, I_PUSH_VARIABLE, I_ADD_STACK, I_MULTIPLY_VARIABLE, 3, I_STORE, I_COMPARE};

// The index of the operators of a chain from s of that kind with
// operations operations, each operand in place, ending in the store, each
// operator noted in its op; -1 for no such chain.
int chain_operators(TypedStep* s, uint32_t operations, const KindCodes& k) {
    if (s[operations + 1].code != k.store) return -1;
    int index = 0;
    for (uint32_t n = 1; n <= operations; n++) {
        uint8_t code = s[n].code;
        if (!code_within(code, k.operation_first, k.operation_last) || (code - k.operation_first) % k.places == 0)
            return -1;
        s[n].op = static_cast<uint8_t>((code - k.operation_first) / k.places);
        index = index * SECOND_OPERATORS + s[n].op;
    }
    return operations == 1 ? index * SECOND_OPERATORS + NO_OPERATION : index;
}

// The way of reading real operands: through their leaves when all are
// literals or DOUBLE scalars (a literal's leaf set here).
int real_read(TypedStep* s, uint32_t count) {
    for (uint32_t n = 0; n < count; n++)
        if (s[n].operand != REAL_CONSTANT && s[n].operand != REAL_DOUBLE) return READ_BY_PLACE;
    for (uint32_t n = 0; n < count; n++)
        if (s[n].operand == REAL_CONSTANT) s[n].leaf = reinterpret_cast<const uint8_t*>(&s[n].real);
    return 1;
}

// An integer type's way of reading is the type itself.
static_assert(std::is_same_v<std::tuple_element_t<VT_INTEGER, IntegerReads>, int16_t> &&
              std::is_same_v<std::tuple_element_t<VT_LONG, IntegerReads>, int32_t> &&
              std::is_same_v<std::tuple_element_t<VT_INT64, IntegerReads>, int64_t>);

bool fits(int64_t v, uint8_t type) {
    if (type == VT_INTEGER) return v >= INT16_MIN && v <= INT16_MAX;
    return type == VT_INT64 || (v >= INT32_MIN && v <= INT32_MAX);
}

// The way of reading integer operands: through their leaves when the
// scalars among them, and the stored one (of type stored, or 0 for none),
// are of one type and the literals within it (their leaves set here).
int integer_read(TypedStep* s, uint32_t count, uint8_t stored) {
    uint8_t type = stored;
    for (uint32_t n = 0; n < count; n++) {
        if (s[n].operand != INTEGER_VARIABLE) continue;
        if (type && s[n].type != type) return READ_BY_PLACE;
        type = s[n].type;
    }
    if (!type) return READ_BY_PLACE;
    for (uint32_t n = 0; n < count; n++)
        if (s[n].operand == INTEGER_CONSTANT && !fits(s[n].integer, type)) return READ_BY_PLACE;
    for (uint32_t n = 0; n < count; n++)
        if (s[n].operand == INTEGER_CONSTANT) s[n].leaf = reinterpret_cast<const uint8_t*>(&s[n].integer);
    return type;
}

// The runner of the shape s starts on that kind of number, operations
// operations long: a chain (its value, its operations, its store) or a
// comparison (its value and the relation, as the result); null for none.
// The value's place is noted in its operand.
TypedRunner chain_runner(TypedStep* s, uint32_t operations, const KindCodes& k) {
    if (!code_within(s[0].code, k.push_first, k.push_last)) return nullptr;
    s[0].operand = static_cast<uint8_t>(s[0].code - k.push_first + 1);
    bool real = k.store == R_STORE;
    static_assert(int{REAL_STACK} == int{INTEGER_STACK});
    if (operations == 1 && s[1].code == k.compare && s[1].operand != REAL_STACK && s[2].code == I_RESULT)
        return real ? real_tests[real_read(s, 2)] : integer_tests[integer_read(s, 2, 0)];
    int operators = chain_operators(s, operations, k);
    if (operators < 0) return nullptr;
    if (real) return real_chains[real_read(s, operations + 1) * REAL_CHAINS + operators];
    return integer_chains[integer_read(s, operations + 1, s[operations + 1].type) * INTEGER_CHAINS + operators];
}

}  // namespace

TypedRunner typed_runner(TypedStep* program, uint32_t count) {
    if (count != 4 && count != 5) return run_typed_stacks;
    TypedStep* s = program + 1;
    for (const KindCodes& k : {REAL_CODES, INTEGER_CODES})
        if (TypedRunner runner = chain_runner(s, count - 3, k)) return runner;
    return run_typed_stacks;
}
