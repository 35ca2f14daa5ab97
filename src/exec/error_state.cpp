// raise_error and the ERR numbers derived from message texts.
#include "exec/error_state.h"

#include <cstring>

#include "console/console.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "program/dialect.h"

ErrorState error_state = {false, nullptr, -1, 0};

namespace {

struct ErrorNumber {
    const char* message;
    int64_t number;
};

// Searched in order; the first row whose text equals the message wins.
const ErrorNumber error_numbers[] = {
    {"NEXT without FOR", 1},
    {"Syntax error", 2},
    {"Syntax Error", 2},
    {"RETURN without GOSUB", 3},
    {"Out of DATA", 4},
    {"Illegal function call", 5},
    {"Overflow", 6},
    {"Out of memory", 7},
    {"Undefined line number", 8},
    {"Subscript out of range", 9},
    {"Wrong number of subscripts", 9},
    {"Duplicate definition", 10},
    {"Division by zero", 11},
    {"Type mismatch", 13},
    {"Out of string space", 14},
    {"String too long", 15},
    {"Undefined user function", 18},
    {"Can't continue", 17},
    {"Bad file number", 52},
    {"Bad file name", 52},
    {"File not found", 53},
    {"Bad file mode", 54},
    {"Device unavailable", 68},
};

}  // namespace

int64_t error_number_for_message(const char* message) {
    if (!message) return 0;
    for (const ErrorNumber& e : error_numbers)
        if (std::strcmp(e.message, message) == 0) return e.number;
    return 255;
}

int64_t error_code() {
    if (error_state.error_number >= 0) return error_state.error_number;
    return error_number_for_message(error_state.error_message);
}

void raise_error(const char* message) {
    if (error_state.error_pending) return;
    error_state.error_number = -1;
    error_state.error_message = message;
    if (!run_state.program_running) error_state.error_line = 0;
    // The classic dialect says nothing of an error its handler takes.
    if (classic_mode && error_is_trapped()) {
        error_state.error_pending = true;
        return;
    }
    if (classic_mode) console_start_line();
    console_put_string(message);
    // A running program's line is completed with " in " and the number by
    // the run loop's caller.
    if (!run_state.program_running) console_put_char(13);
    error_state.error_pending = true;
}

bool arithmetic_fault_goes_on(const char* message) {
    if (!classic_mode || error_state.error_pending || error_is_trapped()) {
        raise_error(message);
        return false;
    }
    console_put_string(message);  // where the cursor is, as the classic interpreter wrote it
    console_put_char(13);
    return true;
}
