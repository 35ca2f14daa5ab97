// The printer is a file channel of its own, outside the fifteen numbered
// ones: it opens at the first LPRINT or LLIST and appends, so that what
// was printed in earlier sessions stays, as on paper.
#include "files/printer.h"

#include "exec/error_state.h"

const char* printer_file_name = nullptr;

namespace {

FileChannel printer;

}  // namespace

FileChannel* printer_channel() {
    if (channel_open(&printer)) return &printer;
    const char* name = printer_file_name ? printer_file_name : "LPT1.TXT";
    FileHandle h = open_file_for_mode(name, MODE_APPEND);
    if (h == NO_FILE) {
        raise_error("Device unavailable");
        return nullptr;
    }
    printer.handle = h;
    printer.mode = MODE_APPEND;
    printer.count = printer.pos = printer.column = 0;
    printer.byte_count = 0;
    printer.write_failed = false;
    return &printer;
}

void close_printer() { close_channel(&printer); }
