// File channels #1 to #15: finding them from a [#]n argument, and the byte
// operations of sequential and record transfers. A write that the system
// refuses is "Disk I/O error"; the channel then remembers it, so that an
// OUTPUT file is not put in place of the old one when it is closed.
#include "files/channels.h"
#include "files/printer.h"

#include <cstring>

#include "console/output.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "interp/key_queue.h"

FileChannel channels[CHANNEL_COUNT];

namespace {

constexpr int64_t LAST_RECORD = 16777215;
constexpr uint32_t REFILLS_PER_BREAK_POLL = 16;

// Writes the bytes waiting in a sequential channel's buffer. After a failed
// write (already reported) the rest is dropped: the file is lost anyway.
void write_waiting_bytes(FileChannel* c) {
    int64_t n = c->pos;
    c->pos = 0;
    if (c->write_failed) return;
    if (write_file_bytes(c->handle, c->buffer, n) != n) {
        c->write_failed = true;
        raise_error("Disk I/O error");
    }
}

}  // namespace

FileChannel* resolve_channel(Token*& cursor, bool must_be_open) {
    if (cursor->kind == '#') cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return nullptr;
    if (n < 1 || n > CHANNEL_COUNT) { raise_error("Bad file number"); return nullptr; }
    FileChannel* c = &channels[n - 1];
    if (must_be_open && !channel_open(c)) { raise_error("Bad file number"); return nullptr; }
    return c;
}

void select_output_channel(Token*& cursor) {
    FileChannel* c = resolve_channel(cursor, true);
    if (!c) return;
    if (c->mode == MODE_INPUT) { raise_error("Bad file mode"); return; }
    if (cursor->kind == ',') cursor++;
    output_target.channel = c;
}

FileChannel* resolve_random_channel(Token*& cursor) {
    FileChannel* c = resolve_channel(cursor, true);
    if (c && c->mode != MODE_RANDOM) { raise_error("Bad file mode"); return nullptr; }
    return c;
}

FileChannel* resolve_input_channel(Token*& cursor) {
    FileChannel* c = resolve_channel(cursor, true);
    if (c && !channel_readable(c)) { raise_error("Bad file mode"); return nullptr; }
    return c;
}

FileChannel* channel_holding(const char* full_name, const FileChannel* except) {
    if (!full_name[0]) return nullptr;
    for (FileChannel& c : channels)
        if (&c != except && channel_open(&c) && std::strcmp(c.full_name, full_name) == 0) return &c;
    return nullptr;
}

bool refuse_file_in_use(const char* name) {
    char full[FULL_NAME_SIZE];
    if (!full_file_name(name, full, sizeof full) || !channel_holding(full, nullptr)) return false;
    raise_error("File already open");
    return true;
}

bool break_ends_wait() {
    if (!poll_break()) return false;
    raise_error("Break");
    return true;
}

int channel_peek_byte(FileChannel* c) {
    if (c->mode == MODE_RANDOM) return c->pos >= 0 && c->pos < c->count ? c->record_buffer[c->pos] : -1;
    if (c->pos >= c->count) {
        // A device without end (/dev/zero) would keep LINE INPUT # reading.
        if (++c->refills % REFILLS_PER_BREAK_POLL == 0 && break_ends_wait()) return -1;
        c->count = static_cast<int32_t>(read_file_bytes(c->handle, c->buffer, CHANNEL_BUFFER));
        c->pos = 0;
    }
    return c->count > 0 ? c->buffer[c->pos] : -1;
}

void channel_write_byte(FileChannel* c, uint8_t b) {
    if (c->mode == MODE_RANDOM) {
        if (c->pos >= c->record_length) { raise_error("Field overflow"); return; }
        c->record_buffer[c->pos++] = b;
        return;
    }
    c->buffer[c->pos++] = b;
    c->byte_count++;
    if (c->pos == CHANNEL_BUFFER) write_waiting_bytes(c);
}

void flush_channel(FileChannel* c) {
    if (!channel_open(c) || (c->mode != MODE_OUTPUT && c->mode != MODE_APPEND) || c->pos <= 0) return;
    write_waiting_bytes(c);
}

void close_channel(FileChannel* c) {
    if (!channel_open(c)) return;
    flush_channel(c);
    bool failed_before = c->write_failed;
    if (!close_file(c->handle, !failed_before) && !failed_before) raise_error("Disk I/O error");
    c->handle = NO_FILE;
    c->write_failed = false;
}

void close_all_channels() {
    for (FileChannel& c : channels) close_channel(&c);
    close_printer();
}

uint32_t record_number_argument(FileChannel* c, Token*& cursor) {
    if (cursor->kind != ',') return c->current_record + 1;
    cursor++;
    int64_t n = evaluate_integer(cursor);
    if (error_state.error_pending) return 0;
    if (n < 1 || n > LAST_RECORD) { raise_error("Bad record number"); return 0; }
    return static_cast<uint32_t>(n);
}
