// Program files: plain text, one numbered line per text line.
#pragma once
#include "platform/files.h"
#include "program/token.h"

void stmt_load(Token*& cursor);
void stmt_save(Token*& cursor);
void stmt_merge(Token*& cursor);

// Opens a program file for reading: only a regular file is a program
// ("File not found", or "Bad file mode" for a folder, a device or a pipe).
bool open_program_file(const char* name, FileHandle* handle);
// Opens a program file as LOAD names it, with its default extension; name
// has room for NAME_LIMIT + 5 bytes and is left as the name opened.
bool open_load_file(char* name, FileHandle* handle);
// The message of a failed open; true when the file was opened.
bool report_program_open(OpenResult result);
// Stores the lines of an open program file; false after an error (the
// lines before it stay).
bool read_program_lines(FileHandle handle);
// Whether the file's first line that is not blank begins with a line
// number (a file with no such line counts as a program); else "Direct
// statement in file". The file is read from the start again afterwards.
bool file_holds_program(FileHandle handle);
// After a failure that replaced the running program: the line that ran the
// statement is gone or moved, so the error is reported without a line
// number rather than with the number of whatever line is there now.
void leave_replaced_program();
// Reads a program file into the store; clears the program first unless
// merging. False when it could not be opened or a line failed.
bool load_program_file(const char* name, bool merge);
