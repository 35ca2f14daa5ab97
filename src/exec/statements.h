// Statement handlers reached through the keyword list. Each receives the
// cursor on its keyword, advances it past what it consumed and leaves it on
// the end of the statement (or sets position_changed).
#pragma once
#include "program/token.h"

// Control flow.
// Moves the cursor past the closer (NEXT, WEND) that matches an opener
// (FOR, WHILE) already passed, making each line it crosses current; false
// at the program's end or on an error.
bool skip_to_matching(Token*& cursor, uint8_t opener, uint8_t closer);
void stmt_end(Token*& cursor);
void stmt_for(Token*& cursor);
void stmt_next(Token*& cursor);
void stmt_data(Token*& cursor);
void stmt_goto(Token*& cursor);
void stmt_if(Token*& cursor);
// The rest of IF once its condition is known: the THEN branch at cursor
// (just after THEN or GOTO), or the ELSE one at otherwise.
void take_if_branch(bool condition, Token*& cursor, Token* otherwise);
// The statements of an IF branch from cursor, as IF runs them: a line
// number is a jump.
void run_branch(Token*& cursor);
// The token after an IF's THEN or GOTO, when cursor is on one.
Token* after_then(Token* cursor);
// The first ELSE of the line from cursor on, whatever IF it belongs to, or
// the line's end: where a false condition goes on.
Token* first_else(Token* cursor);
// The rest of WHILE once its condition is known, the cursor after it: the
// loop entered, or its body skipped. keyword: the WHILE's token index.
void take_while(bool condition, uint32_t keyword, Token*& cursor);
// A GOSUB's frame, to come back to return_token on the current line; false
// after "Out of memory".
bool push_gosub(uint32_t return_token);
void stmt_else(Token*& cursor);
void stmt_gosub(Token*& cursor);
void stmt_return(Token*& cursor);
void stmt_stop(Token*& cursor);
void stmt_randomize(Token*& cursor);
void stmt_while(Token*& cursor);
void stmt_wend(Token*& cursor);
void stmt_on(Token*& cursor);
void stmt_option(Token*& cursor);
void stmt_rem(Token*& cursor);
void stmt_new(Token*& cursor);
void stmt_clear(Token*& cursor);
void stmt_cont(Token*& cursor);

// The machine statements of classic listings (machine_statements.cpp).
void stmt_system(Token*& cursor);
void stmt_sleep(Token*& cursor);
void stmt_out(Token*& cursor);
void stmt_wait(Token*& cursor);
void stmt_environ(Token*& cursor);

// Variables and arrays.
void stmt_let(Token*& cursor);
void stmt_dim(Token*& cursor);
void stmt_erase(Token*& cursor);
void stmt_swap(Token*& cursor);
void stmt_deftype(Token*& cursor);
