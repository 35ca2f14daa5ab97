// Runs statement records. After each statement it does what the token loop
// does there, in the same order: an error or a halt goes back to the loop;
// a jump is followed with the loop's line step; otherwise one ':' is
// passed, and with no event armed the empty statements after it too, and
// the record at the cursor runs next. Wherever the loop would do more (an
// armed event, the line-start checks, the break poll, a cursor with no
// record), the run goes back to it at the point reached.
#include "exec/error_state.h"
#include "exec/line_steps.h"
#include "exec/loop_step.h"
#include "exec/statement_records.h"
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
    record->assignment = assignment;
    record->kind = RECORD_COMPILED;
}

// The record at the cursor after a jump from record; kept in it, since a
// jump mostly lands where it landed before. The empty statements at the
// cursor are passed.
StatementRecord* record_after_jump(StatementRecord* from, Token*& cursor) {
    if (from->jump_token == cursor && from->jump_record) {
        cursor = from->jump_record->token + run_state.current_tokens;
        return from->jump_record;
    }
    from->jump_token = cursor;
    while (cursor->kind == ':') cursor++;
    from->jump_record = statement_record(cursor);
    return from->jump_record;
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

// Runs one record; the cursor is left after its statement.
inline void run_record(StatementRecord* r, Token* tokens, Token*& cursor, uint32_t epoch) {
    run_state.statement_token = r->token;
    switch (r->kind) {
    case RECORD_COMPILED: {
        Value unused;
        run_compiled(r->assignment, unused);
        cursor = tokens + r->token + r->name_offset + r->assignment->length;
        return;
    }
    case RECORD_NEXT:
        if (step_in_place(r, tokens, cursor)) return;
        cursor = tokens + r->token;
        r->handler(cursor);
        return;
    default:  // RECORD_GENERAL, RECORD_ASSIGNMENT
        cursor = tokens + r->token;
        r->handler(cursor);
        if (r->kind == RECORD_ASSIGNMENT) note_compiled(r, tokens, cursor, epoch);
        return;
    }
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
    for (;;) {
        if (r->kind == RECORD_LINE_END) {
            cursor = tokens + r->token;
            if (!quick_next_line()) return RecordExit::AtStatement;
            tokens = cursor = run_state.current_tokens;
        } else {
            run_record(r, tokens, cursor, epoch);
            if (error_state.error_pending || run_state.run_halted) return RecordExit::AfterStatement;
            if (!run_state.position_changed) {
                if (cursor->kind == ':') cursor++;
                if (armed_event_mask || epoch != record_epoch()) return RecordExit::AtStatement;
                while (cursor->kind == ':') cursor++;
                r = record_at(r + 1, token_index(cursor));
                if (!r) return RecordExit::AtStatement;
                continue;
            }
            // The jump followed as the token loop follows it.
            if (!quick_line_step()) return RecordExit::AfterStatement;
            tokens = run_state.current_tokens;
            cursor = tokens + run_state.current_token;
            if (armed_event_mask || epoch != record_epoch()) return RecordExit::AtStatement;
        }
        r = record_after_jump(r, cursor);
        if (!r) return RecordExit::AtStatement;
    }
}
