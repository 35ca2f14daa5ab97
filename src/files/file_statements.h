// Statements and functions of the file channels, program chaining and the
// file system, reached through the keyword and function tables.
#pragma once
#include "eval/value.h"
#include "program/token.h"

// Channels (open_close.cpp, fields.cpp, channel_functions.cpp).
void stmt_open(Token*& cursor);
void stmt_close(Token*& cursor);
void stmt_field(Token*& cursor);
void stmt_lset(Token*& cursor);
void stmt_rset(Token*& cursor);
void function_eof(Token*& cursor, Value& out);
void function_loc(Token*& cursor, Value& out);
void function_lof(Token*& cursor, Value& out);
// INPUT$ from a channel: count bytes; the cursor stands after the [#]n.
void channel_input_string(Token*& cursor, int64_t count, Value& out);

// The classic dialect's RUN [line | "file"[,R]] and LOAD "file",R
// (run_statement.cpp); in this dialect RUN is only a typed command.
void stmt_run(Token*& cursor);
void load_and_run_keeping_files(const char* name);

// CHAIN and COMMON (chain.cpp).
void stmt_chain(Token*& cursor);
void stmt_common(Token*& cursor);

// Classic device statements (devices.cpp, printer.cpp).
void stmt_reset(Token*& cursor);
void stmt_ioctl(Token*& cursor);
void stmt_llist(Token*& cursor);
void function_ioctl(Token*& cursor, Value& out);

// The file system (file_system.cpp, files_listing.cpp, memory_image.cpp).
void stmt_kill(Token*& cursor);
void stmt_name(Token*& cursor);
void stmt_chdir(Token*& cursor);
void stmt_mkdir(Token*& cursor);
void stmt_rmdir(Token*& cursor);
void stmt_files(Token*& cursor);
void stmt_bsave(Token*& cursor);
void stmt_bload(Token*& cursor);
