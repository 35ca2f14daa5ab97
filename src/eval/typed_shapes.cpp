// Typed programs of the small shapes that most loop bodies are, run
// without the stacks by a runner made for each: a value and none, one or
// two operations on it, each with its operand in place, stored into a
// scalar (X = 1, X = X + 1, X = X + I * 2, N& = N& - K&; on the doubles
// + - * /, on the integers + - * \ MOD), and a value with none or one such operation
// compared with another as the result (WHILE N& > 0, IF I MOD 3 = 0). The
// operators are the runner's template arguments, so an operation costs its
// arithmetic and its operand's read.
//
// So is how the operands are read: when they are all of one type (the
// doubles' literals and DOUBLE scalars; on the integers literals and
// scalars of one integer type, and the stored scalar of it too), each is
// read through the leaf its step keeps, with no test of its place or type.
//
// A chain of real operations is checked once, at its store or comparison:
// a value that is not finite stays so through + - * and / with any operand,
// and the end gives up on it, which is where the stacks would have given up
// on the operation that made it. A division by zero is one such value.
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

constexpr int OPERATORS = SMALL_MOD + 1;
// The operator of an operation that is not there: a chain's second one for
// a chain of one, a comparison's for a value compared as it is.
constexpr int NO_OPERATION = OPERATORS;
// A chain's place among the chains of one way of reading, by its operators.
constexpr int chain_index(int first, int second) { return first * (OPERATORS + 1) + second; }
constexpr int CHAINS = chain_index(NO_OPERATION, NO_OPERATION) + 1;

// Whether the doubles (Real) or the integers have an operator.
template <bool Real>
constexpr bool takes(int op) {
    return op == NO_OPERATION || (Real ? op <= SMALL_DIVIDE : op != SMALL_DIVIDE);
}

// How a shape reads its operands: through their leaves as Read, or by
// place and type (void).
template <typename Read>
[[gnu::always_inline]] inline double read_real(const TypedStep* s) {
    if constexpr (std::is_void_v<Read>) return real_leaf(s, s->operand);
    else return slot_as<double>(s->leaf);
}

template <typename Read>
[[gnu::always_inline]] inline int64_t read_integer(const TypedStep* s) {
    if constexpr (std::is_void_v<Read>) return integer_leaf(s, s->operand);
    else return slot_as<Read>(s->leaf);
}

// The operation at s applied to x; an integer one false (x undefined)
// where the stacks give up: on overflow, or a division by 0.
template <typename Read, int Operator>
[[gnu::always_inline]] inline void real_operation(double& x, const TypedStep* s) {
    double y = read_real<Read>(s);
    if constexpr (Operator == SMALL_ADD) x += y;
    if constexpr (Operator == SMALL_SUBTRACT) x -= y;
    if constexpr (Operator == SMALL_MULTIPLY) x *= y;
    if constexpr (Operator == SMALL_DIVIDE) x /= y;
}

template <typename Read, int Operator>
[[gnu::always_inline]] inline bool integer_operation(int64_t& x, const TypedStep* s) {
    int64_t y = read_integer<Read>(s);
    if constexpr (Operator == SMALL_ADD) return !__builtin_add_overflow(x, y, &x);
    if constexpr (Operator == SMALL_SUBTRACT) return !__builtin_sub_overflow(x, y, &x);
    if constexpr (Operator == SMALL_MULTIPLY) return !__builtin_mul_overflow(x, y, &x);
    if (!integer_division_defined(x, y)) return false;
    if constexpr (Operator == SMALL_INTEGER_DIVIDE) x /= y;
    if constexpr (Operator == SMALL_MOD) x %= y;
    return true;
}

template <typename Read>
[[gnu::always_inline]] inline bool integer_stored(const TypedStep* store, int64_t x) {
    if constexpr (std::is_void_v<Read>) return store_integer(store->type, store->slot, x);
    else return store_in_range<Read>(store->slot, x);
}

[[gnu::always_inline]] inline bool variables_found(TypedStep* p) {
    return p->generation == data_arena.generation || find_typed_variables(p);
}

// A chain of none, one or two operations (NO_OPERATION for those not
// there) and its store.
template <typename Read, int First, int Second>
bool real_chain(TypedStep* p, Value&) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    double x = read_real<Read>(s);
    if constexpr (First != NO_OPERATION) real_operation<Read, First>(x, ++s);
    if constexpr (Second != NO_OPERATION) real_operation<Read, Second>(x, ++s);
    return store_finite(s[1].slot, x);
}

template <typename Read, int First, int Second>
bool integer_chain(TypedStep* p, Value&) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    int64_t x = read_integer<Read>(s);
    if constexpr (First != NO_OPERATION)
        if (!integer_operation<Read, First>(x, ++s)) return false;
    if constexpr (Second != NO_OPERATION)
        if (!integer_operation<Read, Second>(x, ++s)) return false;
    return integer_stored<Read>(s + 1, x);
}

template <typename Read, int Operator>
bool integer_test(TypedStep* p, Value& out) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    int64_t x = read_integer<Read>(s);
    if constexpr (Operator != NO_OPERATION)
        if (!integer_operation<Read, Operator>(x, ++s)) return false;
    const TypedStep* relation = s + 1;
    out = make_integer(relation_value(relation->op, order_of(x, read_integer<Read>(relation))));
    return true;
}

