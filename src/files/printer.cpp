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
    char literal[FULL_NAME_SIZE];
    FileHandle h = literal_file_name(name, literal, sizeof literal) ? open_file_for_mode(literal, MODE_APPEND) : NO_FILE;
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
