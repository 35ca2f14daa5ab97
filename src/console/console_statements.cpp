// TXTWINDOW, LOCATE, CLS, COLOR, SCREEN and VIEW PRINT. A statement that
// fails leaves the console as it was (only COLOR may keep a foreground it
// already stored).
#include "console/console_statements.h"

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "console/screen_watch.h"
#include "console/text_regions.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "graphics/graphics_state.h"
#include "program/dialect.h"
#include "graphics/primitives.h"
#include "graphics/screen_modes.h"
#include "interp/host_link.h"


namespace {

bool fail(const char* message) {
    raise_error(message);
    return false;
}

// Expressions converted to integers, each after a comma but the first.
bool integer_list(Token*& cursor, int64_t* values, int count) {
    for (int i = 0; i < count; i++) {
        if (i && !expect_comma(cursor)) return false;
        values[i] = evaluate_integer(cursor);
        if (error_state.error_pending) return false;
    }
    return true;
}

void fill_pixels(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t colour) {
    settle_pixels();
    for (uint32_t y = y1; y <= y2; y++) {
        uint32_t* row = framebuffer.pixels + static_cast<size_t>(y) * framebuffer.pitch;
        for (uint32_t x = x1; x <= x2; x++) row[x] = colour;
    }
    note_screen_change();
}

// Spaces in the current colours over a block of cells; the rows then
// begin logical lines.
void blank_cells(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    for (uint32_t row = top; row <= bottom; row++) {
        for (uint32_t column = left; column <= right; column++) console_put_cell(column, row, ' ');
        if (row < SHADOW_ROWS) console.continuation[row] = 0;
    }
}

// A region may lie partly outside a framebuffer that SCREEN made smaller:
// only its visible cells are cleared.
void clear_region(TextWindow* r) {
    uint32_t right = r->right, bottom = r->bottom;
    if (right >= framebuffer.width / glyph_width) right = framebuffer.width / glyph_width - 1;
    if (bottom >= framebuffer.height / 16) bottom = framebuffer.height / 16 - 1;
    if (r->left <= right && r->top <= bottom) {
        fill_pixels(glyph_width * r->left, 16 * r->top, glyph_width * (right + 1) - 1, 16 * bottom + 15, r->background);
        for (uint32_t row = r->top; row <= bottom && row < SHADOW_ROWS; row++)
            for (uint32_t column = r->left; column <= right && column < SHADOW_COLUMNS; column++)
                console.shadow[row][column] = ' ';
    }
    r->cursor_row = r->top;
    r->cursor_column = r->left;
}

// The view's bounds are pixels of the picture (mode pixels in a numbered mode).
void clear_view() {
    ClipRect s = screen_clip();
    int64_t right = graphics_state.view_right < s.right ? graphics_state.view_right : s.right;
    int64_t bottom = graphics_state.view_bottom < s.bottom ? graphics_state.view_bottom : s.bottom;
    if (graphics_state.view_left <= right && graphics_state.view_top <= bottom)
        fill_mode_rect(graphics_state.view_left, graphics_state.view_top, right, bottom, console.background);
}

// The text rows: the text window, the VIEW PRINT rows or the whole text area.
void clear_text_area() {
    if (console.view_print_active && !console.window_active) {
        blank_cells(0, console.view_print_top, screen_columns() - 1, console.view_print_bottom);
        console.cursor_row = console.view_print_top;
        console.cursor_column = 0;
        return;
    }
    TextArea a = effective_text_area();
    blank_cells(a.left, a.top, a.right, a.bottom);
    console.cursor_row = a.top;
    console.cursor_column = a.left;
}

// CLS 0 clears the whole screen, CLS 1 the graphics view (or the whole
// screen), CLS 2 the text area.
void cls_numbered(Token*& cursor) {
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (n < 0 || n > 2) { raise_error("Illegal function call"); return; }
    if (n == 2) clear_text_area();
    else if (n == 1 && graphics_state.view_active) clear_view();
    else console_clear_all();
}

// COLOR ,,border and COLOR fg,,border: forms with an empty item, which
// only the classic three-number form (the border last) has.
bool classic_colour_form(const Token* t) {
    if (t->kind == ',' && t[1].kind == ',') return true;
    int depth = 0;
    for (; !is_statement_end(t); t++) {
        if (t->kind == '(') depth++;
        else if (t->kind == ')') depth--;
        else if (depth == 0 && t->kind == ',' && t[1].kind == ',') return true;
    }
    return false;
}

// COLOR in a numbered mode: up to three numbers, any of them left out.
void color_in_mode(Token*& cursor) {
    int64_t given[3];
    const int64_t* values[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; !is_statement_end(cursor); i++) {
        if (i == 3) { raise_error("Illegal function call"); return; }
        if (cursor->kind != ',') {
            given[i] = evaluate_integer(cursor);
            if (error_state.error_pending) return;
            values[i] = &given[i];
        }
        if (cursor->kind != ',') break;
        cursor++;
    }
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    mode_color(values);
}

// SCREEN mode[, [colour][, [apage][, [vpage][, erase]]]]: the colour
// switch, the pages and the PCjr's erase switch are read and checked;
// there is one page.
void screen_numbered(Token*& cursor, int64_t mode) {
    for (int i = 0; i < 4 && cursor->kind == ','; i++) {
        cursor++;
        if (is_statement_end(cursor) || cursor->kind == ',') continue;
        int64_t v = evaluate_integer(cursor);
        if (error_state.error_pending) return;
        if (v < 0 || v > 7) { raise_error("Illegal function call"); return; }
    }
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    // The same mode again changes nothing, as on the classic screen.
    if (mode == screen_mode.number) return;
    if (!enter_screen_mode(mode)) return;
    graphics_state.view_active = false;
    graphics_state.window_active = false;
    console.window_active = false;
    console.view_print_active = false;
    console_clear_all();
}

bool colour_component(const Value& v, int64_t* out) {
    *out = value_to_integer(v);
    if (error_state.error_pending) return false;
    return *out >= 0 && *out <= 255 ? true : fail("Illegal function call");
}

void view_print(Token*& cursor) {
    if (is_statement_end(cursor)) {
        console.view_print_active = false;
        console.view_print_top = 0;
        console.view_print_bottom = screen_rows() - 1;
        return;
    }
    int64_t top = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (cursor->kind != KW_TO) { raise_error("Expected TO"); return; }
    cursor++;
    int64_t bottom = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (top < 1 || bottom < top || bottom > static_cast<int64_t>(screen_rows())) {
        raise_error("Illegal function call");
        return;
    }
    console.view_print_active = true;
    console.view_print_top = static_cast<uint32_t>(top - 1);
    console.view_print_bottom = static_cast<uint32_t>(bottom - 1);
    if (console.cursor_row < console.view_print_top || console.cursor_row > console.view_print_bottom) {
        console.cursor_row = console.view_print_top;
        console.cursor_column = 0;
    }
}

}  // namespace

