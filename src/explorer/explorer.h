// The language's way into the machine: the PEEK family, VARPTR, CORVALEADR,
// the POKE statements and CORVALE.
#pragma once
#include "eval/value.h"
#include "program/token.h"

// Functions: the cursor stands on '('.
void function_peek(Token*& cursor, Value& out);
void function_peek16(Token*& cursor, Value& out);
void function_peek32(Token*& cursor, Value& out);
void function_peek64(Token*& cursor, Value& out);
void function_varptr(Token*& cursor, Value& out);
void function_corvaleadr(Token*& cursor, Value& out);
// VARPTR$(name): the variable's type byte and the address of its value,
// 8 bytes little-endian; PLAY reads it back to find the variable.
void function_varptr_string(Token*& cursor, Value& out);
constexpr uint32_t VARPTR_STRING_LENGTH = 9;
// The value of the variable a VARPTR$ string names; false when its bytes
// name no variable's value (only real variables are ever read).
bool variable_at_varptr_string(const char* bytes, Value* out);

// Statements: the cursor stands on the keyword.
void stmt_poke(Token*& cursor);
void stmt_poke16(Token*& cursor);
void stmt_poke32(Token*& cursor);
void stmt_poke64(Token*& cursor);
void stmt_corvale(Token*& cursor);  // CORVALE [LANDMARKS | MEMMAP | MAP | INFO]
