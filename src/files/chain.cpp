// CHAIN: run another program, keeping the variables that COMMON named (or
// all of them), optionally merging it into the current one.
#include <cstring>

#include "console/console.h"
#include "console/output.h"
#include "eval/data_arena.h"
#include "eval/evaluate.h"
#include "eval/user_functions.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "files/file_names.h"
#include "files/common_list.h"
#include "files/file_statements.h"
#include "files/program_files.h"
#include "graphics/graphics_statements.h"
#include "program/dialect.h"
#include "program/line_range.h"
#include "program/program_store.h"

namespace {

struct ChainRequest {
    char name[NAME_LIMIT + 1 + 4];  // room for the classic dialect's ".BAS"
    bool merge, all, has_start, has_delete;
    int64_t start;
    LineRange range;
};

// Opens the program to chain to. The classic dialect adds ".BAS" to a name
// without an extension, and tries ".bas" after it.
OpenResult open_chained_program(char* name, FileHandle* handle) {
    size_t typed = std::strlen(name);
    if (!classic_mode) return open_regular_file(name, handle);
    if (!add_default_extension(name, ".BAS")) return OpenResult::Missing;
    OpenResult opened = open_regular_file(name, handle);
    if (opened != OpenResult::Missing || !name[typed]) return opened;
    std::strcpy(name + typed, ".bas");
    return open_regular_file(name, handle);
}

// The variable store keeps only what COMMON named, in its order.
void keep_common_variables() {
    Descriptor* table = descriptor_table();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < data_arena.descriptor_count; i++) {
        if (!in_common_list(table[i])) continue;
        if (kept != i) std::memcpy(&table[kept], &table[i], sizeof(Descriptor));
        kept++;
    }
    data_arena.descriptor_count = kept;
    data_arena.generation++;
}

// DELETE [n][-[m]] with line-number literals.
bool parse_delete_range(Token*& cursor, LineRange* range) {
    if (cursor->kind != KW_DELETE) { raise_error("Syntax Error"); return false; }
    cursor++;
    bool has_low = cursor->kind == TK_NUMBER;
    range->low = 0;
    if (has_low && !range_bound(cursor++, "Illegal function call", &range->low)) return false;
    if (cursor->kind != '-') {
        range->high = range->low;
        if (!has_low) { raise_error("Syntax Error"); return false; }
        return true;
    }
    cursor++;
    range->high = LAST_LINE_NUMBER;
    bool has_high = cursor->kind == TK_NUMBER;
    if (has_high && !range_bound(cursor++, "Illegal function call", &range->high)) return false;
    if (!has_low && !has_high) { raise_error("Syntax Error"); return false; }
    if (range->low > range->high) { raise_error("Illegal function call"); return false; }
    return true;
}

// [, [line] [, [ALL] [, DELETE range]]]
bool parse_chain_options(Token*& cursor, ChainRequest* r) {
    if (cursor->kind != ',') return true;
    cursor++;
    if (!is_statement_end(cursor) && cursor->kind != ',') {
        r->start = evaluate_integer(cursor);
        if (error_state.error_pending) return false;
        r->has_start = true;
    }
    if (cursor->kind != ',') return true;
    cursor++;
    if (cursor->kind == TK_END || cursor->kind == ':') return true;
    if (is_ident(cursor, "ALL")) {
        r->all = true;
        cursor++;
        if (cursor->kind != ',') return true;
    } else if (cursor->kind != ',') {
        raise_error("Syntax Error");
        return false;
    }
    cursor++;
    r->has_delete = true;
    return parse_delete_range(cursor, &r->range);
}

bool delete_chain_range(const LineRange& range) {
    drop_token_caches();
    uint32_t first, end;
    range_indexes(range, &first, &end);
    if (first == end) { raise_error("Illegal function call"); return false; }
    delete_lines(first, end);
    return true;
}

// The run-time state a chained program starts with.
void reset_for_chained_program(bool merge) {
    for_stack.depth = 0;
    gosub_stack.depth = 0;
    while_stack.depth = 0;
    reset_data_pointer();
    console_reset_windows();
    output_target = {nullptr, nullptr};
    run_state.run_halted = false;
    run_state.break_stopped = false;
    error_state.error_line = 0;
    if (!merge) {
        forget_absent_scalars();
        std::memset(data_arena.def_type, default_numeric_type(), sizeof data_arena.def_type);
        clear_user_functions();
    }
    clear_common_list();
    clear_image_slots();  // the pictures of one program are not the next one's
}

void continue_in_chained_program(const ChainRequest& r) {
    uint32_t index = 0;
    if (r.has_start && r.start >= 0) {
        if (r.start > LAST_LINE_NUMBER || !find_line(static_cast<uint32_t>(r.start), &index)) {
            raise_error("Undefined line");
            return;
        }
    }
    if (index >= program_store.line_count) {  // an empty program: nothing to run
        run_state.run_halted = true;
        return;
    }
    set_position(static_cast<int32_t>(index), 0);
}

}  // namespace

void stmt_chain(Token*& cursor) {
    cursor++;
    ChainRequest r = {};
    r.merge = cursor->kind == KW_MERGE;
    if (r.merge) cursor++;
    if (!name_argument(cursor, r.name, NAME_LIMIT) || !parse_chain_options(cursor, &r)) return;
    if (!statement_ends_here(cursor)) return;
    if (r.has_delete && !r.merge) { raise_error("Illegal function call"); return; }
    // A file that cannot be read, or holds no program, changes nothing: the
    // error can be trapped and the program goes on with its variables.
    FileHandle handle;
    OpenResult opened = open_chained_program(r.name, &handle);
    if (error_state.error_pending || !report_program_open(opened)) return;
    if (!file_holds_program(handle)) {
        close_file(handle, false);
        return;
    }
    if (!r.all) keep_common_variables();
    if (r.has_delete && !delete_chain_range(r.range)) {
        close_file(handle, false);
        return;
    }
    if (!r.merge) clear_program();
    bool ok = read_program_lines(handle);
    close_file(handle, false);
    if (ok) {
        reset_for_chained_program(r.merge);
        continue_in_chained_program(r);
    }
    if (error_state.error_pending) leave_replaced_program();
}
