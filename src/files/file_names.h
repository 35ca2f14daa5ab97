// File and folder names taken from string arguments, and the end of the
// statements that take them.
#pragma once
#include <cstddef>

#include "eval/value.h"
#include "program/token.h"

// Longest names the statements keep: most file statements, the folder
// statements and NAME, and the FILES pattern.
constexpr size_t NAME_LIMIT = 127;
constexpr size_t PATH_LIMIT = 511;
constexpr size_t PATTERN_LIMIT = 255;

// The first limit bytes of a STRING value as a NUL-terminated name; name
// holds limit + 1 bytes. A NUL among them is "Bad file name": the system
// would take the name as ending there and act on another file.
bool copy_name(const Value& v, char* name, size_t limit);
// A string expression as a name; "Type mismatch" for anything else.
bool name_argument(Token*& cursor, char* name, size_t limit);
// "Syntax Error" unless the statement ends at the cursor. Statements that
// change files or memory check this before they act, so one reported as
// faulty has changed nothing.
bool statement_ends_here(const Token* cursor);
// Appends a four-character extension (".bas", ".exe") when no "." follows
// the last "/", "\\" or ":"; "Bad file name" when the result would reach
// 128 characters. name has room for NAME_LIMIT + 5 bytes.
bool add_default_extension(char* name, const char* extension);
