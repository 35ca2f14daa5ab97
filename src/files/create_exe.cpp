// CREATEEXE: copies the running executable byte for byte (older packed
// blocks included, which no loader reads) and appends the current program
// and its trailer. The copy is made beside the target and put in its place
// only when complete, so a failure or a kill leaves the old file, or none.
#include "console/console.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "files/file_names.h"
#include "files/file_writer.h"
#include "files/packed_program.h"
#include "files/program_files.h"
#include "platform/executable_file.h"
#include "program/program_store.h"

namespace {

constexpr size_t COPY_PIECE = 16384;
uint8_t copy_buffer[COPY_PIECE];

bool copy_whole_file(ExecutableFile from, ExecutableFile to, uint64_t size) {
    while (size > 0) {
        int64_t got = executable_file_read(from, copy_buffer, size < COPY_PIECE ? size : COPY_PIECE);
        if (got <= 0 || !write_exact(to, copy_buffer, static_cast<uint64_t>(got))) return false;
        size -= static_cast<uint64_t>(got);
    }
    return true;
}

// The executable's size, with its file pointer at the start; 0 on failure.
uint64_t rewound_size(ExecutableFile own) {
    uint64_t size = 0;
    if (!executable_file_size(own, &size) || !executable_file_seek(own, 0)) return 0;
    return size;
}

// Copies, appends and puts the result in place; false when anything failed
// on the way (nothing replaced).
bool write_target(ExecutableFile own, uint64_t size, ExecutableFile target) {
    bool ok = copy_whole_file(own, target, size);
    close_executable_file(own);
    uint64_t block_length = 0;
    ok = ok && write_packed_program(target, &block_length) && write_packed_trailer(target, block_length);
    return finish_executable_file(target, ok) && ok;
}

}  // namespace

void stmt_createexe(Token*& cursor) {
    if (run_state.program_running) { raise_error("Illegal direct"); return; }
    if (program_store.line_count == 0) { raise_error("No program"); return; }
    cursor++;
    char name[NAME_LIMIT + 1 + 4];
    if (!name_argument(cursor, name, NAME_LIMIT) || !statement_ends_here(cursor)) return;
    if (!name[0]) { raise_error("Bad file name"); return; }
    if (!add_default_extension(name, ".exe")) return;

    ExecutableFile own = open_own_executable();
    if (own.handle < 0) { raise_error("File not found"); return; }
    uint64_t size = rewound_size(own);
    if (size == 0) {
        close_executable_file(own);
        raise_error("Disk I/O error");
        return;
    }
    ExecutableFile target = create_executable_file(name, own);
    if (target.handle < 0) {
        close_executable_file(own);
        raise_output_refusal();
        return;
    }
    if (!write_target(own, size, target)) {
        raise_error("Disk I/O error");
        return;
    }
    console_put_string("Created ");
    console_put_string(name);
    console_put_char(13);
}
