// LIST: the program or a range of it, a page at a time.
#include "console/console.h"
#include "console/output.h"
#include "exec/error_state.h"
#include "interp/key_queue.h"
#include "program/editing.h"
#include "program/line_range.h"
#include "program/program_store.h"
#include "files/printer.h"
#include "files/file_statements.h"

namespace {

const char PAGE_PROMPT[] = "-- press any key; ESC aborts --";

uint32_t decimal_digits(uint32_t n) {
    uint32_t d = 1;
    while (n >= 10) { n /= 10; d++; }
    return d;
}

// The rows a line will take when listed from the cursor's column: an
// estimate that counts embedded line ends and wraps at the area width.
uint32_t estimated_rows(const LineEntry& e, const TextArea& a) {
    uint32_t width = a.columns(), rows = 1;
    uint32_t count = decimal_digits(e.number) + (console.cursor_column - a.left + 1);
    const char* end = e.record->text + e.record->length;
    for (const char* p = e.record->text; p < end; p++) {
        if (*p == 13 || *p == 10) {
            if (*p == 13 && p[1] == 10) p++;
            rows++;
            count = 0;
        } else if (++count >= width) {
            rows++;
            count = 0;
        }
    }
    return rows;
}

void end_prompt_line(const TextArea& a) {
    if (console.cursor_column != a.left) console_put_char(13);
}

// The range after LIST; false when an error was raised.
bool read_list_range(Token*& cursor, LineRange* range) {
    if (is_ident(cursor, "ERL")) {
        if (error_state.error_line == 0) { raise_error("No error line"); return false; }
        range->low = range->high = error_state.error_line;
        cursor++;
        return true;
    }
    if (cursor->kind == '-') return read_range_to_number(cursor, range, "Line number too large");
    if (cursor->kind == TK_NUMBER) return read_range_from_number(cursor, range, "Line number too large");
    return true;
}

}  // namespace

void list_program_line(uint32_t index) {
    const LineEntry& e = line_index[index];
    print_line_number(e.number);
    console_put_char(' ');
    // Byte for byte: a NUL a loaded file carried is shown as its glyph.
    for (uint32_t i = 0; i < e.record->length; i++) console_put_char(static_cast<uint8_t>(e.record->text[i]));
    if (console.cursor_column != effective_text_area().left) console_put_char(13);
}

// LLIST [range]: the lines into the printer file, without pages.
void stmt_llist(Token*& cursor) {
    cursor++;
    LineRange range = {0, UINT32_MAX};
    if (!read_list_range(cursor, &range)) return;
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    if (range.high < range.low) { raise_error("Illegal function call"); return; }
    FileChannel* printer = printer_channel();
    if (!printer) return;
    output_target.channel = printer;
    uint32_t first, end;
    range_indexes(range, &first, &end);
    for (uint32_t i = first; i < end; i++) {
        print_line_number(line_index[i].number);
        out_char(' ');
        out_string(line_index[i].record->text);
        out_char(13);
    }
    output_target.channel = nullptr;
    flush_channel(printer);
}

void command_list(Token*& cursor) {
    cursor++;
    LineRange range = {0, UINT32_MAX};
    if (!read_list_range(cursor, &range)) return;
    bool paging = true;
    if (is_ident(cursor, "NOWAIT")) {
        paging = false;
        cursor++;
    }
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    if (range.high < range.low) { raise_error("Illegal function call"); return; }

    TextArea a = effective_text_area();
    uint32_t area_rows = a.rows() < 2 ? 2 : a.rows(), width = a.columns();
    uint32_t prompt_rows = (width + 30) / width;  // the prompt's 31 characters
    uint32_t page = prompt_rows < area_rows ? area_rows - prompt_rows : 1;

    uint32_t first, end, rows = 0;
    bool page_started = false;
    range_indexes(range, &first, &end);
    for (uint32_t i = first; i < end; i++) {
        uint32_t k = estimated_rows(line_index[i], a);
        if (paging && page_started && rows + k > page) {
            console_put_string(PAGE_PROMPT);
            bool stop = wait_key_or_break();
            end_prompt_line(a);
            if (stop) return;
            rows = 0;
            page_started = false;
        }
        list_program_line(i);
        rows += k;
        page_started = true;
    }
}
