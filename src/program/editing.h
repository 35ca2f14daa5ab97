// The commands that look at and change the stored program as a whole.
// LIST, RENUM and FIND exist only as the first word of a typed line; EDIT
// and DELETE are statements that refuse to run inside a running program.
#pragma once
#include <cstdint>
#include "program/token.h"

void command_list(Token*& cursor);    // LIST [range | ERL] [NOWAIT]
void stmt_edit(Token*& cursor);       // EDIT line | EDIT ERL
void stmt_delete(Token*& cursor);     // DELETE range
void command_renum(Token*& cursor);   // RENUM [new] [, [old] [, increment]]
void command_find(Token*& cursor);    // FIND string [, range]

// A stored line in the listing format: its number, a space, its text and a
// line end unless the text has just wrapped to the area's left edge.
void list_program_line(uint32_t index);
