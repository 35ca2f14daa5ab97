// The monitor's memory commands: dump, fill, compare, enter, hunt and
// transfer. Every access is guarded: byte by byte, or a piece at a time for
// the long ones.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/pending_scrolls.h"
#include "exec/listings.h"
#include "explorer/explorer_output.h"
#include "explorer/landmarks.h"
#include "explorer/memory_pieces.h"
#include "explorer/monitor.h"
#include "platform/process_memory.h"

namespace {

struct LastDump {
    bool valid;
    uint64_t next_address;
    uint64_t length;
};
LastDump last_dump;

constexpr uint64_t DUMP_LIMIT = 65536;
constexpr size_t BYTE_WORD_CUT = 31;
constexpr size_t PATTERN_LIMIT = 256;
constexpr uint64_t COMPARE_LINE_LENGTH = 44;  // address byte  !=  address byte

void print_wrap_message() { print_line("Address range wraps past FFFFFFFFFFFFFFFF."); }

// The checks of a start-end range shared by F, C, H and T.
bool range_valid(uint64_t start, uint64_t end) {
    if (end < start) { print_line("End address is below start address."); return false; }
    if (start == 0 && end == UINT64_MAX) { print_line("Range is too large."); return false; }
    return true;
}

// Prints a row of the dump; returns false when a byte could not be read.
bool dump_row(uint64_t row_address, uint64_t count) {
    uint8_t bytes[16];
    bool readable[16];
    bool all_read = true;
    for (uint64_t i = 0; i < count; i++) {
        readable[i] = read_memory_byte(row_address + i, &bytes[i]);
        all_read = all_read && readable[i];
    }
    print_hex64(row_address);
    console_put_string("  ");
    for (uint64_t i = 0; i < 16; i++) {
        if (i < count && readable[i]) print_hex_byte(bytes[i]);
        else console_put_string("??");
        console_put_char(' ');
        if (i == 7) console_put_char(' ');
    }
    console_put_char(' ');
    for (uint64_t i = 0; i < count; i++) {
        uint8_t b = bytes[i];
        console_put_char(!readable[i] ? '?' : (b >= 32 && b <= 126 ? b : '.'));
    }
    new_line();
    return all_read;
}

void print_write_refused(uint64_t address) {
    console_put_string("Write refused/unavailable at ");
    print_hex64(address);
    new_line();
}

// Writes consecutive bytes; false (after the message) at the first refusal.
bool write_bytes(uint64_t address, const uint8_t* bytes, uint64_t n) {
    for (uint64_t i = 0; i < n; i++) {
        if (!write_memory_byte(address + i, bytes[i])) {
            print_write_refused(address + i);
            return false;
        }
    }
    return true;
}

// The hunt over start..end for a pattern, compared byte by byte.
void hunt(uint64_t start, uint64_t end, const uint8_t* pattern, uint64_t length) {
    if (length == 0) { print_line("Empty pattern."); return; }
    if (!range_valid(start, end)) return;
    if (end - start < length - 1) { print_line("Pattern is longer than range."); return; }
    uint64_t last = end - (length - 1), found = 0;
    ListingPager pager;
    PieceReader memory;
    for (uint64_t p = start;; p++) {
        p = memory.find(p, last, pattern[0]);  // where a match can begin
        uint64_t i = 0;
        for (; i < length; i++) {
            uint8_t b;
            if (!memory.read(p + i, &b)) { print_line("Read refused/unavailable."); return; }
            if (b != pattern[i]) break;
        }
        if (i == length) {
            print_hex64(p);
            new_line();
            found++;
            pager.line_done(16);  // the address
            memory.forget();
        }
        if (p == last) break;
    }
    console_put_string("Found ");
    print_decimal(found);
    print_line(" match(es).");
}

// The byte words of > and H: monitor numbers of at most 255.
bool byte_word(const char* word, uint8_t* byte) {
    uint64_t v;
    if (!parse_monitor_number(word, &v) || v > 255) {
        console_put_string("Bad hex byte: ");
        print_line(word);
        return false;
    }
    *byte = static_cast<uint8_t>(v);
    return true;
}

}  // namespace

