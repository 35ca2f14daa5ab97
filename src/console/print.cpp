// PRINT: the head that picks the target, the item list with ';' and ','
// zones, print_value, and the TAB and SPC functions.
#include "console/print.h"

#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "console/text_regions.h"
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "exec/error_state.h"
#include "files/channels.h"
#include "files/printer.h"
#include "program/dialect.h"


namespace {

constexpr uint32_t ZONE_WIDTH = 14;

// Clears the target whichever way the statement ends.
struct TargetScope {
    ~TargetScope() { output_target = {nullptr, nullptr}; }
};

void print_items(Token*& cursor) {
    bool trailing_separator = false;
    while (!is_statement_end(cursor)) {
        if (cursor->kind == ';') {
            cursor++;
            trailing_separator = true;
            continue;
        }
        if (cursor->kind == ',') {
            cursor++;
            trailing_separator = true;
            out_char(' ');
            while (out_column() % ZONE_WIDTH != 0) out_char(' ');
            continue;
        }
        Value v;
        evaluate(cursor, v, 1);
        if (error_state.error_pending) return;
        print_value(v);
        trailing_separator = false;
    }
    if (!trailing_separator) out_char(13);
}

// The classic dialect's PRINT on a screen line of out_width() columns (80
// on the console): the comma's zones of 14 end where a whole zone no longer
// fits, an item that does not fit in the rest of the line starts the next
// one, and a longer one is broken at the line's end. Files keep their
// lines as they come.
void classic_zone() {
    uint32_t width = out_width(), next = (out_column() / ZONE_WIDTH + 1) * ZONE_WIDTH;
    if (output_target.channel || next + ZONE_WIDTH <= width) {
        while (out_column() < next) out_char(' ');
    } else {
        out_newline();
    }
}

void classic_item(const char* text, uint32_t length) {
    if (output_target.channel) { out_bytes(text, length); return; }
    uint32_t width = out_width();
    if (out_column() > 0 && out_column() + length > width) out_newline();
    while (length > 0) {
        uint32_t room = out_column() < width ? width - out_column() : 0;
        uint32_t n = length < room ? length : room;
        out_bytes(text, n);
        text += n;
        length -= n;
        if (out_column() >= width) out_newline();
    }
}

void print_items_classic(Token*& cursor) {
    bool trailing_separator = false;
    while (!is_statement_end(cursor)) {
        trailing_separator = cursor->kind == ';' || cursor->kind == ',';
        if (cursor->kind == ';') { cursor++; continue; }
        if (cursor->kind == ',') { cursor++; classic_zone(); continue; }
        Value v;
        evaluate(cursor, v, 1);
        if (error_state.error_pending) return;
        if (v.type == VT_STRING) {
            classic_item(v.text, v.length);
        } else {
            char text[48];
            uint32_t n = static_cast<uint32_t>(value_sign_text(v, text));
            text[n++] = ' ';
            classic_item(text, n);
        }
    }
    if (!trailing_separator) out_char(13);
}

bool starts_wrap_form(const Token* t) {
    if (!is_ident(t, "WRAP") && !is_ident(t, "JUSTIFY")) return false;
    uint8_t next = t[1].kind;
    return next == TK_NUMBER || next == TK_STRING || next == TK_IDENT;
}

}  // namespace

void print_value(const Value& v) {
    if (v.type == VT_STRING) {
        out_bytes(v.text, v.length);
        return;
    }
    char text[48];
    value_sign_text(v, text);
    out_string(text);
    out_char(' ');
}

void stmt_print(Token*& cursor) {
    TargetScope scope;
    cursor++;
    if (cursor->kind == '#') {
        select_output_channel(cursor);
        if (error_state.error_pending) return;
    } else if (cursor->kind == '@') {
        TextWindow* region = text_region_lookup(cursor);
        if (error_state.error_pending) return;
        if (cursor->kind == ',') cursor++;
        output_target.region = region;
    }
    if (starts_wrap_form(cursor)) print_wrapped(cursor, is_ident(cursor, "JUSTIFY"));
    else if (cursor->kind == KW_USING) print_using(cursor);
    else if (classic_mode) print_items_classic(cursor);
    else print_items(cursor);
}

// LPRINT: PRINT's items and USING form into the printer file.
void stmt_lprint(Token*& cursor) {
    TargetScope scope;
    cursor++;
    FileChannel* printer = printer_channel();
    if (!printer) return;
    output_target.channel = printer;
    if (cursor->kind == KW_USING) print_using(cursor);
    else print_items(cursor);
    flush_channel(printer);
}

namespace {

// count spaces, the first of them a line end when asked.
void spaces_result(uint32_t count, Value& out, bool line_end = false) {
    char* p = alloc_string(count);
    if (!p) return;
    std::memset(p, ' ', count);
    if (line_end && count) p[0] = 13;
    out = make_string(p, count);
}

// The classic TAB(n): n beyond the line is taken modulo its width, TAB(0)
// is TAB(1), TAB to the column the cursor is at does nothing, and one to a
// column left of it is a line end and the spaces to that column.
void classic_tab(int64_t n, uint32_t c, uint32_t w, Value& out) {
    if (n > w) n %= w;
    uint32_t t = n < 1 ? 0 : static_cast<uint32_t>(n - 1);
    if (t >= c) { spaces_result(t - c, out); return; }
    spaces_result(t + 1, out, true);
}

}  // namespace

void function_tab(Token*& cursor, Value& out) {
    int64_t n;
    if (!expect_open(cursor) || !integer_argument(cursor, &n) || !expect_close(cursor)) return;
    uint32_t c = out_column(), w = out_width();
    if (classic_mode) {
        if (n < 0) { raise_error("Illegal function call"); return; }
        classic_tab(n, c, w, out);
        return;
    }
    if (n < 1 || n > 255) { raise_error("Illegal function call"); return; }
    uint32_t t = static_cast<uint32_t>(n - 1) % w;
    uint32_t count = t > c ? t - c : t + w - c;
    if (count > 255) count = 255;
    spaces_result(count, out);
}

void function_spc(Token*& cursor, Value& out) {
    int64_t n;
    if (!expect_open(cursor) || !integer_argument(cursor, &n) || !expect_close(cursor)) return;
    if (n < 0 || (n > 255 && !classic_mode)) { raise_error("Illegal function call"); return; }
    // The classic SPC(n) takes n beyond the line modulo its width.
    if (classic_mode && n > out_width()) n %= out_width();
    spaces_result(static_cast<uint32_t>(n), out);
}
