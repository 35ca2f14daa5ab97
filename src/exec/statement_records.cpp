// Decoding a cached line into statement records. A record starts at the
// line's first statement and after every statement end (':', and ELSE and a
// remark written with an apostrophe, which are statements of their own), at
// the first statement of an IF's THEN branch and of an ELSE branch; the
// line's end token closes the list.
#include "exec/statement_records.h"

#include "eval/expression_grammar.h"
#include "eval/fast_paths.h"

RecordLink record_links[TOKEN_SLOTS];
uint32_t record_pool_restarts;

namespace {

constexpr uint32_t RECORD_POOL_SIZE = 65536;
StatementRecord record_pool[RECORD_POOL_SIZE];
uint32_t records_used;
uint32_t pool_epoch;

// NEXT alone or with one name: the classic NEXT J, I is left general.
bool is_simple_next(const Token* t) {
    if (t[1].kind == TK_IDENT) return is_statement_end(t + 2);
    return is_statement_end(t + 1);
}

// An IF or WHILE whose condition is not a lone literal or name: that one
// the evaluator reads in place rather than by compiled code.
bool has_compiled_condition(const Token* t) {
    const Token* c = t + 1;
    bool lone = (c->kind == TK_NUMBER || c->kind == TK_IDENT) && c[1].kind != '^' && c[1].kind != '(' &&
                infix_level(c[1].kind) <= LEVEL_NONE;
    return !lone;
}

uint8_t record_kind(const Token* t) {
    switch (t->kind) {
    case KW_IF: return has_compiled_condition(t) ? RECORD_IF : RECORD_GENERAL;
    case KW_WHILE: return has_compiled_condition(t) ? RECORD_WHILE : RECORD_GENERAL;
    case KW_WEND: return RECORD_WEND;
    case KW_GOSUB: return t[1].kind == TK_NUMBER && is_statement_end(t + 2) ? RECORD_GOSUB : RECORD_GENERAL;
    case KW_GOTO: return t[1].kind == TK_NUMBER && is_statement_end(t + 2) ? RECORD_GOTO : RECORD_GENERAL;
    case KW_RETURN: return is_statement_end(t + 1) ? RECORD_RETURN : RECORD_GENERAL;
    case TK_END: return RECORD_LINE_END;
    case KW_NEXT: return is_simple_next(t) ? RECORD_NEXT : RECORD_GENERAL;
    case TK_IDENT: return t[1].kind == '=' || t[1].kind == '(' ? RECORD_ASSIGNMENT : RECORD_GENERAL;
    case KW_LET: return t[1].kind == TK_IDENT ? RECORD_ASSIGNMENT : RECORD_GENERAL;
    default: return RECORD_GENERAL;
    }
}

// The first token after the statement that starts at t: its end, past a
// ':'; for IF the start of its THEN branch, and after ELSE the start of the
// ELSE branch, unless the branch is a line number.
const Token* after_statement(const Token* t) {
    if (t->kind == KW_ELSE && t[1].kind != TK_NUMBER && !is_statement_end(t + 1)) return t + 1;
    bool branch = t->kind == KW_IF;
    t++;
    while (!is_statement_end(t)) {
        if (branch && (t->kind == KW_THEN || t->kind == KW_GOTO) && t[1].kind != TK_NUMBER) return t + 1;
        t++;
    }
    return t->kind == ':' ? t + 1 : t;
}

// Room for a line's records, the pool starting over when it has none and
// no record runs. False when the line must wait for the token loop.
bool make_room() {
    if (records_used + MAX_TOKENS + 1 > RECORD_POOL_SIZE) {
        if (records_running) return false;
        record_pool_restarts++;
    }
    if (pool_epoch != record_epoch()) {
        records_used = 0;
        pool_epoch = record_epoch();
    }
    return true;
}

void decode_line(const Token* line) {
    uint32_t epoch = record_epoch();
    record_links[token_slot(line)] = {epoch, nullptr};
    for (const Token* t = line;;) {
        while (t->kind == ':') t++;
        StatementRecord& r = record_pool[records_used++];
        r = {};
        r.kind = record_kind(t);
        r.name_offset = t->kind == KW_LET ? 1 : 0;
        r.token = static_cast<uint32_t>(t - line);
        r.handler = statement_handlers[t->kind];
        record_links[token_slot(t)] = {epoch, &r};
        if (t->kind == TK_END) return;
        t = after_statement(t);
    }
}

}  // namespace

StatementRecord* decode_line_at(const Token* cursor, RecordLink& link) {
    const Token* line = run_state.current_tokens;
    int64_t head = token_slot(line);
    // A cursor off the current line is not stamped: its own line may yet
    // become current.
    if (head < 0 || run_state.current_line < 0 || cursor < line || cursor - line >= MAX_TOKENS) return nullptr;
    if (record_links[head].epoch != record_epoch()) {
        if (!fast_paths_on) {
            link = {record_epoch(), nullptr};
            return nullptr;
        }
        if (!make_room()) return nullptr;
        decode_line(line);
    }
    if (link.epoch != record_epoch()) link = {record_epoch(), nullptr};
    return link.record;
}
