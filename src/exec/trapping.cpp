// The handler stack of error and break traps.
#include "exec/trapping.h"

#include "exec/error_state.h"
#include "exec/run_state.h"

TrapState trap_state;

bool push_handler_frame(uint8_t kind, int32_t line, uint32_t token) {
    if (trap_state.depth >= HANDLER_DEPTH) {
        raise_error("Too many nested handlers");
        return false;
    }
    trap_state.frames[trap_state.depth++] = {kind, line, token};
    return true;
}

bool handler_frame_on_stack(uint8_t kind) {
    for (uint32_t i = 0; i < trap_state.depth; i++)
        if (trap_state.frames[i].kind == kind) return true;
    return false;
}

bool error_is_trapped() {
    return trap_state.on_error_target != 0 && !handler_frame_on_stack(HANDLER_ERROR) && run_state.program_running;
}

void reset_trapping() {
    trap_state.on_error_target = 0;
    trap_state.on_break_target = 0;
    trap_state.depth = 0;
}