uint64_t dump_memory(uint64_t address, uint64_t length) {
    if (length == 0) length = 256;
    if (length > DUMP_LIMIT) {
        print_line("Dump limited to 65536 bytes.");
        length = DUMP_LIMIT;
    }
    if (length - 1 > UINT64_MAX - address) { print_wrap_message(); return length; }
    TextArea area = effective_text_area();
    uint32_t rows = area.rows(), row_rows = rows_taken(DUMP_ROW_LENGTH, area.columns());
    uint32_t page = rows > 8 ? rows - 5 : 16, on_page = 0;
    for (uint64_t offset = 0; offset < length; offset += 16) {
        uint64_t count = length - offset < 16 ? length - offset : 16;
        if (!dump_row(address + offset, count)) {
            console_put_string("Region is unreadable or protected. ");
            console_put_string(platform_system_name());
            print_line(" cannot force this read.");
            break;
        }
        on_page += rows > 8 ? row_rows : 1;
        if (on_page >= page && offset + 16 < length) {
            pause_for_key();
            on_page = 0;
        }
    }
    return length;
}

void monitor_dump(const char* args) {
    char word[ARGUMENT_CUT + 1];
    if (!next_word(args, word, ARGUMENT_CUT)) {
        if (!last_dump.valid) { print_line("No previous dump address."); return; }
        uint64_t at = last_dump.next_address;
        last_dump.next_address = at + dump_memory(at, last_dump.length);
        return;
    }
    uint64_t address, length = 256;
    if (!parse_monitor_address(word, &address)) { print_line("Bad address or landmark."); return; }
    if (next_word(args, word, ARGUMENT_CUT) && !parse_monitor_number(word, &length)) {
        print_line("Bad length.");
        return;
    }
    length = dump_memory(address, length);
    last_dump = {true, address + length, length};
}

void monitor_force_dump(const char*) {
    console_put_string("M! is available only in the UEFI build. ");
    console_put_string(platform_system_name());
    print_line(" cannot force protected memory reads.");
}

void monitor_fill(const char* args) {
    uint64_t start, end, byte;
    if (!address_argument(args, &start) || !address_argument(args, &end) || !number_argument(args, &byte) ||
        byte > 255) {
        print_line("Usage: F start end byte");
        return;
    }
    if (!range_valid(start, end)) return;
    uint8_t fill[MEMORY_PIECE];
    std::memset(fill, static_cast<int>(byte), sizeof fill);
    for (uint64_t a = start;; a++) {
        uint64_t n = piece_up(a, end);
        settle_pixels();
        if (!platform_write_memory(a, fill, n)) {
            print_write_refused(a);
            return;
        }
        a += n - 1;
        if (a == end) break;
    }
    console_put_string("Filled ");
    print_hex64(start);
    console_put_char('-');
    print_hex64(end);
    new_line();
}

void monitor_compare(const char* args) {
    uint64_t start1, end1, start2;
    if (!address_argument(args, &start1) || !address_argument(args, &end1) || !address_argument(args, &start2)) {
        print_line("Usage: C start1 end1 start2");
        return;
    }
    if (!range_valid(start1, end1)) return;
    uint64_t last = end1 - start1;  // n - 1
    if (last > UINT64_MAX - start2) { print_wrap_message(); return; }
    uint64_t differences = 0;
    ListingPager pager;
    PieceReader first, second;
    for (uint64_t i = 0;; i++) {
        uint8_t a, b;
        if (!first.read(start1 + i, &a) || !second.read(start2 + i, &b)) {
            console_put_string("Read refused/unavailable at offset ");
            print_hex64(i);
            new_line();
            return;
        }
        if (a != b) {
            print_hex64(start1 + i);
            console_put_char(' ');
            print_hex_byte(a);
            console_put_string("  !=  ");
            print_hex64(start2 + i);
            console_put_char(' ');
            print_hex_byte(b);
            new_line();
            differences++;
            pager.line_done(COMPARE_LINE_LENGTH);
            first.forget();
            second.forget();
        }
        if (i == last) break;
    }
    console_put_string("Compared ");
    print_decimal(last + 1);
    console_put_string(" bytes, ");
    print_decimal(differences);
    print_line(" differences.");
}

