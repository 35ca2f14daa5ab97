#pragma once
#include "program/token.h"

void stmt_get_record(Token*& cursor);
void stmt_put_record(Token*& cursor);
