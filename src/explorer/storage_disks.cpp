// DISKS, DISK, SECTOR, PARTITIONS and PARTITION: whole disks, their raw
// sectors and their partition tables, read only.
#include <cstring>

#include "console/console.h"
#include "explorer/explorer_output.h"
#include "explorer/monitor.h"
#include "explorer/partition_table.h"
#include "explorer/storage.h"
#include "platform/block_devices.h"

namespace {

constexpr uint64_t MIB = 1048576;
constexpr uint64_t SECTOR_READ_LIMIT = 1048576;
constexpr uint64_t MAX_SECTOR_COUNT = 64;
// After the first disk is found, this many absent numbers in a row end the DISKS search.
constexpr int MISSING_RUN_END = 8;

// Holds the largest read that sector_range lets through, so that check must come before any read
// into it.
uint8_t sector_buffer[SECTOR_READ_LIMIT];
// The one layout for the listing commands. list_partitions fills it, and print_partition takes the
// table style from here rather than from an argument.
PartitionLayout layout;

// A disk number argument: at most 63.
bool disk_argument(const char*& args, int* disk) {
    uint64_t n;
    // args is a reference, so that a following number_argument can carry on behind the disk
    // number.
    if (!number_argument(args, &n) || n >= MAX_DISKS) return false;
    *disk = static_cast<int>(n);
    return true;
}

void disk_summary(int disk, const DiskGeometry& g) {
    console_put_string("Disk ");
    print_decimal(static_cast<uint64_t>(disk));
    console_put_string("  ");
    // Whole MiB, rounded down: a disk smaller than 1048576 bytes shows 0.
    print_decimal(g.disk_size / MIB);
    console_put_string(" MiB");
    console_put_string("  block=");
    print_decimal(g.bytes_per_sector);
    print_line(g.removable ? "  removable" : "  fixed");
}

void detail(const char* label, uint64_t value) {
    console_put_string(label);
    print_decimal(value);
    new_line();
}

bool read_from_disk(void* context, uint64_t offset, void* buffer, size_t n) {
    // The context is a pointer to the open handle, which must stay open and in scope for as long
    // as the SectorSource is used.
    return platform_read_disk(*static_cast<int*>(context), offset, buffer, n);
}

void print_partition(const PartitionRecord& r, uint32_t sector_size) {
    console_put_string("  ");
    print_decimal(r.number);
    console_put_string("  ");
    if (layout.style == PARTITION_STYLE_GPT) {
        console_put_string(gpt_type_name(r.gpt_type));
        // An unnamed GPT partition gets no empty quotes.
        if (r.name[0]) {
            console_put_string("  \"");
            print_utf16(r.name, 36);
            console_put_char('"');
        }
    } else if (layout.style == PARTITION_STYLE_MBR) {
        console_put_string("MBR type ");
        print_hex_byte(r.mbr_type);
    } else {
        console_put_string("RAW");
    }
    console_put_string("  LBA ");
    print_decimal(r.start / sector_size);
    console_put_char('-');
    // The last sector is inclusive, hence the - 1: start 1048576 and length 1048576 with 512-byte
    // sectors print as LBA 2048-4095. A length of 0 must be filtered out by the caller.
    print_decimal((r.start + r.length - 1) / sector_size);
    console_put_string("  ");
    print_decimal(r.length / MIB);
    print_line(" MiB");
}

// The partitions of a disk, all or only number `only` (when not -1).
void list_partitions(int disk, int64_t only) {
    if (!platform_disk_exists(disk)) { print_line("Disk not found."); return; }
    DiskGeometry g;
    bool known = platform_disk_geometry(disk, &g);
    // Without the geometry the table is still tried, on the assumption of 512-byte sectors.
    uint32_t sector_size = known ? g.bytes_per_sector : 512;
    uint64_t disk_bytes = known ? g.disk_size : 0;
    int handle;
    if (platform_open_disk(disk, &handle) != DiskOpenResult::Opened) {
        print_line("Partition layout unavailable.");
        return;
    }
    SectorSource source{read_from_disk, &handle, disk_bytes, sector_size};
    bool read = read_partition_layout(source, &layout);
    // Closed before the result is looked at, so success and failure both release the handle;
    // printing needs only the layout.
    platform_close_disk(handle);
    if (!read) { print_line("Partition layout unavailable."); return; }
    console_put_string("Disk ");
    print_decimal(static_cast<uint64_t>(disk));
    print_line(layout.style == PARTITION_STYLE_GPT ? "  GPT" : layout.style == PARTITION_STYLE_MBR ? "  MBR" : "  RAW");
    int printed = 0;
    for (int i = 0; i < layout.count; i++) {
        const PartitionRecord& r = layout.entries[i];
        // Empty records are dropped here, which print_partition relies on. Since number 0 is
        // dropped as well, asking for partition 0 ends in "Partition not found."
        if (r.number == 0 || r.length == 0 || (only >= 0 && r.number != only)) continue;
        print_partition(r, sector_size);
        printed++;
    }
    if (printed == 0) print_line(only >= 0 ? "Partition not found." : "(no partitions)");
}

// SECTOR's checks of the range; false after the message.
bool sector_range(uint64_t lba, uint64_t count, uint32_t s, uint64_t* offset) {
    // Dividing tests for overflow before the multiplication is done, and the zero test has to come
    // first to protect the division.
    if (s == 0 || lba > UINT64_MAX / s) { print_line("Bad LBA."); return false; }
    // With the full 64 blocks, sectors of up to 16384 bytes still fit the buffer.
    if (count * s > SECTOR_READ_LIMIT) { print_line("Read too large."); return false; }
    *offset = lba * s;
    // The offset has to stay below 2^63, the range of a signed 64-bit file position. The second
    // test subtracts 1 from the size, so count must be at least 1.
    if (*offset >= (1ull << 63) || count * s - 1 > UINT64_MAX - *offset) {
        print_line("Byte offset outside supported range.");
        return false;
    }
    return true;
}

}  // namespace