void monitor_enter_bytes(const char* args) {
    uint64_t address;
    if (!address_argument(args, &address)) { print_line("Usage: > address hex..."); return; }
    char word[BYTE_WORD_CUT + 1];
    uint64_t count = 0;
    while (next_word(args, word, BYTE_WORD_CUT)) {
        uint8_t b;
        if (!byte_word(word, &b) || !write_bytes(address + count, &b, 1)) return;
        count++;
    }
    if (count == 0) { print_line("No bytes supplied."); return; }
    console_put_string("Wrote ");
    print_decimal(count);
    print_line(" bytes.");
}

void monitor_enter_text(const char* args) {
    uint64_t address;
    if (!address_argument(args, &address)) { print_line("Usage: A address text..."); return; }
    const char* text = skip_blanks(args);
    uint64_t n = std::strlen(text);
    if (!write_bytes(address, reinterpret_cast<const uint8_t*>(text), n)) return;
    console_put_string("Wrote ");
    print_decimal(n);
    print_line(" ASCII bytes.");
}

void monitor_hunt_bytes(const char* args) {
    uint64_t start, end;
    if (!address_argument(args, &start) || !address_argument(args, &end)) {
        print_line("Usage: H start end hex...");
        return;
    }
    uint8_t pattern[PATTERN_LIMIT];
    uint64_t length = 0;
    char word[BYTE_WORD_CUT + 1];
    while (next_word(args, word, BYTE_WORD_CUT)) {
        if (length == PATTERN_LIMIT) { print_line("Pattern limited to 256 bytes."); return; }
        if (!byte_word(word, &pattern[length])) return;
        length++;
    }
    hunt(start, end, pattern, length);
}

void monitor_hunt_text(const char* args) {
    uint64_t start, end;
    if (!address_argument(args, &start) || !address_argument(args, &end)) {
        print_line("Usage: HA start end text...");
        return;
    }
    const char* text = skip_blanks(args);
    uint64_t length = std::strlen(text);
    if (length > PATTERN_LIMIT) { print_line("ASCII pattern limited to 256 bytes."); return; }
    hunt(start, end, reinterpret_cast<const uint8_t*>(text), length);
}

void monitor_transfer(const char* args) {
    uint64_t start, end, destination;
    if (!address_argument(args, &start) || !address_argument(args, &end) ||
        !address_argument(args, &destination)) {
        print_line("Usage: T start end dest");
        return;
    }
    if (!range_valid(start, end)) return;
    uint64_t last = end - start;
    if (last > UINT64_MAX - destination) { print_wrap_message(); return; }
    // Downward when the destination starts inside the source above its
    // start, so no byte is overwritten before it is copied. Each piece lies
    // within one piece of the source and one of the destination, so it is
    // copied whole or its first byte in copy order is where the copy stops.
    bool downward = destination > start && destination <= end;
    uint8_t buffer[MEMORY_PIECE];
    for (uint64_t done = 0;;) {
        uint64_t low, n;
        if (downward) {
            uint64_t high = last - done;
            n = std::min(piece_down(start + high, start), piece_down(destination + high, destination));
            low = high - (n - 1);
        } else {
            low = done;
            n = std::min(piece_up(start + low, end), piece_up(destination + low, destination + last));
        }
        settle_pixels();
        if (!platform_read_memory(start + low, buffer, n) || !platform_write_memory(destination + low, buffer, n)) {
            console_put_string("Transfer stopped at offset ");
            print_hex64(downward ? low + (n - 1) : low);
            new_line();
            return;
        }
        done += n;
        if (done - 1 == last) break;
    }
    console_put_string("Transferred ");
    print_decimal(last + 1);
    print_line(" bytes.");
}
