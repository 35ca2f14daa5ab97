// GET # and PUT #: one record of a RANDOM channel between the file and the
// channel's record buffer. Record n starts at byte record length * (n - 1).
#include "files/record_io.h"

#include <cstring>

#include "exec/error_state.h"
#include "files/channels.h"

namespace {

// The channel and its record, with the file positioned at the record.
FileChannel* position_at_record(Token*& cursor, uint32_t* record) {
    cursor++;  // GET or PUT
    FileChannel* c = resolve_random_channel(cursor);
    if (!c) return nullptr;
    *record = record_number_argument(c, cursor);
    if (error_state.error_pending) return nullptr;
    int64_t offset = static_cast<int64_t>(c->record_length) * (static_cast<int64_t>(*record) - 1);
    if (!seek_file(c->handle, offset)) { raise_error("Disk I/O error"); return nullptr; }
    return c;
}

void record_done(FileChannel* c, uint32_t record) {
    c->current_record = record;
    c->byte_count = record;
    c->count = c->record_length;
    c->pos = 0;
    c->column = 0;
}

}  // namespace

void stmt_get_record(Token*& cursor) {
    uint32_t record;
    FileChannel* c = position_at_record(cursor, &record);
    if (!c) return;
    std::memset(c->record_buffer, 0, c->record_length);
    // Past the end of the file the missing bytes stay zero.
    int64_t got = read_file_bytes(c->handle, c->record_buffer, c->record_length);
    c->at_end = got < c->record_length ? 1 : 0;
    record_done(c, record);
}

void stmt_put_record(Token*& cursor) {
    uint32_t record;
    FileChannel* c = position_at_record(cursor, &record);
    if (!c) return;
    if (write_file_bytes(c->handle, c->record_buffer, c->record_length) < c->record_length) {
        raise_error("Disk I/O error");
        return;
    }
    c->at_end = 0;
    record_done(c, record);
}
