// EDIT: shows a stored line for the screen editor. The line is printed and
// the cursor put back on its first row, so the next line read starts there
// and Enter stores it again.
#include "console/console.h"
#include "console/output.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "interp/interpreter.h"
#include "program/editing.h"
#include "program/line_range.h"
#include "program/program_store.h"

void stmt_edit(Token*& cursor) {
    if (run_state.program_running) { raise_error("Illegal direct"); return; }
    cursor++;
    bool by_error_line = is_ident(cursor, "ERL");
    uint32_t number;
    if (by_error_line) {
        if (error_state.error_line == 0) { raise_error("No error line"); return; }
        number = error_state.error_line;
    } else if (cursor->kind == TK_NUMBER) {
        if (!range_bound(cursor, "Line number too large", &number)) return;
    } else {
        raise_error("Syntax error");
        return;
    }
    cursor++;
    if (!is_statement_end(cursor)) { raise_error("Syntax error"); return; }

    uint32_t index;
    if (find_line(number, &index)) {
        print_line_number(number);
        console_put_char(' ');
        console_put_string(line_index[index].record->text);
        // Back to the first row of the logical line the text now fills
        // (it may have wrapped, and the area may have scrolled).
        TextArea a = effective_text_area();
        uint32_t row = console.cursor_row;
        while (row > a.top && row < SHADOW_ROWS && console.continuation[row]) row--;
        console.cursor_row = row;
        console.cursor_column = a.left;
    } else if (by_error_line) {
        raise_error("Undefined line number");
        return;
    } else {
        print_line_number(number);
        console_put_char(' ');
    }
    interp.suppress_ready = true;
}
