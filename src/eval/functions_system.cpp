// Time, keyboard and system functions: TIMER, TIME$, DATE$, INKEY$, FRE,
// COMMANDLINEARG$, and the data arena's bounds LOMEM, HIMEM, FREEBOT and
// FREETOP.
#include <cstdint>

#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/functions.h"
#include "exec/error_state.h"
#include "exec/event_timers.h"
#include "interp/clock.h"
#include "interp/command_line.h"
#include "interp/key_queue.h"
#include "platform/platform.h"
#include "program/dialect.h"

namespace {

// Writes exactly two characters and no terminator. Small numbers get a leading zero, 7 giving
// "07", and higher digits are dropped, so 2015 gives "15".
void two_digits(char* p, int n) {
    p[0] = static_cast<char>('0' + n / 10 % 10);
    p[1] = static_cast<char>('0' + n % 10);
}

int64_t address(const uint8_t* p) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

// TIMER(n): the interval of event timer n in milliseconds.
void function_timer(Token*& cursor, Value& out) {
    int64_t n;
    if (!expect_open(cursor) || !integer_argument(cursor, &n) || !expect_close(cursor)) return;
    // The timers are numbered 0 to 7. The unsigned comparison refuses negative numbers as well,
    // and it must come before the cast to int, which could turn a large n into a valid one.
    if (static_cast<uint64_t>(n) > 7) { raise_error("Illegal function call"); return; }
    out = make_integer(timer_interval(static_cast<int>(n)));
}

// FRE(any): the argument is evaluated and ignored.
void function_fre(Token*& cursor, Value& out) {
    Value ignored;
    if (!expect_open(cursor)) return;
    evaluate(cursor, ignored, 1);
    if (error_state.error_pending || !expect_close(cursor)) return;
    // The size in bytes of the gap between the two free bounds of the arena at this moment, taken
    // after the argument was evaluated, so storage used by that evaluation is counted.
    out = make_integer(data_arena.free_top - data_arena.free_bottom);
}

void function_commandlinearg(Token*& cursor, Value& out) {
    int64_t n;
    if (!expect_open(cursor) || !integer_argument(cursor, &n) || !expect_close(cursor)) return;
    // The argument number is passed on as it stands. The text must end in a zero byte, by which
    // the loop below finds its length.
    const char* text = command_line_arg(n);
    uint64_t length = 0;
    while (text[length]) length++;
    string_result(text, length, out);
}

void value_timer(Token*&, Value& out) { out = make_real(clock_elapsed_seconds()); }

void value_time(Token*&, Value& out) {
    // The clock is read once, so that hour, minute and second belong to the same moment.
    LocalTime t = platform_local_time();
    // The zeros are places for the digits. There is no room for a terminator, and none is needed,
    // as the length 8 is passed along.
    char text[8] = {0, 0, ':', 0, 0, ':', 0, 0};
    two_digits(text, t.hour);
    two_digits(text + 3, t.minute);
    two_digits(text + 6, t.second);
    string_result(text, 8, out);
}

void value_date(Token*&, Value& out) {
    LocalTime t = platform_local_time();
    char text[10] = {0, 0, '-', 0, 0, '-', 0, 0, 0, 0};
    two_digits(text, t.month);
    two_digits(text + 3, t.day);
    // The year is written in two halves: 2015 / 100 gives "20", and two_digits keeps only the last
    // two digits of 2015 for "15". The order is month, day, year.
    two_digits(text + 6, t.year / 100);
    two_digits(text + 8, t.year);
    string_result(text, 10, out);
}

// Never waits; Esc gives the empty string and is reported by the next
// break poll.
void value_inkey(Token*&, Value& out) {
    uint16_t code;
    int32_t c = read_key_code_now(&code);
    if (c < 0) { out = make_string("", 0); return; }
    // The classic dialect tells special keys apart: CHR$(0) and the scan code.
    char bytes[2] = {static_cast<char>(c), 0};
    uint8_t scan = classic_mode ? classic_scan_code(code) : 0;
    if (scan) bytes[1] = static_cast<char>(scan);
    string_result(bytes, scan ? 2 : 1, out);
}

// The arena bounds are given to the program as plain integers holding machine addresses. The
// fields are read at each use, so the values follow changes in the arena.
void value_lomem(Token*&, Value& out) { out = make_integer(address(data_arena.lomem)); }
void value_himem(Token*&, Value& out) { out = make_integer(address(data_arena.himem)); }
void value_freebot(Token*&, Value& out) { out = make_integer(address(data_arena.free_bottom)); }
void value_freetop(Token*&, Value& out) { out = make_integer(address(data_arena.free_top)); }
