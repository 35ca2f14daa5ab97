// The screen line editor. The user may move anywhere in the text area and
// change what is shown; Enter reads the logical line under the cursor back
// from the shadow text, so editing a listed line stores it again.
#include "interp/line_editor.h"

#include <cstring>

#include "console/console.h"
#include "interp/key_queue.h"

bool insert_mode = false;
void (*entered_line_hook)(const char* text, int32_t length) = nullptr;
void (*editor_key_hook)(uint32_t entry) = nullptr;

namespace {

constexpr int WORK_SIZE = 32768;
char work[WORK_SIZE];

uint8_t shadow_at(uint32_t row, uint32_t column) {
    return (row < SHADOW_ROWS && column < SHADOW_COLUMNS) ? console.shadow[row][column] : ' ';
}

bool continues(uint32_t row) { return row < SHADOW_ROWS && console.continuation[row]; }

uint32_t first_row_of(const TextArea& a, uint32_t row) {
    while (row > a.top && continues(row)) row--;
    return row;
}

uint32_t last_row_of(const TextArea& a, uint32_t row) {
    while (row < a.bottom && continues(row + 1)) row++;
    return row;
}

// Reads rows first..last into work; returns the character count.
uint32_t read_logical(const TextArea& a, uint32_t first, uint32_t last) {
    uint32_t n = 0, w = a.columns();
    for (uint32_t r = first; r <= last && n + w <= WORK_SIZE; r++)
        for (uint32_t c = 0; c < w; c++) work[n++] = static_cast<char>(shadow_at(r, a.left + c));
    return n;
}

uint32_t text_length(uint32_t n) {
    while (n > 0 && work[n - 1] == ' ') n--;
    return n;
}

uint32_t cursor_position(const TextArea& a, uint32_t first) {
    return (console.cursor_row - first) * a.columns() + (console.cursor_column - a.left);
}

void set_flag(uint32_t row, uint8_t value) {
    if (row < SHADOW_ROWS) console.continuation[row] = value;
}

// Fills rows from first with the text, then spaces; later rows continue it.
void redraw_logical(const TextArea& a, uint32_t first, const char* text, uint32_t length, uint32_t min_rows) {
    if (first < a.top) first = a.top;
    uint32_t w = a.columns(), i = 0, rows = 0;
    for (uint32_t r = first; r <= a.bottom && (i < length || rows < min_rows); r++, rows++) {
        for (uint32_t c = 0; c < w; c++, i++)
            console_put_cell(a.left + c, r, i < length ? static_cast<uint8_t>(text[i]) : ' ');
        set_flag(r, r == first ? 0 : 1);
    }
}

// Moves the cursor to position p of a logical line starting at first,
// scrolling the area when the position lies below its bottom.
void move_to_position(const TextArea& a, uint32_t& first, uint32_t p) {
    uint32_t row = first + p / a.columns();
    while (row > a.bottom) {
        console_scroll_up();
        row--;
        if (first > a.top) first--;
    }
    console.cursor_row = row;
    console.cursor_column = a.left + p % a.columns();
}

void advance_after_typing(const TextArea& a) {
    if (++console.cursor_column <= a.right) return;
    console.cursor_column = a.left;
    if (console.cursor_row >= a.bottom) console_scroll_up();
    else console.cursor_row++;
    set_flag(console.cursor_row, 1);
}

void type_overwrite(const TextArea& a, uint8_t c, int32_t capacity) {
    uint32_t first = first_row_of(a, console.cursor_row);
    if (cursor_position(a, first) >= static_cast<uint32_t>(capacity - 1)) return;
    console_put_cell(console.cursor_column, console.cursor_row, c);
    advance_after_typing(a);
}

void type_insert(const TextArea& a, uint8_t c, int32_t capacity) {
    uint32_t first = first_row_of(a, console.cursor_row);
    uint32_t last = last_row_of(a, console.cursor_row);
    uint32_t n = read_logical(a, first, last);
    uint32_t p = cursor_position(a, first), length = text_length(n);
    uint32_t end = p > length ? p : length;
    if (end >= static_cast<uint32_t>(capacity - 1)) return;
    if (end >= n) {
        // The rows are full: the line does not grow, the cell is overwritten.
        console_put_cell(console.cursor_column, console.cursor_row, c);
        if (console.cursor_column < a.right) console.cursor_column++;
        return;
    }
    std::memmove(&work[p + 1], &work[p], end - p);
    work[p] = static_cast<char>(c);
    redraw_logical(a, first, work, end + 1, 0);
    move_to_position(a, first, p + 1);
    // An insert that fills the rows exactly leaves the cursor on the next
    // row; that row must continue the line, or the typed text would be cut
    // off from what the cursor row reads back on Enter.
    if (console.cursor_row != first) set_flag(console.cursor_row, 1);
}

void delete_at_cursor(const TextArea& a) {
    uint32_t first = first_row_of(a, console.cursor_row);
    uint32_t last = last_row_of(a, console.cursor_row);
    uint32_t n = read_logical(a, first, last);
    uint32_t p = cursor_position(a, first);
    if (n == 0 || p >= text_length(n)) return;
    std::memmove(&work[p], &work[p + 1], n - p - 1);
    work[n - 1] = ' ';
    redraw_logical(a, first, work, n, last - first + 1);
}

void backspace(const TextArea& a) {
    uint32_t first = first_row_of(a, console.cursor_row);
    uint32_t last = last_row_of(a, console.cursor_row);
    uint32_t p = cursor_position(a, first);
    if (p == 0) return;
    uint32_t n = read_logical(a, first, last);
    std::memmove(&work[p - 1], &work[p], n - p);
    work[n - 1] = ' ';
    redraw_logical(a, first, work, n, last - first + 1);
    console.cursor_column = a.left + (p - 1) % a.columns();
    console.cursor_row = first + (p - 1) / a.columns();
}

void move_end(const TextArea& a) {
    uint32_t r = console.cursor_row;
    for (uint32_t c = a.right + 1; c > a.left; c--) {
        if (shadow_at(r, c - 1) != ' ') {
            console.cursor_column = c - 1 == a.right ? a.right : c;
            return;
        }
    }
    console.cursor_column = a.left;
}

// Enter: the logical line's rows joined, each without its trailing spaces.
int32_t finish_line(const TextArea& a, char* buffer, int32_t capacity) {
    uint32_t first = first_row_of(a, console.cursor_row);
    uint32_t last = last_row_of(a, console.cursor_row);
    int32_t length = 0;
    for (uint32_t r = first; r <= last; r++) {
        int32_t end = -1;
        for (uint32_t c = a.left; c <= a.right; c++)
            if (shadow_at(r, c) != ' ') end = static_cast<int32_t>(c);
        for (int32_t c = static_cast<int32_t>(a.left); c <= end && length < capacity - 1; c++)
            buffer[length++] = static_cast<char>(shadow_at(r, static_cast<uint32_t>(c)));
    }
    buffer[length] = 0;
    console.cursor_column = a.left;
    if (last >= a.bottom) {
        console_scroll_up();
        console.cursor_row = a.bottom;
    } else {
        console.cursor_row = last + 1;
    }
    set_flag(console.cursor_row, 0);
    if (entered_line_hook) entered_line_hook(buffer, length);
    return length;
}

void move_cursor(const TextArea& a, uint16_t code) {
    switch (code) {
    case KEY_UP: if (console.cursor_row > a.top) console.cursor_row--; break;
    case KEY_DOWN: if (console.cursor_row < a.bottom) console.cursor_row++; break;
    case KEY_RIGHT:
        if (console.cursor_column < a.right) console.cursor_column++;
        else if (console.cursor_row < a.bottom) { console.cursor_column = a.left; console.cursor_row++; }
        break;
    case KEY_LEFT:
        if (console.cursor_column > a.left) console.cursor_column--;
        else if (console.cursor_row > a.top) { console.cursor_column = a.right; console.cursor_row--; }
        break;
    case KEY_HOME: console.cursor_column = a.left; break;
    case KEY_END: move_end(a); break;
    case KEY_INSERT: insert_mode = !insert_mode; break;
    case KEY_DELETE: delete_at_cursor(a); break;
    default: break;
    }
}

}  // namespace

int32_t edit_line(char* buffer, int32_t capacity) {
    TextArea a = effective_text_area();
    if (console.cursor_column < a.left || console.cursor_column > a.right) console.cursor_column = a.left;
    if (console.cursor_row < a.top) console.cursor_row = a.top;
    if (console.cursor_row > a.bottom) console.cursor_row = a.bottom;
    set_flag(console.cursor_row, 0);
    for (;;) {
        uint32_t entry;
        key_queue.insert_cursor = insert_mode;
        bool got = take_key(&entry, KeyWait::Block);
        key_queue.insert_cursor = false;
        if (!got) return -1;
        if (editor_key_hook) editor_key_hook(entry);
        a = effective_text_area();
        uint16_t code = key_code(entry), c = key_char(entry);
        if (code == KEY_ESC) return -1;
        if (code != 0) { move_cursor(a, code); continue; }
        if (c == CHAR_ENTER) return finish_line(a, buffer, capacity);
        if (c == CHAR_BACKSPACE) backspace(a);
        else if (c >= 32 && c <= 254) (insert_mode ? type_insert : type_overwrite)(a, static_cast<uint8_t>(c), capacity);
    }
}