bool colour_from_number(const Value& v, uint32_t* colour) {
    int64_t n = value_to_integer(v);
    if (error_state.error_pending) return false;
    if (n < 0) return fail("Illegal function call");
    if (screen_mode.number != NO_SCREEN_MODE) return mode_attribute_colour(n, colour);
    *colour = n <= 15 ? palette[n] : static_cast<uint32_t>(n & 0xFFFFFF);
    return true;
}

bool colour_from_rgb(const Value& r, const Value& g, const Value& b, uint32_t* colour) {
    int64_t red, green, blue;
    if (!colour_component(r, &red) || !colour_component(g, &green) || !colour_component(b, &blue)) return false;
    *colour = static_cast<uint32_t>(red * 65536 + green * 256 + blue);
    return true;
}

void stmt_txtwindow(Token*& cursor) {
    cursor++;
    if (is_statement_end(cursor)) {
        console.window_active = false;
        console.cursor_column = 0;
        console.cursor_row = console.view_print_active ? console.view_print_top : 0;
        return;
    }
    int64_t region = -1;
    if (cursor->kind == '@') {
        cursor++;
        region = evaluate_integer(cursor);
        if (error_state.error_pending) return;
        if (region < 0 || region > 7) { raise_error("Illegal function call"); return; }
        if (!expect_comma(cursor)) return;
    }
    int64_t v[4];  // x1, y1, x2, y2: 1-based columns and rows
    if (!integer_list(cursor, v, 4)) return;
    if (v[0] < 1 || v[1] < 1 || v[2] < v[0] || v[3] < v[1] || v[2] > static_cast<int64_t>(screen_columns()) ||
        v[3] > static_cast<int64_t>(screen_rows())) {
        raise_error("Illegal function call");
        return;
    }
    uint32_t left = static_cast<uint32_t>(v[0] - 1), top = static_cast<uint32_t>(v[1] - 1);
    uint32_t right = static_cast<uint32_t>(v[2] - 1), bottom = static_cast<uint32_t>(v[3] - 1);
    if (region >= 0) {
        console.regions[region] = {true, left, top, right, bottom, left, top, console.foreground, console.background};
        return;
    }
    console.window_active = true;
    console.window_left = left;
    console.window_top = top;
    console.window_right = right;
    console.window_bottom = bottom;
    console.cursor_column = left;
    console.cursor_row = console.view_print_active && console.view_print_top > top ? console.view_print_top : top;
}

