// KEY: the function-key texts and their label row. KEY ON shows each key's
// number and the first six characters of its text on the bottom row, which
// then no longer scrolls with the text above it; KEY OFF gives the row
// back. KEY(n) and ON KEY(n) are events and live with them.
#include <cstring>

#include "console/console.h"
#include "console/console_statements.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "eval/arguments.h"
#include "eval/builtins.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "interp/function_keys.h"

namespace {

constexpr uint32_t LABEL_SPAN = 8;   // columns per key: number, six characters, a space
constexpr uint32_t LABEL_TEXT = 6;
constexpr uint8_t ENTER_GLYPH = 27;  // a left arrow stands for the Enter a text types

void put_label_cell(uint32_t column, uint32_t row, uint8_t code, bool reverse) {
    uint32_t fg = reverse ? console.background : console.foreground;
    uint32_t bg = reverse ? console.foreground : console.background;
    draw_console_cell(column, row, code, fg, bg);
    if (row < SHADOW_ROWS && column < SHADOW_COLUMNS) console.shadow[row][column] = code;
}

// Spaces in the current colours over the bottom row.
void blank_label_row() {
    uint32_t row = screen_rows() - 1;
    for (uint32_t c = 0; c < screen_columns(); c++) put_label_cell(c, row, ' ', false);
}

void key_list() {
    for (int i = 0; i < FUNCTION_KEY_COUNT; i++) {
        char head[8];
        int n = i + 1;
        head[0] = 'F';
        int k = 1;
        if (n >= 10) head[k++] = '1';
        head[k++] = static_cast<char>('0' + n % 10);
        head[k++] = ' ';
        head[k] = 0;
        console_put_string(head);
        for (const char* p = function_keys.text[i]; *p; p++)
            console_put_char(*p == 13 ? ENTER_GLYPH : static_cast<uint8_t>(*p));
        console_put_char(13);
    }
}

// KEY n, text$: keys 1 to 10; the text is cut to 15 characters.
void key_assign(Token*& cursor) {
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending || !expect_comma(cursor)) return;
    Value text;
    if (!string_argument(cursor, &text)) return;
    if (n < 1 || n > FUNCTION_KEY_COUNT) { raise_error("Illegal function call"); return; }
    uint32_t length = text.length < FUNCTION_KEY_TEXT ? text.length : FUNCTION_KEY_TEXT;
    char* target = function_keys.text[n - 1];
    std::memcpy(target, text.text, length);
    target[length] = 0;
    if (console.key_labels) draw_key_labels();
}

}  // namespace

void draw_key_labels() {
    uint32_t row = screen_rows() - 1;
    uint32_t columns = screen_columns();
    if (console.width_limit && console.width_limit < columns) columns = console.width_limit;
    blank_label_row();
    // A narrower screen shows the first five keys, as the classic one did.
    int shown = FUNCTION_KEY_COUNT;
    if (columns < LABEL_SPAN * FUNCTION_KEY_COUNT) shown = columns / LABEL_SPAN < 5 ? static_cast<int>(columns / LABEL_SPAN) : 5;
    for (int i = 0; i < shown; i++) {
        uint32_t column = static_cast<uint32_t>(i) * LABEL_SPAN;
        put_label_cell(column, row, static_cast<uint8_t>('0' + (i + 1) % 10), false);
        const char* text = function_keys.text[i];
        for (uint32_t k = 0; k < LABEL_TEXT; k++) {
            uint8_t c = *text ? static_cast<uint8_t>(*text++) : ' ';
            put_label_cell(column + 1 + k, row, c == 13 ? ' ' : c, true);
        }
    }
}

void stmt_key(Token*& cursor) {
    cursor++;
    if (cursor->kind == '(') {
        stmt_key_event(cursor);
    } else if (cursor->kind == KW_ON) {
        cursor++;
        console.key_labels = true;
        draw_key_labels();
    } else if (is_ident(cursor, "OFF")) {
        cursor++;
        if (console.key_labels) {
            console.key_labels = false;
            blank_label_row();
        }
    } else if (cursor->kind == KW_LIST) {
        cursor++;
        key_list();
    } else if (!is_statement_end(cursor)) {
        key_assign(cursor);
    } else {
        raise_error("Syntax Error");
    }
}
