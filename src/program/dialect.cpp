// The dialect flag and the switch between the dialects.
#include "program/dialect.h"

#include <cstring>

#include "eval/data_arena.h"
#include "exec/run_state.h"
#include "interp/key_queue.h"
#include "program/program_store.h"

bool classic_mode = false;

void set_classic_mode(bool on) {
    classic_mode = on;
    classic_keys.store(on);
    std::memset(data_arena.def_type, default_numeric_type(), sizeof data_arena.def_type);
    if (!run_state.program_running) drop_token_caches();
}
