// BSAVE and BLOAD: memory images of up to 65535 bytes. The file holds a
// 7-byte head (0xFD, segment 0, the low 16 bits of the address, the
// length), the bytes, the head again and 0x1A.
#include <cstring>

#include "console/pending_scrolls.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "files/file_names.h"
#include "files/file_statements.h"
#include "files/file_writer.h"
#include "platform/files.h"
#include "platform/process_memory.h"

namespace {

constexpr int HEAD_SIZE = 7;
constexpr uint8_t IMAGE_MARK = 0xFD;
constexpr uint8_t END_MARK = 0x1A;
constexpr int64_t LONGEST_IMAGE = 65535;
constexpr uint64_t LOWEST_LOAD_ADDRESS = 65536;

uint8_t image_bytes[LONGEST_IMAGE];

void put_u16(uint8_t* at, uint64_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

bool comma_then_integer(Token*& cursor, int64_t* out) {
    if (cursor->kind != ',') { raise_error("Expected ,"); return false; }
    cursor++;
    *out = evaluate_integer(cursor);
    return !error_state.error_pending;
}

}  // namespace

// The file is complete or not there at all: a memory range that cannot be
// read, or a failed write, leaves the old file of that name as it was.
void stmt_bsave(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1];
    int64_t address, length;
    if (!name_argument(cursor, name, NAME_LIMIT) || !comma_then_integer(cursor, &address) ||
        !comma_then_integer(cursor, &length) || !statement_ends_here(cursor))
        return;
    if (address <= 0 || length < 1 || length > LONGEST_IMAGE) { raise_error("Illegal function call"); return; }
    uint8_t head[HEAD_SIZE + 1] = {IMAGE_MARK, 0, 0};
    put_u16(head + 3, static_cast<uint64_t>(address));
    put_u16(head + 5, static_cast<uint64_t>(length));
    head[HEAD_SIZE] = END_MARK;
    FileWriter w;
    if (!begin_file(&w, name)) return;
    uint64_t n = static_cast<uint64_t>(length);
    settle_pixels();
    if (copy_from_own_memory(static_cast<uint64_t>(address), image_bytes, n) < n) w.failed = true;
    put_bytes(&w, head, HEAD_SIZE);
    put_bytes(&w, image_bytes, n);
    put_bytes(&w, head, HEAD_SIZE + 1);
    if (!finish_file(&w)) raise_error("Disk I/O error");
}

void stmt_bload(Token*& cursor) {
    cursor++;
    char name[NAME_LIMIT + 1];
    if (!name_argument(cursor, name, NAME_LIMIT)) return;
    int64_t address = -1;
    if (cursor->kind == ',') {
        cursor++;
        address = evaluate_integer(cursor);
        if (error_state.error_pending) return;
    }
    if (!statement_ends_here(cursor)) return;
    FileHandle h = open_file_for_mode(name, MODE_INPUT);
    if (h == NO_FILE) { raise_error("File not found"); return; }
    uint8_t head[HEAD_SIZE];
    if (read_file_bytes(h, head, HEAD_SIZE) < HEAD_SIZE || head[0] != IMAGE_MARK) {
        close_file(h, false);
        raise_error("Bad file mode");
        return;
    }
    if (address < 0) address = head[3] | head[4] << 8;
    if (static_cast<uint64_t>(address) < LOWEST_LOAD_ADDRESS) {
        close_file(h, false);
        raise_error("Illegal function call");
        return;
    }
    int64_t n = head[5] | head[6] << 8;
    int64_t got = read_file_bytes(h, image_bytes, n);
    close_file(h, false);
    settle_pixels();
    uint64_t stored = copy_to_own_memory(static_cast<uint64_t>(address), image_bytes, static_cast<uint64_t>(got));
    if (got < n || stored < static_cast<uint64_t>(got)) raise_error("Disk I/O error");
}
