// Reading line ranges and finding the lines they cover.
#include "program/line_range.h"

#include "exec/error_state.h"
#include "program/program_store.h"
#include "program/tokenizer.h"

// Turns number literals into an inclusive LineRange and then into a half-open pair of line_index
// positions. The readers move the cursor past what they accept and raise errors themselves, so a
// caller just returns on false.
bool range_bound(const Token* t, const char* too_large, uint32_t* out) {
    int64_t n = token_integer(t);
    if (n < 0 || n > static_cast<int64_t>(LAST_LINE_NUMBER)) {
        raise_error(too_large);
        return false;
    }
    *out = static_cast<uint32_t>(n);
    return true;
}

bool read_range_from_number(Token*& cursor, LineRange* range, const char* too_large) {
    if (!range_bound(cursor, too_large, &range->low)) return false;
    cursor++;
    range->high = range->low;
    if (cursor->kind != '-') return true;
    cursor++;
    range->high = UINT32_MAX;  // open end: past every line number
    if (cursor->kind != TK_NUMBER) return true;
    if (!range_bound(cursor, too_large, &range->high)) return false;
    cursor++;
    return true;
}

void range_indexes(const LineRange& range, uint32_t* first, uint32_t* end) {
    find_line(range.low, first);
    uint32_t last;
    *end = find_line(range.high, &last) ? last + 1 : last;
    // A reversed range such as 30-10 becomes empty here.
    if (*end < *first) *end = *first;
}

bool read_range_to_number(Token*& cursor, LineRange* range, const char* too_large) {
    cursor++;
    if (cursor->kind != TK_NUMBER) { raise_error("Expected line number"); return false; }
    if (!range_bound(cursor, too_large, &range->high)) return false;
    cursor++;
    return true;
}
