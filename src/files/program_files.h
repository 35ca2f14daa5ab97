// Program files: plain text, one numbered line per text line.
#pragma once
#include "program/token.h"

void stmt_load(Token*& cursor);
void stmt_save(Token*& cursor);
void stmt_merge(Token*& cursor);
// Reads a program file into the store; clears the program first unless
// merging. False when it could not be opened or a line failed.
bool load_program_file(const char* name, bool merge);
