// PRINT WRAP and PRINT JUSTIFY: a text set in lines of whole words, with
// hard breaks at carriage returns and line feeds.
#include <cstdint>
#include "console/output.h"
#include "console/print.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"

constexpr uint32_t MAX_LINE_WORDS = 256;

struct WordSpan {
    uint32_t start;
    uint32_t length;
};

// The line being built: words waiting to be printed, all within text.
struct WordLine {
    const char* text;
    WordSpan words[MAX_LINE_WORDS];
    uint32_t count;
    uint32_t letters;     // total of the word lengths
    uint32_t wrap_width;  // n: the width of every line after the first
    uint32_t line_width;  // width of the line now being built
    bool justify;
};

// The words with one space between neighbours; justified lines spread the
// free columns over the gaps, the first gaps taking one more.
static void emit_word_line(const WordLine& line, uint32_t width, bool justify) {
    uint32_t gaps = line.count > 0 ? line.count - 1 : 0;
    uint32_t each = 1, extra = 0;
    if (justify && line.count >= 2 && line.letters + gaps < width) {
        uint32_t free = width - gaps - line.letters;
        each = 1 + free / gaps;
        extra = free % gaps;
    }
    for (uint32_t k = 0; k < line.count; k++) {
        if (k > 0) {
            uint32_t spaces = each + (k - 1 < extra ? 1 : 0);
            for (uint32_t j = 0; j < spaces; j++) out_char(' ');
        }
        out_bytes(line.text + line.words[k].start, line.words[k].length);
    }
}

// Prints the waiting words as a finished line and starts a fresh one.
static void break_line(WordLine& line, bool justify) {
    emit_word_line(line, line.line_width, justify);
    out_end_line();
    line.count = 0;
    line.letters = 0;
    line.line_width = line.wrap_width;
}

static void add_word(WordLine& line, uint32_t start, uint32_t length) {
    line.words[line.count] = {start, length};
    line.count++;
    line.letters += length;
}

// A word arriving while others wait: it joins them, or ends their line.
static void word_after_others(WordLine& line, uint32_t start, uint32_t length) {
    uint32_t n = line.wrap_width;
    if (line.letters + line.count + length > line.line_width) {
        break_line(line, line.justify);
        while (length > n) {
            out_bytes(line.text + start, n);
            out_newline();
            start += n;
            length -= n;
        }
    } else if (line.count == MAX_LINE_WORDS) {
        break_line(line, line.justify);
    }
    add_word(line, start, length);
}

// A word that opens a line; longer than the line it is printed in pieces.
static void first_word(WordLine& line, uint32_t start, uint32_t length) {
    uint32_t n = line.wrap_width;
    if (length > line.line_width) {
        uint32_t piece = line.line_width;
        do {
            out_bytes(line.text + start, piece);
            out_end_line();
            start += piece;
            length -= piece;
            piece = n;
        } while (length > n);
        line.line_width = n;
    }
    add_word(line, start, length);
}

// A carriage return, a line feed, or the pair: the paragraph's last line.
static void hard_break(WordLine& line) {
    if (line.count > 0) break_line(line, false);
    else out_newline();
    line.line_width = line.wrap_width;
}

static bool is_word_gap(char c) {
    return c == ' ' || c == '\t' || c == 13 || c == 10;
}

static void set_text(WordLine& line, uint32_t length) {
    const char* text = line.text;
    uint32_t i = 0;
    while (i < length && !error_state.error_pending) {  // a full record stops it
        char c = text[i];
        if (c == ' ' || c == '\t') { i++; continue; }
        if (c == 13 || c == 10) {
            i += (c == 13 && i + 1 < length && text[i + 1] == 10) ? 2 : 1;
            hard_break(line);
            continue;
        }
        uint32_t start = i;
        while (i < length && !is_word_gap(text[i])) i++;
        if (line.count > 0) word_after_others(line, start, i - start);
        else first_word(line, start, i - start);
    }
    if (!error_state.error_pending) emit_word_line(line, line.line_width, false);
}

// [width,] text: returns false on an error. width stays 0 when not given.
static bool read_wrap_arguments(Token*& cursor, Value& text, int64_t& width) {
    evaluate(cursor, text, 1);
    if (error_state.error_pending) return false;
    if (text.type == VT_STRING) return true;
    width = value_to_integer(text);
    if (error_state.error_pending) return false;
    if (width < 1 || width > 65535) { raise_error("Illegal function call"); return false; }
    if (cursor->kind != ',') { raise_error("Expected ,"); return false; }
    ++cursor;
    evaluate(cursor, text, 1);
    if (error_state.error_pending) return false;
    if (text.type != VT_STRING) { raise_error("Type mismatch"); return false; }
    return true;
}

void print_wrapped(Token*& cursor, bool justify) {
    ++cursor;  // WRAP or JUSTIFY
    Value text;
    int64_t given = 0;
    if (!read_wrap_arguments(cursor, text, given)) return;

    WordLine line;
    uint32_t w = out_width();
    if (w < 1) w = 1;
    uint32_t n = (given > 0 && uint64_t(given) < w) ? uint32_t(given) : w;
    uint32_t column = out_column();
    line.text = text.text;
    line.count = 0;
    line.letters = 0;
    line.wrap_width = n;
    line.line_width = column < w ? (n < w - column ? n : w - column) : 1;
    line.justify = justify;
    set_text(line, text.length);
    if (error_state.error_pending) return;

    if (is_statement_end(cursor)) out_end_line();
    else if (cursor->kind == ';') ++cursor;
    else raise_error("Syntax Error");
}