template <typename Read, int Operator>
bool real_test(TypedStep* p, Value& out) {
    if (!variables_found(p)) return false;
    const TypedStep* s = p + 1;
    double x = read_real<Read>(s);
    if constexpr (Operator != NO_OPERATION) real_operation<Read, Operator>(x, ++s);
    const TypedStep* relation = s + 1;
    double y = read_real<Read>(relation);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = make_integer(relation_value(relation->op, order_of(x, y)));
    return true;
}

// The ways of reading, by their index: by place first, then through the
// leaves as each type.
using RealReads = std::tuple<void, double>;
using IntegerReads = std::tuple<void, int16_t, int32_t, int64_t>;
constexpr int READ_BY_PLACE = 0;

// The runners by their index: the way of reading, then the first operator
// and the second of a chain, or the operator of a comparison; null for an
// operator the kind has not, and for a second operation with no first.
template <typename Reads, bool Real, size_t K>
constexpr TypedRunner chain_runner_at() {
    using Read = std::tuple_element_t<K / CHAINS, Reads>;
    constexpr int first = K % CHAINS / (OPERATORS + 1), second = K % (OPERATORS + 1);
    if constexpr ((first == NO_OPERATION && second != NO_OPERATION) || !takes<Real>(first) || !takes<Real>(second))
        return nullptr;
    else if constexpr (Real) return &real_chain<Read, first, second>;
    else return &integer_chain<Read, first, second>;
}
template <typename Reads, bool Real, size_t K>
constexpr TypedRunner test_runner_at() {
    using Read = std::tuple_element_t<K / (OPERATORS + 1), Reads>;
    constexpr int op = K % (OPERATORS + 1);
    if constexpr (!takes<Real>(op)) return nullptr;
    else if constexpr (Real) return &real_test<Read, op>;
    else return &integer_test<Read, op>;
}
template <typename Reads, bool Real, size_t... K>
constexpr std::array<TypedRunner, sizeof...(K)> chains_of(std::index_sequence<K...>) {
    return {chain_runner_at<Reads, Real, K>()...};
}
template <typename Reads, bool Real, size_t... K>
constexpr std::array<TypedRunner, sizeof...(K)> tests_of(std::index_sequence<K...>) {
    return {test_runner_at<Reads, Real, K>()...};
}
template <typename Reads, bool Real>
constexpr auto chains = chains_of<Reads, Real>(std::make_index_sequence<std::tuple_size_v<Reads> * CHAINS>{});
template <typename Reads, bool Real>
constexpr auto tests = tests_of<Reads, Real>(std::make_index_sequence<std::tuple_size_v<Reads> * (OPERATORS + 1)>{});

bool code_within(uint8_t code, uint8_t first, uint8_t last) { return code >= first && code <= last; }

// The codes of a shape's steps on one kind of number.
struct KindCodes {
    uint8_t push_first, push_last, operation_first, operation_last, places, store, compare;
};
constexpr KindCodes REAL_CODES{R_PUSH_CONSTANT, R_PUSH_CONVERTED, R_ADD_STACK, R_DIVIDE_CONVERTED, 4, R_STORE, R_COMPARE};
constexpr KindCodes INTEGER_CODES{I_PUSH_CONSTANT, I_PUSH_VARIABLE, I_ADD_STACK, I_MOD_VARIABLE, 3, I_STORE, I_COMPARE};

// The operator of an operation of that kind with its operand in place,
// noted in its op; -1 for any other step.
int operator_of(TypedStep& step, const KindCodes& k) {
    uint8_t code = step.code;
    if (!code_within(code, k.operation_first, k.operation_last) || (code - k.operation_first) % k.places == 0)
        return -1;
    step.op = static_cast<uint8_t>((code - k.operation_first) / k.places);
    return step.op;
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

// The runner of the shape of the steps steps from s on that kind of
// number: a chain (its value, its operations, its store) or a comparison
// (its value with none or one operation, the relation, the result); null
// for none. The value's place is noted in its operand.
TypedRunner shape_runner(TypedStep* s, uint32_t steps, const KindCodes& k) {
    if (!code_within(s[0].code, k.push_first, k.push_last)) return nullptr;
    s[0].operand = static_cast<uint8_t>(s[0].code - k.push_first + 1);
    bool real = k.store == R_STORE;
    const TypedStep& last = s[steps - 1];
    static_assert(int{REAL_STACK} == int{INTEGER_STACK});
    bool test = last.code == I_RESULT && s[steps - 2].code == k.compare && s[steps - 2].operand != REAL_STACK;
    if (!test && last.code != k.store) return nullptr;
    uint32_t operations = steps - (test ? 3 : 2);
    int first = NO_OPERATION, second = NO_OPERATION;
    if (operations >= 1 && (first = operator_of(s[1], k)) < 0) return nullptr;
    if (operations == 2 && (second = operator_of(s[2], k)) < 0) return nullptr;
    uint32_t operands = test ? operations + 2 : operations + 1;
    int read = real ? real_read(s, operands) : integer_read(s, operands, test ? 0 : last.type);
    if (test) {
        const TypedRunner* runners = real ? tests<RealReads, true>.data() : tests<IntegerReads, false>.data();
        return runners[read * (OPERATORS + 1) + first];
    }
    const TypedRunner* runners = real ? chains<RealReads, true>.data() : chains<IntegerReads, false>.data();
    return runners[read * CHAINS + chain_index(first, second)];
}

}  // namespace

TypedRunner typed_runner(TypedStep* program, uint32_t count) {
    if (count < 3 || count > 5) return run_typed_stacks;
    for (const KindCodes& k : {REAL_CODES, INTEGER_CODES})
        if (TypedRunner runner = shape_runner(program + 1, count - 1, k)) return runner;
    return run_typed_stacks;
}
