// Typed expressions: the numeric expressions whose every operation has its
// operand types fixed by the names and literals in it, compiled a second
// time into steps on two stacks of plain numbers, one of doubles and one of
// 64-bit integers, with no tag on any value.
//
// Each operation is the one the general operators do for those types: two
// integers give an integer (+ - * \ MOD, AND OR XOR EQV IMP, NOT) or for /
// a SINGLE, a DOUBLE with a DOUBLE, an integer or a SINGLE gives a DOUBLE
// (the other converted as the operators convert it), and a relation of two
// numbers or of two strings gives -1 or 0. Strings are joined, and given to
// INSTR and to the built-ins of a fixed argument shape that cannot fail but
// for their arguments (LEN, ASC, CHR$, LEFT$, RIGHT$, MID$, STR$), which run
// as the general code calls them. A program ends in its result, or in a
// store into the assigned scalar or element.
//
// Typed steps read nothing but variables and literals, and the only things
// they change before their end are the string heap, which grows exactly as
// the general code grows it, and the RND generator's state. Whatever they
// cannot do as the general code does it (a variable of another type than
// its name gave at compile time, no variable cached, a result that is not
// finite, an integer overflow or division by zero, an integer compared with
// a real beyond 2^53, a value out of the target's range, an argument a
// function refuses, too little string space) makes the run give up: the
// string heap and the generator are put back as they were, and the general
// code runs the expression from its start and reports what is wrong. Since
// the heap only grows, and the general code takes the same space in the
// same order up to where the typed run gave up, putting it back leaves
// nothing a program could tell apart.
#pragma once
#include <cstdint>

#include "eval/builtins.h"
#include "eval/value.h"
#include "program/token.h"

