// VOLUMES, DIRFS, CAT and HEXFILE: mounted file systems and what they
// hold, by volume number, read only.
#include <cstring>

#include "console/console.h"
#include "explorer/explorer_output.h"
#include "explorer/monitor.h"
#include "explorer/storage.h"
#include "explorer/volume_paths.h"
#include "platform/volumes.h"

namespace {

constexpr uint64_t MIB = 1048576;
constexpr uint64_t SHOW_LIMIT = 65536;

// The volume number of DIRFS, CAT and HEXFILE: below 2^32.
bool volume_argument(const char*& args, uint32_t* volume) {
    uint64_t n;
    // Checked in 64 bits before narrowing; otherwise 4294967296 would quietly become volume 0.
    if (!number_argument(args, &n) || n >= (1ull << 32)) return false;
    *volume = static_cast<uint32_t>(n);
    return true;
}

// Opens volume v's file named by the rest of the line; -1 after the
// message.
int open_volume_file(const char* args, const char* usage) {
    uint32_t volume;
    if (!volume_argument(args, &volume)) { print_line(usage); return -1; }
    char path[PATH_ARGUMENT_CAPACITY], full[VOLUME_PATH_CAPACITY];
    path_argument(args, path);
    // A file command has no default path, unlike DIRFS, where an empty path is passed on.
    if (!path[0]) { print_line("File path required."); return -1; }
    // An unusable volume or path and a failed open both give -1, and so share one message.
    int handle = build_volume_path(volume, path, full) ? platform_open_file_read(full) : -1;
    if (handle < 0) print_line("File not found or inaccessible.");
    // The caller owns a handle of 0 or more and must close it; for -1 the message has already been
    // printed.
    return handle;
}

// A tab moves to the next stop of 8 columns: the console itself would draw
// code 9 as a glyph, and a text's columns would not line up.
void show_tab() {
    // Stops are measured from the left edge of the text area, not of the screen, so they stay
    // right when that area is indented.
    uint32_t left = effective_text_area().left;
    // At least one space is drawn even on a stop: from column 3 the tab takes 5 spaces to reach 8,
    // from column 8 it takes 8 to reach 16.
    do console_put_char(' ');
    while ((console.cursor_column - left) % 8 != 0);
}

void show_text_byte(uint8_t b) {
    // Only the line feed breaks the line and the carriage return is dropped, so CR LF files do not
    // come out double spaced. A lone carriage return shows nothing.
    if (b == '\n') console_put_char(13);
    else if (b == '\r') return;
    else if (b == '\t') show_tab();
    else console_put_char(b >= 32 && b <= 126 ? b : '.');
}

}  // namespace

void storage_volumes(const char*) {
    int count = platform_volume_count();
    if (count <= 0) { print_line("No mounted volumes."); return; }
    for (int i = 0; i < count; i++) {
        VolumeInfo v;
        // The list is asked for again at each step, so a volume that can no longer be read ends
        // the listing early.
        if (!platform_volume(i, &v)) break;
        console_put_string("Volume ");
        print_decimal(static_cast<uint64_t>(i));
        console_put_string("  ");
        console_put_string(v.root);
        console_put_string("  ");
        console_put_string(v.drive_type);
        // File system, label and sizes are each left out when unknown, so the columns after the
        // drive type are not fixed.
        if (v.file_system[0]) {
            console_put_string("  ");
            console_put_string(v.file_system);
        }
        if (v.label[0]) {
            console_put_string("  \"");
            console_put_string(v.label);
            console_put_char('"');
        }
        if (v.space_known) {
            console_put_string("  ");
            print_decimal(v.total_bytes / MIB);
            console_put_string(" MiB total, ");
            print_decimal(v.free_bytes / MIB);
            console_put_string(" MiB free");
        }
        new_line();
    }
}

void storage_dirfs(const char* args) {
    uint32_t volume;
    if (!volume_argument(args, &volume)) { print_line("Usage: DIRFS volume [path]"); return; }
    char path[PATH_ARGUMENT_CAPACITY], full[VOLUME_PATH_CAPACITY];
    path_argument(args, path);
    if (!build_volume_path(volume, path, full)) { print_line("Volume not found."); return; }
    void* directory = platform_open_directory(full);
    if (!directory) { print_line("Directory not found or inaccessible."); return; }
    // One pager serves the whole directory, so its count of lines carries on from entry to entry.
    ListingPager pager;
    DirectoryEntry e;
    while (platform_next_entry(directory, &e)) {
        console_put_string(e.is_directory ? "<DIR> " : "      ");
        console_put_string(e.name);
        // Adds up the characters of the line for the pager: 6 for the marker or its blanks, the
        // name, then two spaces and the digits of the size. A file "boot.ini" of 512 bytes gives 6
        // + 8 + 2 + 3 = 19. Any change to what is printed above must be repeated here.
        uint64_t length = 6 + std::strlen(e.name);
        if (!e.is_directory) {
            console_put_string("  ");
            print_decimal(e.size);
            length += 2 + decimal_length(e.size);
        }
        new_line();
        pager.line_done(length);
    }
    platform_close_directory(directory);
}

void storage_cat(const char* args) {
    int handle = open_volume_file(args, "Usage: CAT volume file");
    if (handle < 0) return;
    uint8_t piece[512];
    uint64_t shown = 0;
    for (;;) {
        int64_t n = platform_read_file(handle, piece, sizeof piece);
        // The end of the file and a read error both stop the loop without a message; what was
        // shown so far stays.
        if (n <= 0) break;
        for (int64_t i = 0; i < n; i++) show_text_byte(piece[i]);
        shown += static_cast<uint64_t>(n);
        // Tested after a whole piece is shown. With full pieces of 512 bytes this is reached after
        // 128 of them, and a file of exactly 65536 bytes gets the message too.
        if (shown >= SHOW_LIMIT) {
            new_line();
            print_line("CAT limited to 65536 bytes.");
            platform_close_file(handle);
            return;
        }
    }
    platform_close_file(handle);
    end_open_line();
}

void storage_hexfile(const char* args) {
    int handle = open_volume_file(args, "Usage: HEXFILE volume file");
    if (handle < 0) return;
    // Static to keep 4 KiB off the stack; each read overwrites the piece before it.
    static uint8_t piece[4096];
    uint64_t shown = 0;
    ListingPager pager;
    for (;;) {
        int64_t n = platform_read_file(handle, piece, sizeof piece);
        if (n <= 0) break;
        // Cuts the last piece so that the total never passes the limit, even when short reads have
        // left shown off a 4096 boundary. Because shown stays below the limit inside the loop, the
        // subtraction cannot wrap.
        uint64_t take = static_cast<uint64_t>(n) < SHOW_LIMIT - shown ? static_cast<uint64_t>(n) : SHOW_LIMIT - shown;
        // shown is the piece's position in the file, so the addresses run on from piece to piece,
        // and the shared pager does the same for the lines.
        dump_buffer(shown, piece, take, pager);
        shown += take;
        if (shown >= SHOW_LIMIT) {
            print_line("HEXFILE limited to 65536 bytes.");
            break;
        }
    }
    platform_close_file(handle);
}
