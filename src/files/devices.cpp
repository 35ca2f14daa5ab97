// RESET and the control strings of IOCTL and IOCTL$, which no file or
// device here takes.
#include "eval/arguments.h"
#include "eval/builtins.h"
#include "exec/error_state.h"
#include "files/channels.h"
#include "files/file_statements.h"

void stmt_reset(Token*& cursor) {
    cursor++;
    if (!is_statement_end(cursor)) { raise_error("Syntax Error"); return; }
    close_all_channels();
}

// IOCTL [#]n, control$: the file must be open; then, like a device driver
// without control strings, it refuses.
void stmt_ioctl(Token*& cursor) {
    cursor++;
    if (!resolve_channel(cursor, true)) return;
    if (!expect_comma(cursor)) return;
    Value control;
    if (string_argument(cursor, &control)) raise_error("Illegal function call");
}

void function_ioctl(Token*& cursor, Value&) {
    if (!expect_open(cursor) || !resolve_channel(cursor, true) || !expect_close(cursor)) return;
    raise_error("Illegal function call");
}
