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

// Bit n set while timer n is enabled with an interval and a handler,
// PLAY_EVENT_BIT while the PLAY event is trapped or held, and bit
// PLAY_EVENT + k while key k's event is on with a handler (KEY_EVENT_BITS).
extern uint32_t armed_event_mask;
constexpr uint8_t PLAY_EVENT = 8;  // the event number after the timers'
constexpr uint32_t PLAY_EVENT_BIT = 1u << PLAY_EVENT;
constexpr uint32_t KEY_EVENT_BITS = 0x3FFFu << (PLAY_EVENT + 1);
// Fires a pending key event's, a due timer's or the PLAY event's GOSUB;
// true when one fired (the position moved).
bool poll_events();
// Clears all eight timers and the mask (RUN).
void reset_event_timers();
