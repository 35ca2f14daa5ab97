// FIND: lists the lines whose text contains a string, letters compared
// without regard to case.
#include "console/console.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "program/editing.h"
#include "program/line_range.h"
#include "program/program_store.h"

namespace {

// Reads a pattern and an optional range, then tests the lines in that range and prints the matches
// through list_program_line. command_find finishes all its checks before the first line is
// printed, so an error there leaves no partial list. contains works with explicit lengths and
// passes both sides through fold, which changes only a to z.
char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// An empty pattern matches at i = 0, so it lists every line in the range. With "PRINT" and "int",
// i may run from 0 to 2 and the match comes at 2.
bool contains(const char* text, uint32_t length, const char* pattern, uint32_t pattern_length) {
    if (pattern_length > length) return false;
    for (uint32_t i = 0; i + pattern_length <= length; i++) {
        uint32_t j = 0;
        while (j < pattern_length && fold(text[i + j]) == fold(pattern[j])) j++;
        if (j == pattern_length) return true;
    }
    return false;
}

// ", range" after the string; false when an error was raised.
bool read_find_range(Token*& cursor, LineRange* range) {
    if (cursor->kind != ',') return true;
    cursor++;
    if (cursor->kind == '-') return read_range_to_number(cursor, range, "Line number too large");
    if (cursor->kind != TK_NUMBER) { raise_error("Expected line range"); return false; }
    return read_range_from_number(cursor, range, "Line number too large");
}

}  // namespace

void command_find(Token*& cursor) {
    cursor++;
    Value pattern;
    evaluate(cursor, pattern, 1);
    if (error_state.error_pending) return;
    if (pattern.type != VT_STRING) { raise_error("Type mismatch"); return; }
    // Stands as it is when no range follows. For -m only high is overwritten, so low must already
    // be 0.
    LineRange range = {0, UINT32_MAX};
    if (!read_find_range(cursor, &range)) return;
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    if (range.high < range.low) { raise_error("Illegal function call"); return; }
    uint32_t first, end;
    bool found = false;
    range_indexes(range, &first, &end);
    for (uint32_t i = first; i < end; i++) {
        const ProgramLine* line = line_index[i].record;
        if (!contains(line->text, line->length, pattern.text, pattern.length)) continue;
        list_program_line(i);
        found = true;
    }
    if (!found) {
        console_put_string("(not found)");
        console_put_char(13);
    }
}
