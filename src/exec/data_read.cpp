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
#include "program/program_store.h"

namespace {

constexpr uint32_t ITEM_BUFFER = 256;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_alphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// From line index `from` on, the first DATA line becomes the data line.
bool find_data_line(uint32_t from) {
    for (uint32_t i = from; i < program_store.line_count; i++) {
        uint32_t offset = data_offset_of(line_index[i].record->text);
        if (offset) {
            data_pointer = {static_cast<int32_t>(i), offset};
            return true;
        }
    }
    return false;
}

// Copies text[*at ...] up to (not including) a stop character or the end.
uint32_t cut(const ProgramLine* line, uint32_t* at, char stop, char* buffer, uint32_t size) {
    uint32_t n = 0;
    while (*at < line->length && line->text[*at] != stop) {
        if (n < size - 1) buffer[n++] = line->text[*at];
        (*at)++;
    }
    return n;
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
    for (;;) {
        if (static_cast<uint32_t>(data_pointer.line) >= program_store.line_count) return false;
        const ProgramLine* line = line_index[data_pointer.line].record;
        uint32_t at = data_pointer.offset < line->length ? data_pointer.offset : line->length;
        while (at < line->length && is_blank(line->text[at])) at++;
        if (at < line->length) {
            uint32_t n;
            if (line->text[at] == '"') {
                at++;
                n = cut(line, &at, '"', buffer, size);
                if (at < line->length) at++;  // the closing quote
                while (at < line->length && is_blank(line->text[at])) at++;
            } else {
                n = cut(line, &at, ',', buffer, size);
                while (n > 0 && is_blank(buffer[n - 1])) n--;
            }
            if (at < line->length && line->text[at] == ',') at++;
            data_pointer.offset = at;
            buffer[n] = 0;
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
