// Statement records: a cached program line decoded once into one record per
// statement, so that the run loop goes from statement to statement without
// reading the tokens between them, and runs the commonest statements
// without the dispatch by token kind.
//
// A record stands for "the statement that starts at this token, run as the
// token loop runs it": its handler is the one the first token's kind picks,
// and a record kind of its own only where the handler's work is known to be
// the same (an assignment or a condition whose compiled form the statement
// would take, NEXT, GOSUB or GOTO to a number, RETURN, WEND). Whatever a record
// cannot follow (an error, an event armed, a position between records, a
// line-start check) goes back to the token loop at the point it reached,
// so the two can never disagree on what runs.
//
// The records live in host memory, like the compiled expressions, keyed by
// the slot of the token they start at and stamped with an epoch that grows
// whenever the token caches, the compiled expressions or the records' own
// pool start over.
#pragma once
#include <cstdint>

#include "eval/compiled_expression.h"
#include "exec/run_state.h"
#include "program/token_notes.h"

#define RECORD_KINDS(X)                                                          \
    X(RECORD_GENERAL)     /* the handler of the first token's kind */           \
    X(RECORD_ASSIGNMENT)  /* a name = value not yet compiled: as general, */    \
                          /* and made RECORD_COMPILED once it is */             \
    X(RECORD_COMPILED)    /* an assignment run by its compiled code */          \
    X(RECORD_NEXT)        /* NEXT with one name or none */                      \
    X(RECORD_IF)          /* IF with an operator in its condition: as */        \
                          /* general, and RECORD_TEST once that is compiled */  \
    X(RECORD_TEST)        /* IF with its condition run by its compiled code */  \
    X(RECORD_WHILE)       /* WHILE, as RECORD_IF */                             \
    X(RECORD_WHILE_TEST)  /* WHILE with its condition compiled */               \
    X(RECORD_WEND)        /* WEND */                                            \
    X(RECORD_GOSUB)       /* GOSUB to a line number */                          \
    X(RECORD_GOTO)        /* GOTO a line number */                              \
    X(RECORD_RETURN)      /* RETURN alone */                                    \
    X(RECORD_LINE_END)    /* the line's end token: the step onto the next */

enum RecordKind : uint8_t {
#define RECORD_ENUM(kind) kind,
    RECORD_KINDS(RECORD_ENUM)
#undef RECORD_ENUM
};

struct StatementRecord {
    uint8_t kind;
    uint8_t name_offset;    // RECORD_ASSIGNMENT, RECORD_COMPILED: 1 after LET
    // RECORD_COMPILED, RECORD_WHILE_TEST: the next record starts where the
    // assignment or the condition ends, past its ':'s.
    bool straight;
    uint32_t token;         // index of its first token in the line
    StatementHandler handler;
    // RECORD_TEST: where the THEN branch starts, and the line's first ELSE
    // after it (or its end); how many records on the line's end is.
    uint16_t then_token, else_token, line_end;
    // RECORD_COMPILED: the assignment; RECORD_TEST, RECORD_WHILE_TEST: the
    // condition, which starts at the token after the keyword.
    const CompiledExpression* code;
    // Where the run went from this record the last time it jumped (a NEXT
    // looping back, a GOSUB or GOTO, a RETURN, the step onto the next line):
    // the line, its tokens, the token it landed on and the record found
    // there.
    int32_t jump_line;
    Token* jump_tokens;
    const Token* jump_token;
    StatementRecord* jump_record;
    // RECORD_TEST: the line number of the branch that jumped there (its
    // token's index), which a jump in place must be taken from.
    uint16_t jump_branch;
    // RECORD_NEXT: the FOR frame it last looped back in place to that
    // jump's record (null: none), with its serial and the stack's depth
    // then. While that frame is the innermost one and the data generation
    // holds, everything else checked then holds too.
    ForFrame* bound;
    uint64_t bound_serial;
    int32_t bound_depth;
    uint32_t bound_generation;
};

struct RecordLink {
    uint32_t epoch;
    StatementRecord* record;
};
extern RecordLink record_links[TOKEN_SLOTS];

// The records' stamp: it grows with the expression epoch and with every
// restart of the record pool.
extern uint32_t record_pool_restarts;
inline uint32_t record_epoch() { return expression_epoch() + record_pool_restarts; }

// Records built or running now: the pool starts over only when none is.
extern uint32_t records_running;

StatementRecord* decode_line_at(const Token* cursor, RecordLink& link);

// The record of the statement that starts at cursor on the current line,
// decoding the line on first sight; null where the token loop is to go on
// by itself (the direct line, an uncached line, the fast paths off, a token
// inside a statement).
inline StatementRecord* statement_record(const Token* cursor) {
    int64_t slot = token_slot(cursor);
    if (slot < 0) return nullptr;
    RecordLink& link = record_links[slot];
    if (link.epoch != record_epoch()) return decode_line_at(cursor, link);
    return link.record;
}

// How a run of records ended: with the cursor at a statement for the token
// loop to take from its top, or just after a statement whose error, jump
// or halt the token loop is to handle.
enum class RecordExit { AtStatement, AfterStatement };
RecordExit run_records(StatementRecord* record, Token*& cursor);