// Every step code, in one list that makes the enum and the runner's jump
// table. An operation comes in one code per place of its right operand, in
// the order of the operand lists below, so that the compiler can add the
// place to the first code (checked by the static_asserts).
#define REAL_OPERATION_CODES(X, NAME, name) \
    X(R_##NAME##_STACK, r_##name##_stack) X(R_##NAME##_CONSTANT, r_##name##_constant) \
    X(R_##NAME##_DOUBLE, r_##name##_double) X(R_##NAME##_CONVERTED, r_##name##_converted)
#define INTEGER_OPERATION_CODES(X, NAME, name) \
    X(I_##NAME##_STACK, i_##name##_stack) X(I_##NAME##_CONSTANT, i_##name##_constant) \
    X(I_##NAME##_VARIABLE, i_##name##_variable)
#define TYPED_CODES(X)                                                                \
    /* the first step of every program: its variables found */                        \
    X(T_FIND, t_find)                                                                 \
    /* on the doubles */                                                              \
    REAL_OPERATION_CODES(X, PUSH, push) /* push the operand (never the stack's) */    \
    REAL_OPERATION_CODES(X, ADD, add)   /* top op= operand, as every operation */      \
    REAL_OPERATION_CODES(X, SUBTRACT, subtract)                                       \
    REAL_OPERATION_CODES(X, MULTIPLY, multiply)                                       \
    REAL_OPERATION_CODES(X, DIVIDE, divide)                                           \
    X(R_NEGATE, r_negate)                                                             \
    X(R_POWER, r_power)      /* top ^ integer, a whole exponent of at least 1 */      \
    /* push function(operand); op: its index in TYPED_FUNCTIONS, operand: its */     \
    /* FunctionDomain */                                                              \
    REAL_OPERATION_CODES(X, FUNCTION, function)                                       \
    X(R_RANDOM, r_random)    /* push RND's next number, a SINGLE */                   \
    X(R_FROM_INTEGER, r_from_integer)       /* the top integer, made a double */      \
    X(R_FROM_EXACT, r_from_exact)           /* the same, for a relation: given up */  \
                                            /* beyond 2^53 */                         \
    X(R_COMPARE, r_compare)  /* op: the Relation of top and operand, as -1 or 0 */    \
                             /* pushed on the integers */                            \
    X(R_RESULT, r_result)    /* the top is the result; the end */                     \
    X(R_STORE, r_store)      /* the top into token's scalar; the end */               \
    /* on the integers */                                                             \
    INTEGER_OPERATION_CODES(X, PUSH, push)                                            \
    INTEGER_OPERATION_CODES(X, ADD, add)                                              \
    INTEGER_OPERATION_CODES(X, SUBTRACT, subtract)                                    \
    INTEGER_OPERATION_CODES(X, MULTIPLY, multiply)                                    \
    /* the SINGLE quotient, pushed on the doubles */                                  \
    INTEGER_OPERATION_CODES(X, DIVIDE, divide)                                        \
    INTEGER_OPERATION_CODES(X, INTEGER_DIVIDE, integer_divide)                        \
    INTEGER_OPERATION_CODES(X, MOD, mod)                                              \
    INTEGER_OPERATION_CODES(X, AND, and)                                              \
    INTEGER_OPERATION_CODES(X, OR, or)                                                \
    INTEGER_OPERATION_CODES(X, XOR, xor)                                              \
    INTEGER_OPERATION_CODES(X, EQV, eqv)                                              \
    INTEGER_OPERATION_CODES(X, IMP, imp)                                              \
    X(I_NOT, i_not)                                                                   \
    X(I_COMPARE, i_compare)                                                           \
    X(I_RESULT, i_result)                                                             \
    X(I_STORE, i_store)                                                               \
    /* on the strings */                                                              \
    X(S_PUSH_CONSTANT, s_push_constant)  /* text, and its length in generation */    \
    X(S_PUSH_VARIABLE, s_push_variable)                                               \
    X(S_COMPARE, s_compare)  /* op: the Relation of the two on top, as -1 or 0 */     \
                             /* pushed on the integers */                            \
    X(S_JOIN, s_join)        /* the two on top joined */                              \
    X(S_RESULT, s_result)                                                             \
    X(S_STORE, s_store)                                                               \
    /* a built-in of a fixed shape: op its TypedCall, type its argument count, */     \
    /* operand their ArgumentPlaces; its result on the strings */                     \
    X(S_CALL, s_call)                                                                 \
    X(I_LENGTH, i_length)  /* LEN of the top string, on the integers */               \
    X(I_ASC, i_asc)        /* ASC of it; given up for an empty one */                 \
    X(I_INSTR, i_instr)    /* INSTR of the two on top; operand: the place of */     \
                           /* the start, or ARGUMENT_TEXT for none */              \
    X(S_CHARACTER, s_character)  /* CHR$ of its argument, on the strings */          \
    /* array elements: token's array of type, op subscripts given by the */           \
    /* T_SUBSCRIPT steps that follow */                                               \
    X(R_ELEMENT, r_element)              /* push a DOUBLE element */                  \
    X(I_ELEMENT, i_element)              /* push an integer element */                \
    X(R_STORE_ELEMENT, r_store_element)  /* the top into the element; the end */      \
    X(I_STORE_ELEMENT, i_store_element)                                               \
    X(S_ELEMENT, s_element)              /* push a string element */                  \
    X(S_STORE_ELEMENT, s_store_element)                                               \
    X(T_SUBSCRIPT, t_element)            /* operand: a SubscriptPlace; never run */

enum TypedCode : uint8_t {
#define TYPED_ENUM(code, label) code,
    TYPED_CODES(TYPED_ENUM)
#undef TYPED_ENUM
};

// Where a step's operand is: popped from the stack, a literal, or a scalar
// named by token whose type must be type (on the doubles a DOUBLE, or an
// integer or SINGLE converted).
enum RealOperand : uint8_t { REAL_STACK, REAL_CONSTANT, REAL_DOUBLE, REAL_CONVERTED };
enum IntegerOperand : uint8_t { INTEGER_STACK, INTEGER_CONSTANT, INTEGER_VARIABLE };
// Where a subscript is: an integer literal, an integer variable, a DOUBLE
// variable, or computed before its element's step onto the integers or the
// doubles (a DOUBLE rounded as the general code rounds it). An element
// step's operand counts its subscripts on each stack (STACKED_SUBSCRIPTS).
enum SubscriptPlace : uint8_t {
    SUBSCRIPT_CONSTANT, SUBSCRIPT_INTEGER, SUBSCRIPT_DOUBLE, SUBSCRIPT_ON_INTEGERS, SUBSCRIPT_ON_REALS
};
constexpr uint8_t stacked_subscripts(int on_reals, int on_integers) {
    return static_cast<uint8_t>(on_reals | on_integers << 4);
}
static_assert(R_ADD_CONVERTED - R_ADD_STACK == REAL_CONVERTED && R_DIVIDE_DOUBLE - R_DIVIDE_STACK == REAL_DOUBLE);
static_assert(R_PUSH_CONSTANT - R_PUSH_STACK == REAL_CONSTANT);
static_assert(I_MULTIPLY_VARIABLE - I_MULTIPLY_STACK == INTEGER_VARIABLE && I_IMP_CONSTANT - I_IMP_STACK == INTEGER_CONSTANT);
// The small shapes tell their operation by its code's range and place.
static_assert(R_ADD_STACK == R_PUSH_STACK + 4 && R_DIVIDE_CONVERTED == R_ADD_STACK + 15);
static_assert(I_ADD_STACK == I_PUSH_STACK + 3 && I_MOD_VARIABLE == I_ADD_STACK + 17);

// The built-ins a typed program calls, each with what must hold of its
// arguments (and of the free string space) for it to raise nothing; LEN,
// ASC and CHR$ have steps of their own.
enum TypedCall : uint8_t { CALL_IN_PLACE, CALL_CUT /* LEFT$, RIGHT$ */, CALL_MID, CALL_STR };
// Where a call's argument k is, in bits 2k and 2k+1: on the strings, on the
// integers, or on the doubles as a DOUBLE or to be rounded to an integer
// (as the general code converts an argument of shape I).
enum ArgumentPlace : uint8_t { ARGUMENT_TEXT, ARGUMENT_INTEGER, ARGUMENT_REAL, ARGUMENT_ROUNDED };

// Where a function of one number is sure to raise nothing, as the least
// and the most finite argument it takes (SQR of a negative number, LOG of
// one not positive and EXP of one above its largest argument raise errors),
// checked before the call. Expanded where EXP_LARGEST_ARGUMENT is known.
#define FUNCTION_DOMAINS(X)                                           \
    X(DOMAIN_ALL, -DBL_MAX, DBL_MAX)                                  \
    X(DOMAIN_NOT_NEGATIVE, 0.0, DBL_MAX)                              \
    X(DOMAIN_POSITIVE, DBL_TRUE_MIN, DBL_MAX)                         \
    X(DOMAIN_EXP, -DBL_MAX, EXP_LARGEST_ARGUMENT)
enum FunctionDomain : uint8_t {
#define DOMAIN_ENUM(name, least, most) name,
    FUNCTION_DOMAINS(DOMAIN_ENUM)
#undef DOMAIN_ENUM
};

// The functions of one number a typed program calls, in one list: the
// general function (a RealFunction), its value as a DOUBLE for an argument
// in its domain, and that domain.
#define TYPED_FUNCTIONS(X)                                                         \
    X(real_sin, sin_value, DOMAIN_ALL) X(real_cos, cos_value, DOMAIN_ALL)           \
    X(real_atn, atn_kernel, DOMAIN_ALL) X(real_sqr, sqr_value, DOMAIN_NOT_NEGATIVE) \
    X(real_log, log_kernel, DOMAIN_POSITIVE) X(real_exp, exp_kernel, DOMAIN_EXP)

struct TypedStep;
using TypedRunner = bool (*)(TypedStep* program, Value& out);

struct TypedStep {
    uint8_t code;
    // R_COMPARE, I_COMPARE: the Relation; S_CALL: its TypedCall; the
    // functions of one number: their index in TYPED_FUNCTIONS; the
    // operations of a small shape: their SmallOperator.
    uint8_t op;
    uint8_t type;  // a variable operand's, or the stored scalar's; S_CALL: its argument count
    // R_COMPARE and I_COMPARE: where the operand is, since those two steps
    // read it whatever its place; S_CALL: its ArgumentPlaces; the functions
    // of one number: their FunctionDomain; I_INSTR: its start's place.
    uint8_t operand;
    // T_FIND: the data generation in which every variable of the program
    // was found with its type, and its slot kept in its step.
    uint32_t generation;
    const Token* token;  // the variable operand or the stored scalar; else null
    union {
        double real;
        int64_t integer;
        uint8_t* slot;  // of token's scalar, or its array's block, found by T_FIND
        ValuesFunction values;  // S_CALL
        const char* text;       // S_PUSH_CONSTANT
        TypedRunner runner;     // T_FIND
    };
    // A small shape's operand where it is read in place: the literal
    // above, or the scalar's slot once T_FIND found it.
    const uint8_t* leaf;
};

// The most subscripts of a typed element.
constexpr int TYPED_SUBSCRIPTS_MOST = 4;

// The deepest stack a typed program may use.
constexpr int TYPED_STACK = 16;

// The operators of the small shapes' operations, in the order of their
// codes (checked above): on the doubles the first four, on the integers
// all but SMALL_DIVIDE (whose quotient is a SINGLE).
enum SmallOperator : uint8_t {
    SMALL_ADD, SMALL_SUBTRACT, SMALL_MULTIPLY, SMALL_DIVIDE, SMALL_INTEGER_DIVIDE, SMALL_MOD
};

// Runs a typed program into out (nothing, for a store); false, having
// changed nothing, when the general code is to run instead. run_compiled
// tries it first. Every program can run on the stacks; one of a small
// shape has a runner of its own as well (typed_shapes.cpp), which its
// T_FIND step names.
bool run_typed_stacks(TypedStep* program, Value& out);
inline bool run_typed(TypedStep* program, Value& out) { return program->runner(program, out); }

// The runner for a compiled program of count steps: a small shape's, or
// run_typed_stacks.
TypedRunner typed_runner(TypedStep* program, uint32_t count);

// T_FIND's work: every variable of the program found with the type its
// step was compiled for, its slot kept in the step; false when one is not.
bool find_typed_variables(TypedStep* find);
