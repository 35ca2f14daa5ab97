// Lines stored into an empty program as one batch. Each line is checked
// when it is added exactly as store_line would check it at that moment
// (same errors, same order, a later line of the same number replacing an
// earlier one, an empty text deleting it), and the lines are stored
// together in line-number order when the batch ends. A file whose lines
// come in any order then costs one sort, not a move of the text per line.
#pragma once
#include <cstdint>

// Starts a batch; the program store must be empty.
void begin_line_batch();
// False after raising the error store_line would have raised; the lines
// added before stay in the batch.
bool add_to_line_batch(uint32_t number, const char* text, uint32_t length);
// Stores the lines that remain and forgets the batch.
void end_line_batch();
