// A fresh interpreter for unit tests, as start-up makes it, in arenas of
// the test's own and a framebuffer kept from test to test (cleared).
#pragma once
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "interp/interpreter.h"
#include "program/program_store.h"

inline void prepare_test_interpreter() {
    constexpr uint64_t data_size = 4u << 20;
    if (!arenas.code_base) {
        create_framebuffer(1024, 768);
        arenas.code_base = static_cast<uint8_t*>(std::aligned_alloc(4096, CODE_ARENA_SIZE));
        arenas.data_base = static_cast<uint8_t*>(std::aligned_alloc(4096, data_size));
        arenas.data_size = data_size;
    }
    reset_to_fresh_interpreter();
    console_clear_all();  // the framebuffer is the last test's
}
