// The eight event timers, the statements that set them, and the other
// statements of error and break trapping (ERROR, ON ERROR, ON BREAK,
// RESUME). The handler stack and the targets are in trapping.h.
#pragma once
#include <cstdint>
#include "program/token.h"

constexpr int EVENT_TIMER_COUNT = 8;
constexpr int64_t MAX_EVENT_TIMER = EVENT_TIMER_COUNT - 1;

struct EventTimer {
    int64_t interval;  // milliseconds; 0: never set
    uint64_t due;      // millisecond clock value at which it becomes pending
    int64_t handler;   // ON TIMER(n) GOSUB line; 0: none
    bool enabled;
    bool in_handler;   // its GOSUB runs; cleared by that frame's RETURN
    bool pending;
};
extern EventTimer event_timers[EVENT_TIMER_COUNT];

// Milliseconds on the interpreter's elapsed-time clock.
uint64_t millisecond_clock();
int64_t timer_interval(int n);
// Reads TIMER(n) at the cursor (on the identifier TIMER): n, or -1 after an
// error.
int timer_number(Token*& cursor);

// TIMER(n) = ms, TIMER(n) ON, TIMER(n) OFF; the cursor stands on TIMER.
void stmt_timer(Token*& cursor);
// ON TIMER(n) GOSUB line; the cursor stands on TIMER.
void on_timer_gosub(Token*& cursor);
// The RETURN of a timer's or the PLAY event's GOSUB frame.
void clear_timer_in_handler(uint8_t timer);
// The GOSUB of an event to its handler's line, before the statement about
// to run; false, with no frame left, when it could not be made. The frame
// is marked with the event's number: a timer 0 to 7, PLAY_EVENT, or key k
// as PLAY_EVENT + k.
bool event_gosub(uint8_t event, int64_t line);
// Fires an event that may run: marks it as in its handler and no longer
// pending, then makes its GOSUB; the mark is taken back when the GOSUB
// could not be made. True when it fired.
bool fire_event(uint8_t event, int64_t line, bool* in_handler, bool* pending);

// "GOSUB line" after an event's name: the line (0 disarms), or -1 after an
// error.
int64_t event_gosub_line(Token*& cursor);

// Key events (key_events.cpp): key 1 to 10 the function keys, 11 to 14 the
// cursor keys Up, Left, Right and Down.
constexpr int KEY_EVENT_COUNT = 14;
// KEY(n) ON|OFF|STOP; the cursor stands on '('.
void stmt_key_event(Token*& cursor);
// ON KEY(n) GOSUB line; the cursor stands on KEY.
void on_key_gosub(Token*& cursor);
// Fires the lowest pending key event that may run; true when one fired.
bool poll_key_events();
void clear_key_in_handler(int key);
void reset_key_events();
// Installs the trap through which pressed keys reach their events.
void install_key_trap();

// ON ERROR GOTO, ON BREAK GOTO, ON TIMER(n) GOSUB; the cursor stands on the
// word after ON.
void stmt_on_event(Token*& cursor);
void stmt_error(Token*& cursor);
void stmt_resume(Token*& cursor);
// Esc while INPUT or LINE INPUT waits: the ON BREAK handler, or a stop that
// CONT can repeat.
void input_break();
