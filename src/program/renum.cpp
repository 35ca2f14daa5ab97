// RENUM: new line numbers, and every reference to a line rewritten in the
// text. The rewritten program is built in the data arena's free space
// (new numbers, then text offsets, then the texts) and stored only when
// all of it fits, so a failure leaves the program as it was.
#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "program/editing.h"
#include "program/program_store.h"

namespace {

struct Scratch {
    uint32_t* numbers;  // new number of each line
    uint64_t* offsets;  // each rewritten text, from texts
    char* texts;
    char* out;          // next byte to write
    char* limit;        // free_top
    bool full;
};
Scratch scratch;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

void put(char c) {
    if (scratch.out < scratch.limit) *scratch.out++ = c;
    else scratch.full = true;
}

void copy(const char* from, const char* to) {
    while (from < to) put(*from++);
}

const char* copy_blanks(const char* p) {
    while (is_blank(*p)) put(*p++);
    return p;
}

void put_decimal(uint32_t n) {
    char digits[12];
    integer_text(n, digits);
    for (const char* d = digits; *d; d++) put(*d);
}

// The digits at p: the new number of the line they name, or the digits
// unchanged and a warning when no such line exists.
const char* renumber_digits(const char* p, uint32_t line_number) {
    const char* start = p;
    uint64_t value = 0;
    bool huge = false;
    for (; is_digit(*p); p++) {
        if (value > (UINT64_MAX - 9) / 10) huge = true;
        else value = value * 10 + static_cast<uint64_t>(*p - '0');
    }
    uint32_t index;
    if (!huge && value <= LAST_LINE_NUMBER && find_line(static_cast<uint32_t>(value), &index)) {
        put_decimal(scratch.numbers[index]);
        return p;
    }
    console_put_string("Undefined line ");
    for (const char* d = start; d < p; d++) console_put_char(static_cast<uint8_t>(*d));
    console_put_string(" in ");
    print_line_number(line_number);
    console_put_char(13);
    copy(start, p);
    return p;
}

enum class Word { Other, Rem, Goto, Gosub, Then, Else, Restore, Resume, Erl };

Word classify(const char* w, size_t n) {
    static const struct { const char* text; Word word; } words[] = {
        {"REM", Word::Rem}, {"GOTO", Word::Goto}, {"GOSUB", Word::Gosub},
        {"THEN", Word::Then}, {"ELSE", Word::Else}, {"RESTORE", Word::Restore},
        {"RESUME", Word::Resume}, {"ERL", Word::Erl},
    };
    for (const auto& k : words) {
        if (std::strlen(k.text) != n) continue;
        size_t i = 0;
        while (i < n && (w[i] & ~0x20) == k.text[i]) i++;
        if (i == n) return k.word;
    }
    return Word::Other;
}

// After GOTO and GOSUB: a number, then more after commas (ON ... lists).
const char* after_jump(const char* p, uint32_t line_number, bool list) {
    p = copy_blanks(p);
    if (!is_digit(*p)) return p;
    p = renumber_digits(p, line_number);
    while (list) {
        const char* q = p;
        while (is_blank(*q)) q++;
        if (*q != ',') break;
        q++;
        while (is_blank(*q)) q++;
        if (!is_digit(*q)) break;
        copy(p, q);
        p = renumber_digits(q, line_number);
    }
    return p;
}

// RESUME 0 means the failing statement, not line 0.
const char* after_resume(const char* p, uint32_t line_number) {
    p = copy_blanks(p);
    if (!is_digit(*p) || (p[0] == '0' && !is_digit(p[1]))) return p;
    return renumber_digits(p, line_number);
}

// ERL compared with a line number: ERL = 100, ERL <> 100, ERL >= 100 ...
const char* after_erl(const char* p, uint32_t line_number) {
    p = copy_blanks(p);
    if (*p != '<' && *p != '=' && *p != '>') return p;
    put(*p++);
    if (*p == '=' || *p == '>') put(*p++);
    p = copy_blanks(p);
    if (!is_digit(*p)) return p;
    return renumber_digits(p, line_number);
}

void rewrite_text(const char* p, uint32_t line_number) {
    while (*p) {
        if (*p == '"') {
            put(*p++);
            while (*p && *p != '"') put(*p++);
            if (*p) put(*p++);
        } else if (*p == '\'') {
            while (*p) put(*p++);
        } else if (is_letter(*p)) {
            const char* start = p;
            while (is_letter(*p) || is_digit(*p)) p++;
            copy(start, p);
            switch (classify(start, static_cast<size_t>(p - start))) {
            case Word::Rem: while (*p) put(*p++); break;
            case Word::Goto: case Word::Gosub: p = after_jump(p, line_number, true); break;
            case Word::Then: case Word::Else: case Word::Restore: p = after_jump(p, line_number, false); break;
            case Word::Resume: p = after_resume(p, line_number); break;
            case Word::Erl: p = after_erl(p, line_number); break;
            case Word::Other: break;
            }
        } else {
            put(*p++);
        }
    }
}

uintptr_t align8(uintptr_t p) { return (p + 7) & ~static_cast<uintptr_t>(7); }

// Lays out the two tables at the bottom of the free space.
bool place_tables(uint32_t lines) {
    uintptr_t bottom = reinterpret_cast<uintptr_t>(data_arena.free_bottom);
    uintptr_t top = reinterpret_cast<uintptr_t>(data_arena.free_top);
    uintptr_t numbers = align8(bottom);
    uintptr_t offsets = align8(numbers + 4 * static_cast<uintptr_t>(lines));
    uintptr_t texts = offsets + 8 * static_cast<uintptr_t>(lines);
    if (numbers < bottom || texts > top) return false;
    scratch.numbers = reinterpret_cast<uint32_t*>(numbers);
    scratch.offsets = reinterpret_cast<uint64_t*>(offsets);
    scratch.texts = scratch.out = reinterpret_cast<char*>(texts);
    scratch.limit = reinterpret_cast<char*>(top);
    scratch.full = false;
    return true;
}

// Rewrites every line into the scratch texts; false when an error was raised.
bool rewrite_program() {
    uint64_t program_bytes = 0;
    for (uint32_t i = 0; i < program_store.line_count; i++) {
        char* start = scratch.out;
        scratch.offsets[i] = static_cast<uint64_t>(start - scratch.texts);
        rewrite_text(line_index[i].record->text, scratch.numbers[i]);
        put(0);
        if (scratch.full) { raise_error("Out of memory"); return false; }
        uint64_t length = static_cast<uint64_t>(scratch.out - start) - 1;
        if (length > line_text_limit()) { raise_error("Line too long"); return false; }
        program_bytes += (length + 12) & ~static_cast<uint64_t>(3);  // a stored record
    }
    if (program_bytes > CODE_ARENA_SIZE) { raise_error("Program too large"); return false; }
    return true;
}

void commit() {
    uint32_t lines = program_store.line_count;
    for (int i = 0; i < debug_state.breakpoint_count; i++) {
        uint32_t index;
        if (find_line(debug_state.breakpoints[i], &index)) debug_state.breakpoints[i] = scratch.numbers[index];
    }
    run_state.can_continue = false;
    clear_program();
    for (uint32_t i = 0; i < lines; i++) {
        const char* text = scratch.texts + scratch.offsets[i];
        store_line(scratch.numbers[i], text, static_cast<uint32_t>(std::strlen(text)));
    }
}

bool argument_absent(const Token* t) { return t->kind == TK_END || t->kind == ',' || t->kind == ':'; }

}  // namespace

