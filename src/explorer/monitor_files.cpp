// The monitor's SAVE and LOAD: raw memory to and from a file, no header.
#include <cstring>

#include "console/console.h"
#include "console/pending_scrolls.h"
#include "explorer/explorer_output.h"
#include "explorer/monitor.h"
#include "platform/files.h"
#include "platform/process_memory.h"
#include "platform/volumes.h"

namespace {

constexpr size_t CHUNK = 4096;

// The file name word: no spaces, cut to 63 characters. Its letter case is
// kept: on a case-sensitive file system a folded name would miss the file.
bool file_name_argument(const char*& line, char* name) {
    line = skip_blanks(line);
    size_t n = 0;
    while (*line && *line != ' ' && *line != '\t') {
        char c = *line++;
        if (n < ARGUMENT_CUT) name[n++] = c;
    }
    name[n] = 0;
    return n > 0;
}

void print_refused(const char* what, uint64_t address) {
    console_put_string(what);
    print_hex64(address);
    new_line();
}

}  // namespace

void monitor_save(const char* args) {
    char name[ARGUMENT_CUT + 1];
    uint64_t start, end;
    if (!file_name_argument(args, name) || !address_argument(args, &start) || !address_argument(args, &end)) {
        print_line("Usage: SAVE filename start end");
        return;
    }
    if (end < start) { print_line("End address is below start address."); return; }
    if (start == 0 && end == UINT64_MAX) { print_line("Range is too large."); return; }
    // The protected write of OUTPUT files: a failure leaves the old file.
    FileHandle f = open_file_for_mode(name, MODE_OUTPUT);
    if (f == NO_FILE) { print_line("Cannot create file."); return; }
    uint8_t chunk[CHUNK];
    uint64_t total = end - start + 1, done = 0;
    while (done < total) {
        size_t n = total - done < CHUNK ? static_cast<size_t>(total - done) : CHUNK;
        // Page by page: the copy stops at the first byte that cannot be read.
        settle_pixels();
        uint64_t got = copy_from_own_memory(start + done, chunk, n);
        if (got < n) {
            close_file(f, false);
            print_refused("Read refused/unavailable at ", start + done + got);
            return;
        }
        if (write_file_bytes(f, chunk, static_cast<int64_t>(n)) != static_cast<int64_t>(n)) {
            close_file(f, false);
            print_line("File write error.");
            return;
        }
        done += n;
    }
    if (!close_file(f, true)) { print_line("File write error."); return; }
    console_put_string("Saved ");
    print_decimal(total);
    console_put_string(" bytes to ");
    print_line(name);
}

void monitor_load(const char* args) {
    char name[ARGUMENT_CUT + 1];
    uint64_t address;
    if (!file_name_argument(args, name) || !address_argument(args, &address)) {
        print_line("Usage: LOAD filename address");
        return;
    }
    // A folder is not a file to load (it would read as empty).
    int f = platform_open_file_read(name);
    if (f < 0) { print_line("File not found."); return; }
    uint8_t chunk[CHUNK];
    uint64_t done = 0;
    for (;;) {
        int64_t got = platform_read_file(f, chunk, CHUNK);
        if (got <= 0) break;
        size_t n = static_cast<size_t>(got);
        if (n - 1 > UINT64_MAX - (address + done)) {
            platform_close_file(f);
            print_line("Address range wraps past FFFFFFFFFFFFFFFF.");
            return;
        }
        settle_pixels();
        uint64_t put = copy_to_own_memory(address + done, chunk, n);
        if (put < n) {
            platform_close_file(f);
            print_refused("Write refused/unavailable at ", address + done + put);
            return;
        }
        done += n;
    }
    platform_close_file(f);
    console_put_string("Loaded ");
    print_decimal(done);
    console_put_string(" bytes at ");
    print_hex64(address);
    new_line();
}