void stmt_locate(Token*& cursor) {
    cursor++;
    if (cursor->kind == '@') {
        TextWindow* r = text_region_lookup(cursor);
        if (error_state.error_pending) return;
        int64_t v[2];  // row, column
        if (!expect_comma(cursor) || !integer_list(cursor, v, 2)) return;
        if (v[0] < 1 || v[0] > static_cast<int64_t>(r->bottom - r->top) + 1 || v[1] < 1 ||
            v[1] > static_cast<int64_t>(r->right - r->left) + 1) {
            raise_error("Illegal function call");
            return;
        }
        r->cursor_row = r->top + static_cast<uint32_t>(v[0] - 1);
        r->cursor_column = r->left + static_cast<uint32_t>(v[1] - 1);
        return;
    }
    TextArea a = effective_text_area();
    int64_t row = 0, column = 0;  // 0: not given
    if (!is_statement_end(cursor) && cursor->kind != ',') {
        row = evaluate_integer(cursor);
        if (error_state.error_pending) return;
        if (row < 1 || row > static_cast<int64_t>(a.rows())) { raise_error("Illegal function call"); return; }
    }
    if (cursor->kind == ',') {
        cursor++;
        if (!is_statement_end(cursor) && cursor->kind != ',') {
            column = evaluate_integer(cursor);
            if (error_state.error_pending) return;
            if (column < 1 || column > static_cast<int64_t>(a.columns())) { raise_error("Illegal function call"); return; }
        }
        // Further arguments are read; the cursor switch (0 hides it) is
        // kept, the cursor's shape is ignored.
        for (int i = 0; cursor->kind == ','; i++) {
            cursor++;
            if (is_statement_end(cursor) || cursor->kind == ',') continue;
            Value v;
            evaluate(cursor, v, 1);
            if (error_state.error_pending) return;
            if (i == 0 && v.type != VT_STRING) console.cursor_hidden = value_to_integer(v) == 0;
        }
    }
    if (row) console.cursor_row = a.top + static_cast<uint32_t>(row - 1);
    if (column) console.cursor_column = a.left + static_cast<uint32_t>(column - 1);
}

void stmt_cls(Token*& cursor) {
    cursor++;
    if (cursor->kind == '@') {
        TextWindow* r = text_region_lookup(cursor);
        if (!error_state.error_pending) clear_region(r);
        return;
    }
    if (!is_statement_end(cursor)) {
        cls_numbered(cursor);
        return;
    }
    if (graphics_state.view_active) clear_view();
    else if (console.window_active || console.view_print_active) clear_text_area();
    else console_clear_all();
}

void stmt_color(Token*& cursor) {
    cursor++;
    uint32_t* foreground = &console.foreground;
    uint32_t* background = &console.background;
    if (cursor->kind == '@') {
        TextWindow* r = text_region_lookup(cursor);
        if (error_state.error_pending || !expect_comma(cursor)) return;
        foreground = &r->foreground;
        background = &r->background;
    } else if (screen_mode.number != NO_SCREEN_MODE || classic_mode || classic_colour_form(cursor)) {
        // The classic dialect's COLOR takes attribute numbers only: three
        // of them are foreground, background and border, never r,g,b.
        color_in_mode(cursor);
        return;
    } else if (cursor->kind == ',') {
        cursor++;
        Value v;
        evaluate(cursor, v, 1);
        if (!error_state.error_pending) colour_from_number(v, background);
        return;
    }
    if (is_statement_end(cursor)) return;
    Value v[6];
    int count = 0;
    for (;;) {
        if (count == 6) { raise_error("Illegal function call"); return; }
        evaluate(cursor, v[count++], 1);
        if (error_state.error_pending) return;
        if (cursor->kind != ',') break;
        cursor++;
    }
    // A valid foreground is kept even when the background then fails.
    switch (count) {
    case 1: colour_from_number(v[0], foreground); break;
    case 2: if (colour_from_number(v[0], foreground)) colour_from_number(v[1], background); break;
    case 3: colour_from_rgb(v[0], v[1], v[2], foreground); break;
    case 6: if (colour_from_rgb(v[0], v[1], v[2], foreground)) colour_from_rgb(v[3], v[4], v[5], background); break;
    default: raise_error("Illegal function call"); break;
    }
}

void stmt_screen(Token*& cursor) {
    cursor++;
    int64_t size[2];  // width, height; or a mode number below 640
    if (cursor->kind == ',') {
        screen_numbered(cursor, screen_mode.number == NO_SCREEN_MODE ? 0 : screen_mode.number);
        return;
    }
    size[0] = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (size[0] >= 0 && size[0] < 640) {
        screen_numbered(cursor, size[0]);
        return;
    }
    if (!expect_comma(cursor)) return;
    size[1] = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    bool valid = size[0] > 0 && size[0] <= 4096 && size[1] > 0 && size[1] <= 4096 &&
                 framebuffer_size_valid(static_cast<uint32_t>(size[0]), static_cast<uint32_t>(size[1]));
    if (!valid || !host_link.resize_request) { raise_error("Illegal function call"); return; }
    uint32_t width = static_cast<uint32_t>(size[0]), height = static_cast<uint32_t>(size[1]);
    settle_pixels();  // the buffer may be replaced, or kept when the size is refused
    if ((width != framebuffer.width || height != framebuffer.height) && !host_link.resize_request(width, height)) {
        raise_error("Illegal function call");
        return;
    }
    // Named regions survive; drawing into them is clipped to the new size.
    if (screen_mode.number != NO_SCREEN_MODE) leave_screen_mode();
    graphics_state.view_active = false;
    graphics_state.window_active = false;
    console.window_active = false;
    console.view_print_active = false;
    console_clear_all();
}

void stmt_view(Token*& cursor) {
    if (cursor[1].kind != KW_PRINT) {
        // The graphics viewport forms are not part of the console.
        raise_error("Syntax Error");
        return;
    }
    cursor += 2;
    view_print(cursor);
}