void command_renum(Token*& cursor) {
    cursor++;
    int64_t first_number = 10, old = -1, increment = 10;
    if (!argument_absent(cursor)) {
        first_number = evaluate_integer(cursor);
        if (error_state.error_pending) return;
    }
    if (cursor->kind == ',') {
        cursor++;
        if (!argument_absent(cursor)) {
            old = evaluate_integer(cursor);
            if (error_state.error_pending) return;
        }
        if (cursor->kind == ',') {
            cursor++;
            increment = evaluate_integer(cursor);
            if (error_state.error_pending) return;
        }
    }
    uint32_t lines = program_store.line_count;
    if (lines == 0) return;
    if (increment < 1 || first_number < 0 || first_number > static_cast<int64_t>(LAST_LINE_NUMBER)) {
        raise_error("Illegal function call");
        return;
    }
    uint32_t start = 0;
    if (old > static_cast<int64_t>(LAST_LINE_NUMBER)) start = lines;
    else if (old >= 0) find_line(static_cast<uint32_t>(old), &start);
    // Lines kept before the start must stay below the new numbers.
    if (start > 0 && line_index[start - 1].number >= first_number) {
        raise_error("Illegal function call");
        return;
    }
    uint32_t renumbered = lines - start;
    if (renumbered > 1 && (static_cast<int64_t>(LAST_LINE_NUMBER) - first_number) / (renumbered - 1) < increment) {
        raise_error("Illegal function call");
        return;
    }
    if (!place_tables(lines)) { raise_error("Out of memory"); return; }
    for (uint32_t i = 0; i < lines; i++)
        scratch.numbers[i] = i < start ? line_index[i].number
                                       : static_cast<uint32_t>(first_number + static_cast<int64_t>(i - start) * increment);
    if (!rewrite_program()) return;
    commit();
}
