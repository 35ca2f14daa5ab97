// The eight event timers. A timer is armed (its bit set in the mask) while
// it is enabled with an interval and a handler; the run loop polls before
// statements only while the mask is not 0, and a due timer fires as a GOSUB
// marked with the timer's number.
#include "exec/event_timers.h"

#include <cstring>

#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "interp/clock.h"
#include "sound/play_event.h"

EventTimer event_timers[EVENT_TIMER_COUNT];
uint32_t armed_event_mask = 0;

namespace {

void update_timer_mask(int n) {
    const EventTimer& t = event_timers[n];
    uint32_t bit = 1u << n;
    if (t.enabled && t.interval != 0 && t.handler != 0) armed_event_mask |= bit;
    else armed_event_mask &= ~bit;
}

// The new interval starts now.
void arm_timer(int n) {
    EventTimer& t = event_timers[n];
    t.enabled = true;
    t.pending = false;
    t.due = millisecond_clock() + static_cast<uint64_t>(t.interval);
    update_timer_mask(n);
}

bool fire_timer(int n) {
    EventTimer& t = event_timers[n];
    return fire_event(static_cast<uint8_t>(n), t.handler, &t.in_handler, &t.pending);
}

// Marks due timers pending, then fires the lowest-numbered one that may run.
bool poll_timers_in(uint32_t mask) {
    uint64_t now = millisecond_clock();
    for (int i = 0; i < EVENT_TIMER_COUNT; i++) {
        EventTimer& t = event_timers[i];
        if (!(mask & (1u << i))) continue;
        if (t.enabled && t.interval && t.handler && !t.in_handler && now >= t.due) {
            t.pending = true;
            t.due = now + static_cast<uint64_t>(t.interval);
        }
    }
    for (int i = 0; i < EVENT_TIMER_COUNT; i++) {
        EventTimer& t = event_timers[i];
        if (!(mask & (1u << i)) || !t.pending) continue;
        if (!t.enabled || !t.handler) { t.pending = false; continue; }
        if (t.in_handler) continue;
        return fire_timer(i);
    }
    return false;
}

}  // namespace

bool fire_event(uint8_t event, int64_t line, bool* in_handler, bool* pending) {
    *in_handler = true;
    *pending = false;
    if (event_gosub(event, line)) return true;
    *in_handler = false;
    return false;
}

bool event_gosub(uint8_t event, int64_t line) {
    if (gosub_stack.depth >= GOSUB_DEPTH) {
        raise_error("Out of memory");
        return false;
    }
    int d = gosub_stack.depth++;
    gosub_stack.frames[d] = {run_state.current_line, run_state.current_token};
    gosub_stack.timer_frame[d] = true;
    gosub_stack.timer_index[d] = event;
    gosub_stack.for_base[d] = static_cast<uint8_t>(for_stack.depth);
    goto_line(line);
    if (error_state.error_pending) {
        gosub_stack.depth--;
        gosub_stack.timer_frame[d] = false;
        // The failure belongs to the statement about to run: an error trap
        // resumes there, not at the statement before it (maybe on another line).
        run_state.statement_token = run_state.current_token;
        return false;
    }
    return true;
}

// Split so that (ticks * 1000) cannot overflow.
uint64_t millisecond_clock() {
    uint64_t ticks = clock_elapsed_ticks();
    return ticks / ticks_per_second * 1000 + ticks % ticks_per_second * 1000 / ticks_per_second;
}

int64_t timer_interval(int n) { return event_timers[n].interval; }

int timer_number(Token*& cursor) {
    if (!is_ident(cursor, "TIMER")) { raise_error("Syntax Error"); return -1; }
    cursor++;
    if (cursor->kind != '(') { raise_error("Expected ("); return -1; }
    cursor++;
    Value v;
    evaluate(cursor, v, 1);
    if (error_state.error_pending) return -1;
    if (cursor->kind != ')') { raise_error("Expected )"); return -1; }
    cursor++;
    int64_t n = value_to_integer(v);
    if (error_state.error_pending) return -1;
    if (n < 0 || n > MAX_EVENT_TIMER) { raise_error("Illegal function call"); return -1; }
    return static_cast<int>(n);
}

void stmt_timer(Token*& cursor) {
    int n = timer_number(cursor);
    if (n < 0) return;
    EventTimer& t = event_timers[n];
    if (cursor->kind == '=') {
        cursor++;
        int64_t ms = evaluate_integer(cursor);
        if (error_state.error_pending) return;
        if (ms < 1) { raise_error("Illegal function call"); return; }
        t.interval = ms;
        if (t.enabled) arm_timer(n);
        else update_timer_mask(n);
    } else if (cursor->kind == KW_ON) {
        cursor++;
        if (t.interval == 0) { raise_error("Illegal function call"); return; }
        arm_timer(n);
    } else if (is_ident(cursor, "OFF")) {
        cursor++;
        t.enabled = false;
        t.pending = false;
        update_timer_mask(n);
    } else {
        raise_error("Syntax Error");
    }
}

int64_t event_gosub_line(Token*& cursor) {
    if (cursor->kind != KW_GOSUB) { raise_error("Syntax error"); return -1; }
    cursor++;
    int64_t line = evaluate_integer(cursor);
    if (error_state.error_pending) return -1;
    if (line < 0) { raise_error("Illegal function call"); return -1; }
    return line;
}

void on_timer_gosub(Token*& cursor) {
    int n = timer_number(cursor);
    if (n < 0) return;
    int64_t line = event_gosub_line(cursor);
    if (line < 0) return;
    event_timers[n].handler = line;
    event_timers[n].pending = false;
    update_timer_mask(n);
}

void clear_timer_in_handler(uint8_t timer) {
    if (timer < EVENT_TIMER_COUNT) event_timers[timer].in_handler = false;
    else if (timer == PLAY_EVENT) play_event_returned();
    else clear_key_in_handler(timer - PLAY_EVENT);
}

void reset_event_timers() {
    std::memset(event_timers, 0, sizeof event_timers);
    armed_event_mask = 0;
    reset_play_event();
    reset_key_events();
}

// Pressed keys first, then the timers, then the PLAY event.
bool poll_events() {
    if (!run_state.program_running || run_state.run_halted || error_state.error_pending) return false;
    uint32_t mask = armed_event_mask;
    if (mask & KEY_EVENT_BITS) {
        if (poll_key_events()) return true;
        if (error_state.error_pending) return false;
    }
    if (mask & 0xFF) {
        if (poll_timers_in(mask)) return true;
        if (error_state.error_pending) return false;
    }
    return (mask & PLAY_EVENT_BIT) && poll_play_event();
}
