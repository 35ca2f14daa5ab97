// Statement dispatch: the first token of a statement picks its handler
// through a table indexed by token kind, which is filled from the keyword
// table once. A statement that begins with an identifier is an assignment,
// but for TIMER(n) ON, OFF and STOP.
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/run_state.h"
#include "exec/statements.h"

StatementHandler statement_handlers[256];

namespace {

bool handlers_ready = false;

// The end token or ':': an empty statement does nothing.
void stmt_empty(Token*&) {}

void stmt_not_a_statement(Token*&) { raise_error("Syntax Error"); }

void stmt_assignment_or_timer(Token*& cursor) {
    // TIMER(n) ON/OFF/STOP is the one statement that begins with a name
    // and '('; the cheap tests first, since every assignment passes here.
    if (cursor[1].kind == '(' && cursor->name[0] == 'T' && is_ident(cursor, "TIMER")) stmt_timer(cursor);
    else stmt_let(cursor);
}

}  // namespace

void prepare_dispatch() {
    if (handlers_ready) return;
    for (StatementHandler& h : statement_handlers) h = stmt_not_a_statement;
    for (int i = 0; i < keyword_count; i++)
        if (keyword_table[i].handler) statement_handlers[keyword_table[i].code] = keyword_table[i].handler;
    statement_handlers[TK_END] = stmt_empty;
    statement_handlers[static_cast<uint8_t>(':')] = stmt_empty;
    statement_handlers[TK_IDENT] = stmt_assignment_or_timer;
    handlers_ready = true;
}
