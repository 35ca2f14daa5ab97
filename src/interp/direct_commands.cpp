// A typed line: a numbered line is stored; otherwise its first word may be
// one of the commands that exist only there, or the line runs as direct
// statements. Also RUN, CONT, CLEAR, NEW and AUTO.
#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/user_functions.h"
#include "exec/debug_aids.h"
#include "exec/error_state.h"
#include "exec/listings.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "files/channels.h"
#include "files/common_list.h"
#include "files/program_files.h"
#include "files/file_statements.h"
#include "graphics/graphics_statements.h"
#include "graphics/graphics_state.h"
#include "interp/interpreter.h"
#include "program/dialect.h"
#include "program/editing.h"
#include "program/program_store.h"
#include "program/tokenizer.h"
#include "sound/sound_statements.h"

namespace {

void store_numbered_line(const char* p) {
    uint64_t number = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        uint64_t d = static_cast<uint64_t>(*p - '0');
        if (number > (LAST_LINE_NUMBER - d) / 10) {
            raise_error("Line number too large");
            return;
        }
        number = number * 10 + d;
    }
    while (*p == ' ') p++;
    store_line(static_cast<uint32_t>(number), p, static_cast<uint32_t>(std::strlen(p)));
}

void command_auto(Token*& cursor) {
    cursor++;
    int64_t start = 10, increment = 10;
    if (!is_statement_end(cursor) && cursor->kind != ',') {
        start = evaluate_integer(cursor);
        if (error_state.error_pending) return;
    }
    if (cursor->kind == ',') {
        cursor++;
        increment = evaluate_integer(cursor);
        if (error_state.error_pending) return;
    }
    if (start < 0 || start > static_cast<int64_t>(LAST_LINE_NUMBER) || increment <= 0) {
        raise_error("Illegal function call");
        return;
    }
    interp.auto_line = static_cast<uint64_t>(start);
    interp.auto_increment = increment;
    interp.auto_mode = true;
    interp.auto_first = true;
}

void command_new(Token*& cursor) {
    while (cursor->kind != TK_END) cursor++;
    reset_debugging_aids();
    close_all_channels();
    clear_variables();
    clear_program();
}

void command_run(Token*& cursor) {
    if (classic_mode) stmt_run(cursor);  // RUN line and RUN "file"
    else run_program();
}

struct DirectCommand {
    uint8_t code;
    void (*run)(Token*& cursor);  // nullptr: not available yet
};

// Commands honoured only as the first word of a typed line.
const DirectCommand direct_commands[] = {
    {KW_RUN, command_run},     {KW_AUTO, command_auto},     {KW_RENUM, command_renum},
    {KW_DELETE, stmt_delete},  {KW_MERGE, stmt_merge},         {KW_LIST, command_list},
    {KW_BREAK, command_break}, {KW_CONT, continue_program}, {KW_HELP, stmt_help},
    {KW_NEW, command_new},
};

const DirectCommand* direct_command_for(const Token* t) {
    for (const DirectCommand& c : direct_commands)
        if (c.code == t->kind) return &c;
    return nullptr;
}

void run_direct_statements() {
    run_state.program_running = false;
    run_state.current_line = -1;
    run_state.current_tokens = direct_tokens;
    run_state.current_token = 0;
    run_state.run_halted = false;
    run_loop();
    run_state.run_halted = false;
}

}  // namespace

void execute_direct_line(char* text) {
    error_state.error_pending = false;
    char* p = text;
    while (*p == ' ') p++;
    if (*p >= '0' && *p <= '9') {
        store_numbered_line(p);
        return;
    }
    int count = tokenize(text);
    std::memcpy(direct_tokens, tokenizer_output, static_cast<size_t>(count) * sizeof(Token));
    if (error_state.error_pending) return;
    Token* cursor = direct_tokens;
    // FIND = 3 and FIND(1) = 2 stay assignments to a variable FIND.
    if (is_ident(cursor, "FIND") && cursor[1].kind != '=' && cursor[1].kind != '(') {
        command_find(cursor);
        return;
    }
    if (const DirectCommand* c = direct_command_for(cursor)) {
        if (c->run) c->run(cursor);
        else raise_error("Syntax Error");
        return;
    }
    run_direct_statements();
}

void reset_run_time_state() {
    reset_data_pointer();
    gosub_stack.depth = 0;
    for_stack.depth = 0;
    while_stack.depth = 0;
    clear_user_functions();
    console_reset_windows();
    graphics_state.view_active = false;
    graphics_state.window_active = false;
    output_target = {nullptr, nullptr};
    reset_event_timers();
    reset_sound();
}

void clear_variables() {
    reset_data_arena();
    clear_common_list();
    clear_image_slots();
    error_state.error_pending = false;
}

void run_program() { run_program_at(0, false); }

void run_program_at(uint32_t index, bool keep_files) {
    if (index >= program_store.line_count) return;
    run_state.can_continue = false;
    run_state.skip_breakpoint_once = false;
    if (!keep_files) close_all_channels();
    clear_variables();
    reset_run_time_state();
    run_state.current_line = static_cast<int32_t>(index);
    run_state.program_running = true;
    run_state.run_halted = false;
    run_state.current_token = 0;
    run_state.break_stopped = false;
    error_state.error_line = 0;
    error_state.error_message = nullptr;
    error_state.error_number = -1;
    reset_trapping();
    prepare_line(static_cast<int32_t>(index));
    run_loop();
    run_state.program_running = false;
    run_state.run_halted = false;
    if (error_state.error_pending) complete_error_line();
    if (run_state.break_stopped) {
        if (classic_mode) console_start_line();
        console_put_string("Break");
        if (run_state.break_line_number) {
            console_put_string(" in ");
            print_line_number(run_state.break_line_number);
        }
        console_put_char(13);
        run_state.break_stopped = false;
    }
}

void continue_program(Token*& cursor) {
    cursor++;
    if (run_state.program_running || !run_state.can_continue ||
        run_state.continue_line >= program_store.line_count) {
        raise_error("Can't continue");
        return;
    }
    run_state.current_line = static_cast<int32_t>(run_state.continue_line);
    run_state.current_token = run_state.continue_token;
    run_state.skip_breakpoint_once = run_state.continue_token == 0;
    run_state.skip_breakpoint_line = run_state.continue_line;
    run_state.run_halted = false;
    run_state.break_stopped = false;
    run_state.program_running = true;
    run_state.can_continue = false;
    prepare_line(run_state.current_line);
    run_loop();
    run_state.program_running = false;
    run_state.run_halted = false;
    if (error_state.error_pending) complete_error_line();
}
