// Statement dispatch: the first token of a statement picks its handler
// through a table indexed by token kind, which is filled from the keyword
// list once. A statement that begins with an identifier is an assignment,
// but for TIMER(n) ON, OFF and STOP. This is the one place that takes the
// list's handler column, and so the one that sees every statement header.
#include "console/console_statements.h"
#include "console/input.h"
#include "console/print.h"
#include "eval/user_functions.h"
#include "exec/data_read.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "exec/listings.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "explorer/explorer.h"
#include "files/file_statements.h"
#include "files/packed_program.h"
#include "files/program_files.h"
#include "graphics/graphics_statements.h"
#include "program/editing.h"
#include "sound/sound_statements.h"

StatementHandler statement_handlers[256];

namespace {

bool handlers_ready = false;

struct KeywordHandler {
    uint8_t code;
    StatementHandler handler;  // nullptr: "Syntax Error"
};
const KeywordHandler keyword_handlers[] = {
#define KEYWORD(text, name, code, handler, category, place, help) {code, handler},
#include "program/keyword_list.h"
#undef KEYWORD
};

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
    for (const KeywordHandler& k : keyword_handlers)
        if (k.handler) statement_handlers[k.code] = k.handler;
    statement_handlers[TK_END] = stmt_empty;
    statement_handlers[static_cast<uint8_t>(':')] = stmt_empty;
    statement_handlers[TK_IDENT] = stmt_assignment_or_timer;
    handlers_ready = true;
}