void storage_disks(const char*) {
    int found = 0, missing_run = 0;
    for (int n = 0; n < MAX_DISKS; n++) {
        if (!platform_disk_exists(n)) {
            // Gaps are counted only after a first disk, so a system whose lowest disk has a high
            // number is still searched up to MAX_DISKS. With only disks 0 and 1 present, the
            // search stops at 9, the eighth miss.
            if (found > 0 && ++missing_run == MISSING_RUN_END) break;
            continue;
        }
        found++;
        missing_run = 0;
        DiskGeometry g;
        if (platform_disk_geometry(n, &g)) {
            disk_summary(n, g);
        } else {
            console_put_string("Disk ");
            print_decimal(static_cast<uint64_t>(n));
            print_line("  present (geometry requires additional access)");
        }
    }
    if (found == 0) print_line("No block devices were enumerated.");
}

void storage_disk(const char* args) {
    int disk;
    if (!disk_argument(args, &disk)) { print_line("Usage: DISK n"); return; }
    DiskGeometry g;
    if (!platform_disk_geometry(disk, &g)) {
        // The geometry can fail for a disk that is there, so existence is asked separately to
        // choose the message.
        print_line(platform_disk_exists(disk) ? "Disk exists, but geometry access is unavailable. Try running as root."
                                              : "Disk not found.");
        return;
    }
    disk_summary(disk, g);
    detail("  bytes=", g.disk_size);
    detail("  cylinders=", g.cylinders);
    detail("  tracks/cylinder=", g.tracks_per_cylinder);
    detail("  sectors/track=", g.sectors_per_track);
    console_put_string("  device=");
    print_line(g.device);
}

void storage_sector(const char* args) {
    int disk;
    uint64_t lba, count = 1;
    char word[ARGUMENT_CUT + 1];
    if (!disk_argument(args, &disk) || !number_argument(args, &lba)) {
        print_line("Usage: SECTOR disk lba [count]");
        return;
    }
    // The count is optional; when the word is absent, the default of 1 stands.
    if (next_word(args, word, ARGUMENT_CUT)) {
        if (!parse_monitor_number(word, &count)) { print_line("Usage: SECTOR disk lba [count]"); return; }
        if (count >= (1ull << 32)) { print_line("Bad count."); return; }
    }
    // A count of 0 reads one block, which also gives sector_range the nonzero count it needs.
    if (count == 0) count = 1;
    if (count > MAX_SECTOR_COUNT) {
        print_line("Sector read limited to 64 blocks.");
        // Too large a count is cut and the command goes on, unlike a count of 2^32 or more, which
        // ends it above.
        count = MAX_SECTOR_COUNT;
    }
    DiskGeometry g;
    uint64_t offset;
    if (!platform_disk_geometry(disk, &g)) { print_line("Disk not found."); return; }
    // Checked before the disk is opened, so a refusal has no handle to close.
    if (!sector_range(lba, count, g.bytes_per_sector, &offset)) return;
    int handle;
    DiskOpenResult opened = platform_open_disk(disk, &handle);
    if (opened != DiskOpenResult::Opened) {
        print_line(opened == DiskOpenResult::AccessDenied ? "Raw disk access denied. Root privileges are required."
                                                          : "Cannot open raw disk.");
        return;
    }
    uint64_t n = count * g.bytes_per_sector;
    bool read = platform_read_disk(handle, offset, sector_buffer, n);
    // The data is already in the buffer, so the disk need not stay open while the listing is
    // shown.
    platform_close_disk(handle);
    if (!read) { print_line("Raw sector read failed."); return; }
    ListingPager pager;
    // The dump starts from the byte offset on the disk, not from 0: LBA 2 with 512-byte sectors
    // begins at 1024.
    dump_buffer(offset, sector_buffer, n, pager);
}

void storage_partitions(const char* args) {
    int disk;
    if (!disk_argument(args, &disk)) { print_line("Usage: PARTITIONS disk"); return; }
    // -1 asks for all partitions.
    list_partitions(disk, -1);
}

void storage_partition(const char* args) {
    int disk;
    uint64_t p;
    // The limit keeps the number within a positive 32-bit int, so a typed value can never turn
    // into the -1 that means all.
    if (!disk_argument(args, &disk) || !number_argument(args, &p) || p > 2147483647) {
        print_line("Usage: PARTITION disk partition");
        return;
    }
    list_partitions(disk, static_cast<int64_t>(p));
}
