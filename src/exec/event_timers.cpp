// The eight event timers. Until ON TIMER arms one the mask stays 0 and the
// run loop never polls.
#include "exec/trapping.h"

uint8_t armed_timer_mask = 0;

bool poll_timers() { return false; }

void reset_event_timers() { armed_timer_mask = 0; }

#include "exec/error_state.h"
#include "program/token.h"

// ON ERROR, ON BREAK, ON TIMER and the TIMER(n) statement arrive with error
// trapping; until then they are not statements.
void stmt_on_event(Token*& cursor) {
    (void)cursor;
    raise_error("Syntax Error");
}

void stmt_timer(Token*& cursor) {
    (void)cursor;
    raise_error("Syntax Error");
}

void clear_timer_in_handler(uint8_t timer) { (void)timer; }
