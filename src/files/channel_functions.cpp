// EOF, LOC and LOF of a channel, and INPUT$ from a channel.
#include "eval/arguments.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "files/channels.h"
#include "files/file_statements.h"

namespace {

// ([#]n) of an open channel.
FileChannel* channel_form(Token*& cursor) {
    if (!expect_open(cursor)) return nullptr;
    FileChannel* c = resolve_channel(cursor, true);
    if (!c || !expect_close(cursor)) return nullptr;
    return c;
}

}  // namespace

void function_eof(Token*& cursor, Value& out) {
    FileChannel* c = channel_form(cursor);
    if (!c) return;
    if (!channel_readable(c)) { raise_error("Bad file mode"); return; }
    bool at_end = c->mode == MODE_RANDOM ? c->at_end != 0 : channel_peek_byte(c) < 0;
    out = make_integer(at_end ? -1 : 0);
}

void function_loc(Token*& cursor, Value& out) {
    FileChannel* c = channel_form(cursor);
    if (!c) return;
    uint64_t place = c->mode == MODE_RANDOM ? c->current_record : c->byte_count;
    out = make_integer(static_cast<int64_t>(place));
}

void function_lof(Token*& cursor, Value& out) {
    FileChannel* c = channel_form(cursor);
    if (!c) return;
    flush_channel(c);
    if (error_state.error_pending) return;
    out = make_integer(static_cast<int64_t>(file_size(c->handle)));
}

void channel_input_string(Token*& cursor, int64_t count, Value& out) {
    FileChannel* c = resolve_input_channel(cursor);
    if (!c || !expect_close(cursor)) return;
    char* p = alloc_string(static_cast<uint64_t>(count));
    if (!p) return;
    for (int64_t i = 0; i < count; i++) {
        int b = channel_peek_byte(c);
        if (b < 0) { raise_error("Input past end"); return; }
        p[i] = static_cast<char>(b);
        channel_consume_byte(c);
    }
    out = make_string(p, static_cast<uint32_t>(count));
}
