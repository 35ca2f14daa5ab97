// The body of the interpreter thread: start-up and banner, the autostart
// program, and the direct loop that reads, executes and says "Ready.".
#include "interp/function_keys.h"
#include "exec/event_timers.h"
#include "interp/interpreter.h"

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "eval/data_arena.h"
#include "eval/random.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "files/channels.h"
#include "files/packed_program.h"
#include "interp/clock.h"
#include "interp/host_link.h"
#include "interp/key_queue.h"
#include "interp/line_editor.h"
#include "platform/platform.h"
#include "program/dialect.h"
#include "program/program_store.h"
#include "sound/sound.h"

InterpreterState interp;
ArenaBounds arenas;
HostLink host_link = {};

void install_host_link(const HostLink& link) {
    host_link = link;
    // The hooks that are read per character or per key stay beside their
    // readers.
    console.transcript = link.transcript;
    entered_line_hook = link.entered_line;
    editor_key_hook = link.editor_key;
    key_queue.source = link.keys;
    key_queue.running_low = link.keys_running_low;
    sound_bell = link.bell;
}

namespace {

// The banner's free-memory figure, with a comma between groups of three.
void print_grouped(uint64_t n) {
    char digits[32];
    int count = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(n));
    for (int i = 0; i < count; i++) {
        if (i > 0 && (count - i) % 3 == 0) console_put_char(',');
        console_put_char(static_cast<uint8_t>(digits[i]));
    }
}

void print_line(const char* text) {
    console_put_string(text);
    console_put_char(13);
}

// The prompt; in the classic dialect it starts a line of its own.
void print_ready() {
    if (classic_mode) console_start_line();
    print_line("Ready.");
}

void print_banner() {
    print_line("Line by line, the machine is yours.");
    print_line("Written by the Corvale BASIC team.");
    print_line("");
    print_line("Corvale BASIC v2.0");
    print_grouped(arenas.data_size - DESCRIPTOR_TABLE_BYTES);
    print_line(" bytes free.");
    print_line("");
}

void run_loaded_program() {
    char run[] = "RUN";
    execute_direct_line(run);
}

// LOAD "name" followed by RUN when it loaded cleanly; false when it could
// not be loaded or its run ended with an untrapped error.
bool load_and_run(const char* name) {
    char command[sizeof interp.direct_line_buffer];
    std::snprintf(command, sizeof command, "LOAD \"%s\"", name);
    execute_direct_line(command);
    if (!error_state.error_pending) run_loaded_program();
    return !error_state.error_pending;
}

// One pass of AUTO numbering; false when AUTO ended instead of offering.
bool offer_auto_number() {
    if (!interp.auto_first) {
        uint64_t next = interp.auto_line + static_cast<uint64_t>(interp.auto_increment);
        if (interp.auto_line > LAST_LINE_NUMBER ||
            static_cast<uint64_t>(interp.auto_increment) > LAST_LINE_NUMBER - interp.auto_line) {
            interp.auto_mode = false;
            print_ready();
            return false;
        }
        interp.auto_line = next;
    }
    interp.auto_first = false;
    if (interp.auto_line > LAST_LINE_NUMBER) {
        interp.auto_mode = false;
        print_ready();
        return false;
    }
    print_line_number(interp.auto_line);
    console_put_char(' ');
    return true;
}

bool is_program_line(const char* text) {
    while (*text == ' ') text++;
    return *text >= '0' && *text <= '9';
}

void direct_loop() {
    while (!stop_is_requested()) {
        if (interp.auto_mode && !offer_auto_number()) continue;
        int32_t length = edit_line(interp.direct_line_buffer, sizeof interp.direct_line_buffer);
        if (stop_is_requested()) return;
        if (length < 0) {
            interp.auto_mode = false;
            console_put_char(13);
            print_ready();
            continue;
        }
        execute_direct_line(interp.direct_line_buffer);
        if (interp.auto_mode) continue;
        if (interp.suppress_ready) {
            interp.suppress_ready = false;
            continue;
        }
        if (!is_program_line(interp.direct_line_buffer)) print_ready();
    }
}

}  // namespace

void end_interpreter(int status) {
    interp.exit_status = status;
    run_state.run_halted = true;
    request_stop();
}

void reset_to_fresh_interpreter() {
    close_all_channels();
    clock_reset_zero();
    file_wait_abandoned = break_ends_wait;
    data_arena_init(arenas.data_base, arenas.data_size);
    clear_variables();
    program_store_init(arenas.code_base);
    console_reset_fresh();
    reset_function_keys();
    install_key_trap();
    reset_run_time_state();
    reset_trapping();
    reset_debugging_aids();
    reset_random();
    run_state = {};
    run_state.current_line = -1;
    error_state = {false, nullptr, -1, 0};
}

void interpreter_start() {
    reset_to_fresh_interpreter();
    if (interp.packed_program_present) return;
    print_banner();
    if (interp.classic_at_start) {
        set_classic_mode(true);
        print_line("Classic mode.");
    }
}

int interpreter_main() {
    interpreter_start();
    if (interp.packed_program_present) {
        bool loaded = load_packed_program();
        if (loaded) run_loaded_program();
        if (!loaded || error_state.error_pending) interp.exit_status = 1;
        close_all_channels();
        // Its music is heard to the end before the window goes.
        wait_for_queue(0);
        if (host_link.close_request) host_link.close_request();
        return 0;
    }
    if (interp.autostart_name[0]) {
        // The program named on the command line tells the shell how it went.
        if (!load_and_run(interp.autostart_name)) interp.exit_status = 1;
    } else if (interp.startup_path[0] && platform_file_readable(interp.startup_path)) {
        load_and_run(interp.startup_path);
    }
    if (!stop_is_requested()) print_ready();
    direct_loop();
    close_all_channels();  // what is still waiting reaches the files
    return 0;
}
