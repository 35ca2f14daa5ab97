// The interpreter thread: start-up, autostart and the direct loop.
#pragma once
#include <cstdint>
#include <cstddef>

struct InterpreterState {
    bool packed_program_present;
    uint64_t packed_program_offset;  // where the packed block starts in the executable
    uint64_t packed_program_length;
    bool classic_at_start;  // --classic, or a stand-alone program made in classic mode
    int exit_status;  // the process's exit status once the session ends
    char autostart_name[128];
    char startup_path[1040];  // full name of STARTUP.BAS beside the executable
    char direct_line_buffer[256];
    bool auto_mode;
    bool auto_first;
    uint64_t auto_line;
    int64_t auto_increment;
    bool suppress_ready;
};
extern InterpreterState interp;

// The data arena as the host sized it.
struct ArenaBounds {
    uint8_t* data_base;
    uint64_t data_size;
    uint8_t* code_base;
};
extern ArenaBounds arenas;

int interpreter_main();
// Ends the session with an exit status, as closing the window does: the
// running program stops, the files are closed, the snapshots written, and
// the process ends with that status.
void end_interpreter(int status);
// A fresh interpreter in the host's arenas: no program, no variables, no
// open files, nothing left of a run (stacks, traps, timers, debugging aids,
// the error), the console's colours and cursor as at start-up, the clock
// from zero. Start-up, the unit tests and the fuzz harnesses all begin here.
void reset_to_fresh_interpreter();
// The fresh interpreter and, unless a packed program is to run, the banner.
void interpreter_start();
void execute_direct_line(char* text);
void clear_variables();
// Everything RUN resets besides the variables and the files.
void reset_run_time_state();
void run_program();
// RUN from the line at index; keep_files leaves the open files open.
void run_program_at(uint32_t index, bool keep_files);
void continue_program(struct Token*& cursor);
