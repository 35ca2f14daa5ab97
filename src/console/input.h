// The INPUT family: INPUT and LINE INPUT from the keyboard or a file
// channel, and the keyboard side of INPUT$.
#pragma once
#include "eval/value.h"
#include "program/token.h"

// INPUT [prompt; | prompt,] var [, var ...]
void stmt_input(Token*& cursor);
// LINE INPUT [prompt[;]] var$; the LINE keyword otherwise is graphics.
void stmt_line(Token*& cursor);
// INPUT$(count [, [#]n]); the cursor stands on '('.
void function_input_string(Token*& cursor, Value& out);

// The file forms (input_file.cpp); the cursor stands on '#'.
void input_from_channel(Token*& cursor);
void line_input_from_channel(Token*& cursor);
struct FileChannel;
// The next item of a channel (at most 255 bytes and a NUL); false at the end.
bool read_input_item(FileChannel* c, char* item, bool numeric);
void skip_item_separator(FileChannel* c);
