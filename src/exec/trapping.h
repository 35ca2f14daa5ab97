// Error and break trapping, and the event timers that fire between
// statements.
#pragma once
#include <cstdint>

enum HandlerKind : uint8_t { HANDLER_ERROR = 1, HANDLER_BREAK = 2 };

struct HandlerFrame {
    uint8_t kind;
    int32_t line;    // line index where the event happened
    uint32_t token;  // token index to resume at
};

constexpr int HANDLER_DEPTH = 8;

struct TrapState {
    int64_t on_error_target;  // 0: no trapping
    int64_t on_break_target;
    HandlerFrame frames[HANDLER_DEPTH];
    uint32_t depth;
};
extern TrapState trap_state;

bool push_handler_frame(uint8_t kind, int32_t line, uint32_t token);
bool handler_frame_on_stack(uint8_t kind);
// Whether an error raised now goes to the ON ERROR handler.
bool error_is_trapped();
// Forgets the targets and empties the handler stack (RUN).
void reset_trapping();

// Bit n set while timer n is enabled with an interval and a handler.
extern uint8_t armed_timer_mask;
// Fires a due timer's GOSUB; true when one fired (the position moved).
bool poll_timers();
// Clears all eight timers and the mask (RUN).
void reset_event_timers();
