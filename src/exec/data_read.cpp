// DATA items are read from the stored program text, not from tokens: the
// DATA pointer (a line index and an offset) walks the texts of the lines
// that begin with DATA. The pointer is reset whenever the program changes,
// and offsets are clamped to the line, so it never reads outside a line.
#include "exec/data_read.h"

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/dialect.h"
#include "program/program_store.h"

namespace {

constexpr uint32_t ITEM_BUFFER = 256;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_alphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The classic dialect's DATA statements stand anywhere in a line, each
// ending at a ':': the offset of the items of the first one at or after
// `from`, or 0. A remark ends the search.
uint32_t classic_data_offset(const char* text, uint32_t from) {
    bool quoted = false, statement_start = from == 0;
    for (uint32_t at = from; text[at]; at++) {
        char c = text[at];
        if (quoted) { quoted = c != '"'; continue; }
        if (c == '"') { quoted = true; statement_start = false; continue; }
        if (c == ':') { statement_start = true; continue; }
        if (c == '\'') return 0;
        if (is_blank(c) || !statement_start) continue;
        statement_start = false;
        const char* p = text + at;
        if ((p[0] & ~0x20) == 'R' && (p[1] & ~0x20) == 'E' && (p[2] & ~0x20) == 'M') return 0;
        if ((p[0] & ~0x20) == 'D' && (p[1] & ~0x20) == 'A' && (p[2] & ~0x20) == 'T' && (p[3] & ~0x20) == 'A' &&
            !is_letter(p[4]))
            return at + 4;
    }
    return 0;
}

// The items of the first DATA statement of a line at or after `from`.
uint32_t data_offset_in(const char* text, uint32_t from) {
    if (classic_mode) return classic_data_offset(text, from);
    return from == 0 ? data_offset_of(text) : 0;
}

// From line index `from` on, the first DATA line becomes the data line.
bool find_data_line(uint32_t from) {
    for (uint32_t i = from; i < program_store.line_count; i++) {
        uint32_t offset = data_offset_in(line_index[i].record->text, 0);
        if (offset) {
            data_pointer = {static_cast<int32_t>(i), offset};
            return true;
        }
    }
    return false;
}

// Copies text[*at ...] up to (not including) a stop character or the end.
uint32_t cut(const ProgramLine* line, uint32_t* at, char stop, char* buffer, uint32_t size, char other_stop = 0) {
    uint32_t n = 0;
    while (*at < line->length && line->text[*at] != stop && (!other_stop || line->text[*at] != other_stop)) {
        if (n < size - 1) buffer[n++] = line->text[*at];
        (*at)++;
    }
    return n;
}

// The item at *at, a blank-free start: a quoted one up to its closing
// quote and the blanks after it, any other up to a ',' (or other_stop) with
// its trailing blanks dropped; then the ',' after it is taken.
void read_item(const ProgramLine* line, uint32_t* at, char other_stop, char* buffer, uint32_t size) {
    uint32_t n;
    if (line->text[*at] == '"') {
        (*at)++;
        n = cut(line, at, '"', buffer, size);
        if (*at < line->length) (*at)++;  // the closing quote
        while (*at < line->length && is_blank(line->text[*at])) (*at)++;
    } else {
        n = cut(line, at, ',', buffer, size, other_stop);
        while (n > 0 && is_blank(buffer[n - 1])) n--;
    }
    if (*at < line->length && line->text[*at] == ',') (*at)++;
    buffer[n] = 0;
}

// A pointer past the last DATA statement of its line.
constexpr uint32_t LINE_DATA_DONE = UINT32_MAX;

// The classic dialect's next item: items end at ',' or ':', a comma is
// always followed by an item (empty before the end of the statement), and
// a ':' sends the pointer on to the next DATA statement.
bool next_classic_item(char* buffer, uint32_t size) {
    for (;;) {
        if (static_cast<uint32_t>(data_pointer.line) >= program_store.line_count) return false;
        const ProgramLine* line = line_index[data_pointer.line].record;
        if (data_pointer.offset == LINE_DATA_DONE) {
            if (!find_data_line(static_cast<uint32_t>(data_pointer.line) + 1)) return false;
            continue;
        }
        uint32_t at = data_pointer.offset < line->length ? data_pointer.offset : line->length;
        bool after_comma = at > 0 && line->text[at - 1] == ',';
        while (at < line->length && is_blank(line->text[at])) at++;
        bool ended = at == line->length || line->text[at] == ':';
        if (ended && after_comma) {
            // The empty item after a final comma; the pointer moves on to
            // the line's next DATA statement.
            uint32_t next = data_offset_in(line->text, at);
            data_pointer.offset = next ? next : LINE_DATA_DONE;
            buffer[0] = 0;
            return true;
        }
        if (!ended) {
            read_item(line, &at, ':', buffer, size);
            data_pointer.offset = at;
            return true;
        }
        uint32_t next = data_offset_in(line->text, at);
        if (next) {
            data_pointer.offset = next;
            continue;
        }
        if (!find_data_line(static_cast<uint32_t>(data_pointer.line) + 1)) return false;
    }
}

}  // namespace

uint32_t data_offset_of(const char* text) {
    const char* p = text;
    while (is_blank(*p)) p++;
    const char* word = "DATA";
    for (int i = 0; i < 4; i++)
        if ((p[i] & ~0x20) != word[i]) return 0;
    if (is_alphanumeric(p[4])) return 0;
    p += 4;
    if (*p == ' ') p++;
    return static_cast<uint32_t>(p - text);
}

bool next_data_item(char* buffer, uint32_t size) {
    if (data_pointer.line < 0 && !find_data_line(0)) return false;
    if (classic_mode) return next_classic_item(buffer, size);
    for (;;) {
        if (static_cast<uint32_t>(data_pointer.line) >= program_store.line_count) return false;
        const ProgramLine* line = line_index[data_pointer.line].record;
        uint32_t at = data_pointer.offset < line->length ? data_pointer.offset : line->length;
        while (at < line->length && is_blank(line->text[at])) at++;
        if (at < line->length) {
            read_item(line, &at, 0, buffer, size);
            data_pointer.offset = at;
            return true;
        }
        data_pointer.offset = at;
        if (!find_data_line(static_cast<uint32_t>(data_pointer.line) + 1)) return false;
    }
}

void stmt_read(Token*& cursor) {
    char item[ITEM_BUFFER];
    do {
        cursor++;
        int type;
        void* slot = resolve_variable(cursor, &type);
        if (error_state.error_pending) return;
        if (!next_data_item(item, sizeof item)) { raise_error("Out of DATA"); return; }
        if (!store_text(slot, type, item) && !error_state.error_pending) raise_error("Type mismatch");
        if (error_state.error_pending) return;
    } while (cursor->kind == ',');
}

void stmt_restore(Token*& cursor) {
    cursor++;
    if (is_statement_end(cursor)) {
        reset_data_pointer();
        return;
    }
    int64_t number = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (number > static_cast<int64_t>(LAST_LINE_NUMBER)) { raise_error("Illegal function call"); return; }
    uint32_t index = 0;
    if (number > 0) find_line(static_cast<uint32_t>(number), &index);
    if (!find_data_line(index)) data_pointer = {static_cast<int32_t>(program_store.line_count), 0};
}
