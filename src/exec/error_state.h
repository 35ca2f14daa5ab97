// The one process-wide error state. Every failure goes through raise_error;
// callers test error_pending after each step and return.
#pragma once
#include <cstdint>

struct ErrorState {
    bool error_pending;
    const char* error_message;  // static text of the last error, or nullptr
    int64_t error_number;       // set by ERROR n; -1: derive ERR from the message
    uint32_t error_line;        // ERL: 0 for a direct statement
};

extern ErrorState error_state;

// Reports an error: prints the message at once and sets error_pending.
// While an error is pending further errors are ignored.
void raise_error(const char* message);

// A division by zero or an overflow of real arithmetic. The classic dialect
// prints the message and a line end and lets the expression go on
// with the largest value of the result's sign, returning true; otherwise,
// and when ON ERROR takes it, it is raise_error and false.
bool arithmetic_fault_goes_on(const char* message);

// ERR as the language reads it.
int64_t error_code();

// The number that ERR derives from a message text (255 for unknown texts).
int64_t error_number_for_message(const char* message);
