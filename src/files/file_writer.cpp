// Whole-file writes through a buffer, put in place only when complete.
#include "files/file_writer.h"

#include <cstring>

#include "exec/error_state.h"
#include "files/channels.h"

namespace {

void write_waiting(FileWriter* w) {
    if (w->waiting && write_file_bytes(w->handle, w->buffer, w->waiting) != w->waiting) w->failed = true;
    w->waiting = 0;
}

}  // namespace

bool begin_file(FileWriter* w, const char* name) {
    w->waiting = 0;
    w->failed = false;
    w->handle = NO_FILE;
    if (refuse_file_in_use(name)) return false;
    w->handle = open_file_for_mode(name, MODE_OUTPUT);
    if (w->handle == NO_FILE) raise_output_refusal();
    return w->handle != NO_FILE;
}

void put_bytes(FileWriter* w, const void* bytes, uint64_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    while (n && !w->failed) {
        uint64_t room = sizeof w->buffer - static_cast<uint64_t>(w->waiting);
        uint64_t part = n < room ? n : room;
        std::memcpy(w->buffer + w->waiting, p, part);
        w->waiting += static_cast<int32_t>(part);
        p += part;
        n -= part;
        if (w->waiting == static_cast<int32_t>(sizeof w->buffer)) write_waiting(w);
    }
}

bool finish_file(FileWriter* w) {
    if (!w->failed) write_waiting(w);
    bool closed = close_file(w->handle, !w->failed);
    w->handle = NO_FILE;
    return closed && !w->failed;
}

void raise_output_refusal() {
    switch (last_output_refusal()) {
    case OutputRefusal::BadName: raise_error("Bad file name"); break;
    case OutputRefusal::Denied: raise_error("Permission denied"); break;
    case OutputRefusal::NoTemporary: raise_error("Disk I/O error"); break;
    case OutputRefusal::Linked: raise_error("Path/File access error"); break;
    }
}
