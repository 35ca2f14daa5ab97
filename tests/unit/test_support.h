// A minimal interpreter for unit tests: a framebuffer and console (errors are
// printed), a code arena and a data arena, and a clean error state.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "program/program_store.h"

inline void prepare_test_interpreter() {
    static uint8_t* code = nullptr;
    static uint8_t* data = nullptr;
    constexpr uint64_t data_size = 4u << 20;
    if (!code) {
        create_framebuffer(1024, 768);
        code = static_cast<uint8_t*>(std::aligned_alloc(4096, CODE_ARENA_SIZE));
        data = static_cast<uint8_t*>(std::aligned_alloc(4096, data_size));
    }
    console_reset();
    program_store_init(code);
    data_arena_init(data, data_size);
    error_state = {false, nullptr, -1, 0};
}
