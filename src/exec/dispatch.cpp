// Statement dispatch: the first token of a statement picks its handler
// through the keyword table; identifiers are assignments.
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "exec/statements.h"
#include "program/keywords.h"

void stmt_timer(Token*& cursor);

void dispatch_statement(Token*& cursor) {
    uint8_t kind = cursor->kind;
    if (kind == TK_END || kind == ':') return;
    if (kind == TK_IDENT) {
        // TIMER(n) ON/OFF/STOP is the one statement that begins with a name
        // and '('; the cheap tests first, since every assignment passes here.
        if (cursor[1].kind == '(' && cursor->name[0] == 'T' && is_ident(cursor, "TIMER")) stmt_timer(cursor);
        else stmt_let(cursor);
        return;
    }
    const Keyword* k = keyword_by_code(kind);
    if (k && k->handler) k->handler(cursor);
    else raise_error("Syntax Error");
}
