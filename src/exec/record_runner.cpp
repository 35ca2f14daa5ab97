// Runs statement records. After each statement it does what the token loop
// does there, in the same order: an error or a halt goes back to the loop;
// a jump is followed with the loop's line step; otherwise one ':' is
// passed, and with no event armed the empty statements after it too, and
// the record at the cursor runs next. Wherever the loop would do more (an
// armed event, the line-start checks, the break poll, a cursor with no
// record), the run goes back to it at the point reached.
//
// A record keeps where its last jump landed, so the commonest jumps are
// taken in place when they land there again: a NEXT looping back, GOSUB
// and GOTO to a line number and an IF's branch that is one, RETURN, WEND
// and the step onto the next line. An IF with a compiled condition goes on
// into its branch's records, which then run as IF runs them.
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/line_steps.h"
#include "exec/loop_step.h"
#include "exec/statement_records.h"
#include "exec/statements.h"
#include "exec/trapping.h"

uint32_t records_running;

namespace {

// The record of this line at token at, searched from record on; null when
// no statement is known to start there.
StatementRecord* record_at(StatementRecord* record, uint32_t at) {
    StatementRecord* r = record;
    while (r->token < at && r->kind != RECORD_LINE_END) r++;
    return r->token == at ? r : nullptr;
}

// An assignment that its statement compiled is run by that code from now
// on: stmt_let takes the compiled form whenever there is one.
void note_compiled(StatementRecord* record, const Token* tokens, const Token* cursor, uint32_t epoch) {
    if (error_state.error_pending || epoch != record_epoch()) return;
    const Token* name = tokens + record->token + record->name_offset;
    const CompiledExpression* assignment = assignment_compiled_before(name);
    if (!assignment || cursor != name + assignment->length) return;
    record->code = assignment;
    record->kind = RECORD_COMPILED;
    const Token* end = cursor;
    while (end->kind == ':') end++;
    record->straight = end == tokens + record[1].token;
}

// The record at the cursor after a jump from record; kept in it, since a
// jump mostly lands where it landed before. The empty statements at the
// cursor are passed.
[[gnu::noinline]] StatementRecord* find_after_jump(StatementRecord* from, Token*& cursor) {
    from->bound = nullptr;
    from->jump_line = run_state.current_line;
    from->jump_tokens = run_state.current_tokens;
    from->jump_token = cursor;
    while (cursor->kind == ':') cursor++;
    from->jump_record = statement_record(cursor);
    return from->jump_record;
}

[[gnu::always_inline]] inline StatementRecord* record_after_jump(StatementRecord* from, Token*& cursor) {
    if (from->jump_token != cursor || !from->jump_record) return find_after_jump(from, cursor);
    cursor = from->jump_record->token + run_state.current_tokens;
    return from->jump_record;
}

// Whether the step onto a line the run went to before needs only its
// count.
[[gnu::always_inline]] inline bool counted_step() {
    return ((run_state.line_step_counter + 1) & 0xFF) != 0 && !debug_state.line_start_work;
}

// Makes the line and token a record jumped to before the current ones.
[[gnu::always_inline]] inline void take_jump(const StatementRecord* r, uint32_t token, Token*& tokens) {
    run_state.current_line = r->jump_line;
    run_state.current_tokens = tokens = r->jump_tokens;
    run_state.current_token = token;
    run_state.line_step_counter++;
}

// A NEXT done in place: the frame found and stepped as the quick NEXT
// does it. False, having changed nothing, when the statement is to run.
bool step_in_place(const StatementRecord* next, Token* tokens, Token*& cursor) {
    Token* after;
    ForFrame* f = innermost_frame(tokens + next->token, &after);
    if (!f) return false;
    // Read before the variable's bytes are written, which may alias anything.
    int32_t loop_line = f->loop_line;
    uint32_t body = f->body_token;
    bool beyond;
    if (!step_frame(*f, &beyond)) return false;
    cursor = after;
    if (beyond) {
        truncate_for_stack(for_stack.depth - 1);
    } else if (loop_line == run_state.current_line) {
        run_state.current_token = body;
        run_state.position_changed = true;
    } else {
        set_position(loop_line, body);
    }
    return true;
}

// How a NEXT went in place: it looped back to the body it went to before,
// with a line step that needs only its count; its loop is done; or it is
// to be run the long way, nothing done yet.
enum class InPlace { Looped, Done, Not };

// The innermost frame when it is the one a NEXT record stepped in place
// before, in the same data generation.
[[gnu::always_inline]] inline ForFrame* bound_frame(const StatementRecord* r) {
    ForFrame* f = r->bound;
    if (!f || for_stack.depth != r->bound_depth || f->serial != r->bound_serial ||
        r->bound_generation != data_arena.generation)
        return nullptr;
    return f;
}

// The token after a NEXT record's statement.
Token* after_next(const StatementRecord* r, Token* tokens) {
    Token* next = tokens + r->token + 1;
    return next->kind == TK_IDENT ? next + 1 : next;
}

[[gnu::always_inline]] inline InPlace loop_in_place(StatementRecord*& r, Token*& tokens, Token*& cursor) {
    ForFrame* f = bound_frame(r);
    if (!f) {
        Token* after;
        f = innermost_frame(tokens + r->token, &after);
        if (!f || !r->jump_record || f->loop_line != r->jump_line || r->jump_tokens + f->body_token != r->jump_token)
            return InPlace::Not;
        r->bound = f;
        r->bound_serial = f->serial;
        r->bound_depth = for_stack.depth;
        r->bound_generation = data_arena.generation;
    }
    if (!counted_step()) return InPlace::Not;
    // Read before the variable's bytes are written, which may alias anything.
    uint32_t body = f->body_token;
    bool beyond;
    if (!step_frame(*f, &beyond)) return InPlace::Not;
    // A loop that goes on needs no cursor: the record it goes to runs next.
    if (beyond) {
        cursor = after_next(r, tokens);
        truncate_for_stack(for_stack.depth - 1);
        return InPlace::Done;
    }
    take_jump(r, body, tokens);
    r = r->jump_record;
    return InPlace::Looped;
}

// Whether a loop's body is one assignment with a typed program, straight
// before the NEXT that looped back to it: the two then run in turn without
// the dispatch, as they would with it, while the program runs and the NEXT
// goes in place (the error an assignment may raise belongs to it, so a
// program that gives up has the record run it).
[[gnu::always_inline]] inline bool runs_with_next(const StatementRecord* body, const StatementRecord* next) {
    return body + 1 == next && body->kind == RECORD_COMPILED && body->straight && body->code->typed;
}

// Any other NEXT, as stmt_next does it; the cursor is left after it.
[[gnu::noinline]] void run_next(StatementRecord* r, Token* tokens, Token*& cursor) {
    if (step_in_place(r, tokens, cursor)) return;
    cursor = tokens + r->token;
    r->handler(cursor);
}

// An IF or WHILE whose condition its statement compiled is run by that
// code from now on, as evaluate reads such a condition.
void note_compiled_condition(StatementRecord* record, Token* tokens, uint32_t epoch) {
    if (error_state.error_pending || epoch != record_epoch()) return;
    Token* condition = tokens + record->token + 1;
    const CompiledExpression* code = compiled_expression(condition);
    if (!code) return;
    record->code = code;
    if (record->kind == RECORD_WHILE) {
        const Token* body = condition + code->length;
        while (body->kind == ':') body++;
        record->straight = body == tokens + record[1].token;
        record->kind = RECORD_WHILE_TEST;
        return;
    }
    Token* branch = after_then(condition + code->length);
    record->then_token = static_cast<uint16_t>(branch - tokens);
    record->else_token = static_cast<uint16_t>(first_else(branch) - tokens);
    const StatementRecord* end = record;
    while (end->kind != RECORD_LINE_END) end++;
    record->line_end = static_cast<uint16_t>(end - record);
    record->kind = RECORD_TEST;
}

// How an IF or WHILE by its compiled condition goes on: into the IF's
// branch as records, to the line number at the cursor, to the line's end
// (a false IF with no ELSE), or done.
enum class TestEnd { Branch, Jump, LineEnd, Done };

TestEnd run_test(const StatementRecord* r, Token* tokens, Token*& cursor) {
    Value v;
    run_compiled(r->code, v);
    if (error_state.error_pending) return TestEnd::Done;
    bool condition = v.type == VT_STRING ? condition_holds(v) : number_holds(v);
    if (error_state.error_pending) return TestEnd::Done;
    if (r->kind == RECORD_WHILE_TEST) {
        cursor = tokens + r->token + 1 + r->code->length;
        take_while(condition, r->token, cursor);
        return TestEnd::Done;
    }
    cursor = tokens + (condition ? r->then_token : r->else_token);
    if (!condition) {
        if (cursor->kind == TK_END) return TestEnd::LineEnd;
        cursor++;  // the ELSE
    }
    return cursor->kind == TK_NUMBER ? TestEnd::Jump : TestEnd::Branch;
}

// Whether a record's last jump landed at the start of a line, which a jump
// to a line number may take again with a step that needs only its count.
[[gnu::always_inline]] inline bool lands_at_line_start(const StatementRecord* r) {
    return r->jump_record && r->jump_token == r->jump_tokens && counted_step();
}

// An IF's jump to the line number at the cursor: in place when the last
// one went from that number, else by run_branch, its landing kept for the
// next time (none kept should it fail).
[[gnu::always_inline]] inline StatementRecord* branch_jump_in_place(StatementRecord* r, Token*& tokens,
                                                                  const Token* cursor) {
    if (r->jump_branch != cursor - tokens || !lands_at_line_start(r)) return nullptr;
    take_jump(r, 0, tokens);
    return r->jump_record;
}

[[gnu::noinline]] void branch_jump(StatementRecord* r, Token* tokens, Token*& cursor) {
    r->jump_branch = static_cast<uint16_t>(cursor - tokens);
    r->jump_record = nullptr;
    run_branch(cursor);
}

// A WHILE whose typed condition holds, entered as stmt_while enters it,
// when its body is the next record; false, nothing done, otherwise.
[[gnu::always_inline]] inline bool enter_while_in_place(const StatementRecord* r) {
    if (!r->straight || !r->code->typed || while_stack.depth >= WHILE_DEPTH) return false;
    Value v;
    if (!run_typed(r->code->typed, v)) return false;
    if (!number_holds(v)) return false;
    while_stack.frames[while_stack.depth++] = {run_state.current_line, r->token};
    return true;
}

// Where the records stop at the start of a statement: the token loop goes
// on from there, but inside an IF's branch the branch runs to its end as IF
// runs it, with no event polled.
RecordExit stop_at(Token*& cursor, bool in_branch) {
    if (!in_branch) return RecordExit::AtStatement;
    run_branch(cursor);
    return RecordExit::AfterStatement;
}

// A WEND back to the WHILE it went to before, with a line step that needs
// only its count: the WHILE's record, the loop's frame taken; else null,
// nothing done.
[[gnu::always_inline]] inline StatementRecord* wend_in_place(StatementRecord* r, Token*& tokens) {
    if (while_stack.depth == 0 || !r->jump_record || !counted_step()) return nullptr;
    WhileFrame f = while_stack.frames[while_stack.depth - 1];
    if (f.line != r->jump_line || r->jump_tokens + f.token != r->jump_token) return nullptr;
    while_stack.depth--;
    take_jump(r, f.token, tokens);
    return r->jump_record;
}

// Any other statement, by its handler.
[[gnu::noinline]] void run_general(StatementRecord* r, Token* tokens, Token*& cursor, uint32_t epoch) {
    cursor = tokens + r->token;
    r->handler(cursor);
    if (r->kind == RECORD_ASSIGNMENT) note_compiled(r, tokens, cursor, epoch);
    else if (r->kind == RECORD_IF || r->kind == RECORD_WHILE) note_compiled_condition(r, tokens, epoch);
}

// A GOSUB or GOTO to the line it went to before: for GOSUB the frame
// pushed; the first record there, or null, nothing done.
[[gnu::always_inline]] inline StatementRecord* line_jump_in_place(StatementRecord* r, Token*& tokens) {
    bool gosub = r->kind == RECORD_GOSUB;
    if ((gosub && gosub_stack.depth >= GOSUB_DEPTH) || !lands_at_line_start(r)) return nullptr;
    if (gosub) push_gosub(r->token + 2);
    take_jump(r, 0, tokens);
    return r->jump_record;
}

// A RETURN to a cached line, from a subroutine that no event called: the
// frame taken as stmt_return takes it, and r made the record at the return
// point (kept when it is the one returned to before), or null with the
// cursor there. False, nothing done, for any other RETURN.
[[gnu::always_inline]] inline bool return_in_place(StatementRecord*& r, Token*& tokens, Token*& cursor) {
    int d = gosub_stack.depth - 1;
    if (d < 0 || gosub_stack.timer_frame[d] || !counted_step()) return false;
    GosubFrame f = gosub_stack.frames[d];
    if (f.return_line < 0) return false;
    Token* line = line_tokens(line_index[f.return_line]);
    if (!line) return false;
    gosub_stack.depth = d;
    if (for_stack.depth > gosub_stack.for_base[d]) for_stack.depth = gosub_stack.for_base[d];
    run_state.current_line = f.return_line;
    run_state.current_tokens = tokens = line;
    run_state.current_token = f.return_token;
    run_state.line_step_counter++;
    cursor = line + f.return_token;
    r = record_after_jump(r, cursor);
    return true;
}

struct RunningRecords {
    RunningRecords() { records_running++; }
    ~RunningRecords() { records_running--; }
};

}  // namespace

