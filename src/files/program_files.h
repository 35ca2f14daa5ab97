// Program files: plain text, one numbered line per text line.
#pragma once
#include "program/token.h"

constexpr unsigned NAME_LIMIT = 127;

// The file name argument: a STRING, cut to NAME_LIMIT bytes and
// NUL-terminated into name (NAME_LIMIT + 1 bytes at least).
bool name_argument(Token*& cursor, char* name);
// Appends a four-character extension (".bas", ".exe") when no "." follows
// the last "/", "\" or ":"; "Bad file name" when the result would reach
// 128 characters. name has room for NAME_LIMIT + 5 bytes.
bool add_default_extension(char* name, const char* extension);

void stmt_load(Token*& cursor);
void stmt_save(Token*& cursor);
void stmt_merge(Token*& cursor);
// Reads a program file into the store; clears the program first unless
// merging. False when it could not be opened or a line failed.
bool load_program_file(const char* name, bool merge);
