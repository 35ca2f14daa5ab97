// Writing and loading the packed program block. The loader trusts nothing
// in the block: every count and length is checked against the limits of
// the program store and against what is left of the block.
#include "files/packed_program.h"

#include <cstring>

#include "exec/error_state.h"
#include "interp/interpreter.h"
#include "platform/executable_file.h"
#include "program/dialect.h"
#include "program/program_store.h"

namespace {

const char BLOCK_MARKER[] = "BAS2";

// The top bit of the line count says the program was made in classic mode;
// a count never needs it.
constexpr uint32_t CLASSIC_PROGRAM = 0x80000000u;

bool write_head(ExecutableFile file, const char* first4, uint32_t second) {
    uint8_t head[PACKED_HEAD_BYTES];
    std::memcpy(head, first4, 4);
    put_little_endian(head + 4, second, 4);
    return write_exact(file, head, sizeof head);
}

bool write_line(ExecutableFile file, const ProgramLine* line) {
    uint8_t record[PACKED_HEAD_BYTES + MAX_CLASSIC_LINE_TEXT];
    put_little_endian(record, line->number, 4);
    put_little_endian(record + 4, line->length, 4);
    std::memcpy(record + PACKED_HEAD_BYTES, line->text, line->length);
    return write_exact(file, record, PACKED_HEAD_BYTES + line->length);
}

// Reads and stores the lines; false on any fault of the block or of the
// insertion. remaining counts the block bytes after the head.
bool load_lines(ExecutableFile file, uint32_t count, uint64_t remaining) {
    for (uint32_t i = 0; i < count; i++) {
        uint8_t head[PACKED_HEAD_BYTES];
        if (remaining < PACKED_HEAD_BYTES || !read_exact(file, head, sizeof head)) return false;
        uint64_t number = get_little_endian(head, 4);
        uint64_t length = get_little_endian(head + 4, 4);
        if (number > LAST_LINE_NUMBER || length > line_text_limit() || length > remaining - PACKED_HEAD_BYTES)
            return false;
        char text[MAX_CLASSIC_LINE_TEXT];
        if (!read_exact(file, text, length)) return false;
        store_line(static_cast<uint32_t>(number), text, static_cast<uint32_t>(length));
        if (error_state.error_pending) return false;
        remaining -= PACKED_HEAD_BYTES + length;
    }
    return remaining == 0;
}

}  // namespace

bool write_packed_program(ExecutableFile file, uint64_t* block_length) {
    uint32_t count = program_store.line_count | (classic_mode ? CLASSIC_PROGRAM : 0);
    if (!write_head(file, BLOCK_MARKER, count)) return false;
    uint64_t length = PACKED_HEAD_BYTES;
    for (uint32_t i = 0; i < program_store.line_count; i++) {
        const ProgramLine* line = line_index[i].record;
        if (!write_line(file, line)) return false;
        length += PACKED_HEAD_BYTES + line->length;
    }
    *block_length = length;
    return true;
}

bool write_packed_trailer(ExecutableFile file, uint64_t block_length) {
    uint8_t trailer[PACKED_TRAILER_BYTES];
    std::memcpy(trailer, PACKED_MAGIC, PACKED_MAGIC_BYTES);
    put_little_endian(trailer + PACKED_MAGIC_BYTES, block_length, 8);
    return write_exact(file, trailer, sizeof trailer);
}

bool load_packed_program() {
    if (!interp.packed_program_present || interp.packed_program_length < PACKED_HEAD_BYTES) return false;
    ExecutableFile file = open_own_executable();
    if (file.handle < 0) return false;
    uint8_t head[PACKED_HEAD_BYTES];
    bool ok = executable_file_seek(file, interp.packed_program_offset) && read_exact(file, head, sizeof head) &&
              std::memcmp(head, BLOCK_MARKER, 4) == 0;
    uint64_t count = ok ? get_little_endian(head + 4, 4) : 0;
    bool classic = count & CLASSIC_PROGRAM;
    count &= ~static_cast<uint64_t>(CLASSIC_PROGRAM);
    if (ok && count <= MAX_PROGRAM_LINES) {
        clear_program();
        if (classic) set_classic_mode(true);
        ok = load_lines(file, static_cast<uint32_t>(count), interp.packed_program_length - PACKED_HEAD_BYTES);
    } else {
        ok = false;
    }
    close_executable_file(file);
    return ok;
}