RecordExit run_records(StatementRecord* r, Token*& cursor) {
    RunningRecords running;
    Token* tokens = run_state.current_tokens;
    uint32_t epoch = record_epoch();
    // Whether the records run the statements of an IF's branch, which
    // belong to the IF: an error there is the IF's, as RESUME sees it.
    bool in_branch = false;
    // The statement a record runs is the one an error belongs to; the
    // steps done in place raise none, and leave it alone.
#define OWN_STATEMENT \
    if (!in_branch) run_state.statement_token = r->token
    for (;;) {
        switch (r->kind) {
        case RECORD_LINE_END:
            in_branch = false;
            if (r->jump_record && r->jump_line == run_state.current_line + 1 && counted_step()) {
                take_jump(r, 0, tokens);
                r = r->jump_record;
                continue;
            }
            cursor = tokens + r->token;
            if (!quick_next_line()) return RecordExit::AtStatement;
            tokens = cursor = run_state.current_tokens;
            r = record_after_jump(r, cursor);
            if (!r) return RecordExit::AtStatement;
            continue;
        case RECORD_COMPILED: {
            OWN_STATEMENT;
            // A typed program that ran has raised nothing and moved nothing.
            Value unused;
            bool clean = r->code->typed && run_typed(r->code->typed, unused);
            if (!clean) {
                run_compiled_general(r->code, unused);
                clean = !error_state.error_pending && !run_state.position_changed && !run_state.run_halted;
            }
            if (clean && r->straight) {
                r++;
                continue;
            }
            cursor = tokens + r->token + r->name_offset + r->code->length;
            break;
        }
        case RECORD_NEXT: {
            StatementRecord* next = r;
            InPlace how = loop_in_place(r, tokens, cursor);
            // A body of one typed assignment goes round with its NEXT here.
            while (how == InPlace::Looped && runs_with_next(r, next)) {
                Value unused;
                if (!run_typed(r->code->typed, unused)) break;
                r = next;
                how = loop_in_place(r, tokens, cursor);
            }
            if (how == InPlace::Looped) {
                in_branch = false;
                continue;
            }
            OWN_STATEMENT;
            if (how == InPlace::Not) run_next(r, tokens, cursor);
            break;
        }
        case RECORD_WHILE_TEST:
            if (enter_while_in_place(r)) {
                r++;
                continue;
            }
            [[fallthrough]];
        case RECORD_TEST: {
            OWN_STATEMENT;
            TestEnd end = run_test(r, tokens, cursor);
            if (end == TestEnd::LineEnd) {
                // What the statement's end would find: the line end's record.
                if (armed_event_mask || epoch != record_epoch()) return stop_at(cursor, in_branch);
                r += r->line_end;
                continue;
            }
            if (end == TestEnd::Branch) {
                in_branch = true;
                // The THEN branch's first record is the next one, which the
                // statement's end would find, with nothing else to do there.
                if (r[1].token == static_cast<uint32_t>(cursor - tokens) && !run_state.position_changed &&
                    !run_state.run_halted && !armed_event_mask && epoch == record_epoch()) {
                    r++;
                    continue;
                }
            }
            if (end != TestEnd::Jump) break;
            if (StatementRecord* to = branch_jump_in_place(r, tokens, cursor)) {
                r = to;
                in_branch = false;
                continue;
            }
            branch_jump(r, tokens, cursor);
            break;
        }
        case RECORD_GOSUB:
        case RECORD_GOTO:
        case RECORD_WEND:
            if (StatementRecord* to = r->kind == RECORD_WEND ? wend_in_place(r, tokens) : line_jump_in_place(r, tokens)) {
                r = to;
                in_branch = false;
                continue;
            }
            OWN_STATEMENT;
            run_general(r, tokens, cursor, epoch);
            break;
        case RECORD_RETURN:
            if (return_in_place(r, tokens, cursor)) {
                if (!r) return RecordExit::AtStatement;
                in_branch = false;
                continue;
            }
            OWN_STATEMENT;
            run_general(r, tokens, cursor, epoch);
            break;
        case RECORD_GENERAL:
        case RECORD_ASSIGNMENT:
        case RECORD_IF:
        case RECORD_WHILE:
            OWN_STATEMENT;
            run_general(r, tokens, cursor, epoch);
            break;
        default:
            // Every kind is a case above: a record's kind comes from
            // RECORD_KINDS, and host memory is out of a program's reach.
            __builtin_unreachable();
        }
        if (error_state.error_pending || run_state.run_halted) return RecordExit::AfterStatement;
        if (!run_state.position_changed) {
            if (cursor->kind == ':') cursor++;
            if (armed_event_mask || epoch != record_epoch()) return stop_at(cursor, in_branch);
            while (cursor->kind == ':') cursor++;
            StatementRecord* next = record_at(r + 1, token_index(cursor));
            if (!next) return stop_at(cursor, in_branch);
            r = next;
            continue;
        }
        // The jump followed as the token loop follows it.
        in_branch = false;
        if (!quick_line_step()) return RecordExit::AfterStatement;
        tokens = run_state.current_tokens;
        cursor = tokens + run_state.current_token;
        if (armed_event_mask || epoch != record_epoch()) return RecordExit::AtStatement;
        r = record_after_jump(r, cursor);
        if (!r) return RecordExit::AtStatement;
    }
}

#undef OWN_STATEMENT
