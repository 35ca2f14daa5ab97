/*
 * Turns the first sectors of a disk into a list of partitions, doing all its input through the
 * caller's read callback. The boot sector is examined first: without its 55 AA signature the disk
 * stays RAW, with a protective entry the GPT is tried, and otherwise, or when neither GPT copy
 * holds, the four slots are taken as MBR and extended ones are followed. GPT data is used only
 * after its checksums match. The work buffers are shared statics, so calls must not overlap, and
 * each new sector read destroys the previous one.
 */
#include "explorer/partition_table.h"

#include <cstring>

namespace {

constexpr uint8_t MBR_PROTECTIVE = 0xEE;
constexpr int MAX_LOGICAL = 128;
constexpr size_t MAX_SECTOR = 4096;
// Upper bound for the whole GPT entry array; at the smallest accepted entry size of 128 bytes this
// allows 2048 slots.
constexpr size_t ENTRY_BYTES_LIMIT = 262144;

uint8_t sector[MAX_SECTOR];
uint8_t entry_bytes[ENTRY_BYTES_LIMIT];

// The top byte is widened to unsigned before the shift, because as an int a value of 80 or more
// would run into the sign bit. Bytes 00 08 00 00 give 2048.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint64_t le64(const uint8_t* p) { return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32; }

bool read_at(const SectorSource& s, uint64_t offset, void* buffer, size_t n) {
    return s.read(s.context, offset, buffer, n);
}

bool is_extended(uint8_t type) { return type == 0x05 || type == 0x0F || type == 0x85; }

void add(PartitionLayout* layout, uint32_t number, uint64_t start, uint64_t length) {
    if (layout->count == MAX_PARTITIONS) return;
    PartitionRecord& r = layout->entries[layout->count++];
    // The caller may reuse a layout, so the record is cleared first; otherwise an old type or name
    // could survive in the fields that the current table style does not set.
    r = {};
    r.number = number;
    r.start = start;
    r.length = length;
}

struct GptHeader {
    uint64_t alternate_lba;
    uint64_t entries_lba;
    uint32_t entry_count;
    uint32_t entry_size;
    uint32_t entries_crc;
};

// A header at lba whose signature and checksum hold.
bool gpt_header_at(const SectorSource& s, uint64_t lba, GptHeader* h) {
    uint32_t ss = s.sector_size;
    if (!read_at(s, lba * ss, sector, ss) || std::memcmp(sector, "EFI PART", 8) != 0) return false;
    uint32_t size = le32(sector + 12);
    // The fields below reach up to byte 92, and the checksum must not run past the one sector that
    // was read.
    if (size < 92 || size > ss) return false;
    uint32_t stored = le32(sector + 16);
    // The header's checksum is computed with its own field as zero, so the stored value has to be
    // saved before this.
    std::memset(sector + 16, 0, 4);
    if (crc32_of(sector, size) != stored) return false;
    *h = {le64(sector + 32), le64(sector + 72), le32(sector + 80), le32(sector + 84), le32(sector + 88)};
    // At least 128 bytes per entry keeps the name, which ends at byte 127, inside its entry. The
    // product is taken in 64 bits so that a huge count cannot wrap and pass the size test.
    return h->entry_size >= 128 && h->entry_size % 8 == 0 &&
           static_cast<uint64_t>(h->entry_count) * h->entry_size <= ENTRY_BYTES_LIMIT;
}

bool gpt_entries(const SectorSource& s, const GptHeader& h, PartitionLayout* layout) {
    size_t n = static_cast<size_t>(h.entry_count) * h.entry_size;
    // The layout is touched only after the entries pass their checksum, so a failed primary copy
    // leaves nothing behind for the backup attempt or the MBR path.
    if (!read_at(s, h.entries_lba * s.sector_size, entry_bytes, n) || crc32_of(entry_bytes, n) != h.entries_crc)
        return false;
    layout->style = PARTITION_STYLE_GPT;
    layout->count = 0;
    static const uint8_t unused[16] = {};
    for (uint32_t i = 0; i < h.entry_count; i++) {
        const uint8_t* e = entry_bytes + static_cast<size_t>(i) * h.entry_size;
        uint64_t first = le64(e + 32), last = le64(e + 40);
        // A zero type marks a free slot. Skipping last < first also keeps the length below from
        // going negative.
        if (std::memcmp(e, unused, 16) == 0 || last < first) continue;
        // The last sector is inclusive: 2048 to 4095 with 512-byte sectors starts at byte 1048576
        // and is 1048576 bytes long. Free slots still use up a number, so slot 3 stays partition
        // 3.
        add(layout, i + 1, first * s.sector_size, (last - first + 1) * s.sector_size);
        PartitionRecord& r = layout->entries[layout->count - 1];
        std::memcpy(r.gpt_type, e, 16);
        for (int c = 0; c < 36; c++) r.name[c] = static_cast<uint16_t>(e[56 + 2 * c] | e[57 + 2 * c] << 8);
    }
    return true;
}

// The primary header, else the backup one at the disk's last sector.
bool read_gpt(const SectorSource& s, PartitionLayout* layout) {
    GptHeader h;
    // Both steps must succeed for the same header; a good primary header with damaged entries also
    // leads to the backup.
    if (gpt_header_at(s, 1, &h) && gpt_entries(s, h, layout)) return true;
    uint64_t last = s.disk_bytes / s.sector_size - 1;
    return gpt_header_at(s, last, &h) && gpt_entries(s, h, layout);
}

// The logical partitions: a chain of extended boot records, each holding
// one partition (relative to itself) and a link (relative to the
// extended partition).
bool read_logical(const SectorSource& s, uint64_t extended_lba, PartitionLayout* layout) {
    uint64_t ebr = extended_lba;
    // The bound also ends a chain whose links form a loop.
    for (int n = 0; n < MAX_LOGICAL; n++) {
        if (!read_at(s, ebr * s.sector_size, sector, 512)) return false;
        // A record without the signature ends the chain, and the partitions found so far are kept.
        if (sector[510] != 0x55 || sector[511] != 0xAA) return true;
        const uint8_t* first = sector + 446;
        const uint8_t* link = sector + 462;
        // An empty record adds nothing but still advances n, so the next logical partition's
        // number skips one.
        if (first[4] != 0 && le32(first + 12) != 0) {
            add(layout, static_cast<uint32_t>(5 + n), (ebr + le32(first + 8)) * s.sector_size,
                static_cast<uint64_t>(le32(first + 12)) * s.sector_size);
            layout->entries[layout->count - 1].mbr_type = first[4];
        }
        if (!is_extended(link[4]) || le32(link + 8) == 0) return true;
        // Links count from the start of the extended partition, not from the current record. With
        // the extended partition at 10000, a link of 5000 leads to 15000, and a partition at
        // relative sector 63 there starts at 15063.
        ebr = extended_lba + le32(link + 8);
    }
    return true;
}

}  // namespace

uint32_t crc32_of(const uint8_t* bytes, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        crc ^= bytes[i];
        // One bit per round: 0 - (crc & 1) is all ones when the low bit is set and zero otherwise,
        // which applies the polynomial without a branch. The usual check text "123456789" gives
        // CBF43926, and no bytes at all give 0.
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

bool read_partition_layout(const SectorSource& s, PartitionLayout* layout) {
    layout->style = PARTITION_STYLE_RAW;
    layout->count = 0;
    if (s.sector_size < 512 || s.sector_size > MAX_SECTOR) return false;
    // The boot sector has its own buffer because read_gpt and read_logical overwrite the shared
    // one while the slots are still being walked.
    uint8_t mbr[512];
    if (!read_at(s, 0, mbr, 512)) return false;
    if (mbr[510] != 0x55 || mbr[511] != 0xAA) return true;
    const uint8_t* slots = mbr + 446;
    for (int i = 0; i < 4; i++)
        if (slots[16 * i + 4] == MBR_PROTECTIVE && read_gpt(s, layout)) return true;
    layout->style = PARTITION_STYLE_MBR;
    for (int i = 0; i < 4; i++) {
        const uint8_t* e = slots + 16 * i;
        uint32_t start = le32(e + 8), count = le32(e + 12);
        if (e[4] == 0 || count == 0) continue;
        // The extended partition itself is not listed, only the logical ones inside it. A read
        // error in its chain fails the whole call.
        if (is_extended(e[4])) {
            if (!read_logical(s, start, layout)) return false;
            continue;
        }
        add(layout, static_cast<uint32_t>(i + 1), static_cast<uint64_t>(start) * s.sector_size,
            static_cast<uint64_t>(count) * s.sector_size);
        layout->entries[layout->count - 1].mbr_type = e[4];
    }
    return true;
}

const char* gpt_type_name(const uint8_t g[16]) {
    struct Known {
        uint8_t guid[16];  // as stored on disk: the first three fields little-endian
        const char* name;
    };
    static const Known known[] = {
        {{0x28, 0x73, 0x2A, 0xC1, 0x1F, 0xF8, 0xD2, 0x11, 0xBA, 0x4B, 0x00, 0xA0, 0xC9, 0x3E, 0xC9, 0x3B}, "EFI System"},
        {{0x16, 0xE3, 0xC9, 0xE3, 0x5C, 0x0B, 0xB8, 0x4D, 0x81, 0x7D, 0xF9, 0x2D, 0xF0, 0x02, 0x15, 0xAE}, "Microsoft Reserved"},
        {{0xA2, 0xA0, 0xD0, 0xEB, 0xE5, 0xB9, 0x33, 0x44, 0x87, 0xC0, 0x68, 0xB6, 0xB7, 0x26, 0x99, 0xC7}, "Basic Data"},
        {{0xA4, 0xBB, 0x94, 0xDE, 0xD1, 0x06, 0x40, 0x4D, 0xA1, 0x6A, 0xBF, 0xD5, 0x01, 0x79, 0xD6, 0xAC}, "Windows Recovery"},
        {{0xAF, 0x3D, 0xC6, 0x0F, 0x83, 0x84, 0x72, 0x47, 0x8E, 0x79, 0x3D, 0x69, 0xD8, 0x47, 0x7D, 0xE4}, "Linux filesystem"},
        {{0x6D, 0xFD, 0x57, 0x06, 0xAB, 0xA4, 0xC4, 0x43, 0x84, 0xE5, 0x09, 0x33, 0xC8, 0x4B, 0x4F, 0x4F}, "Linux swap"},
    };
    // All 16 bytes are compared in their on-disk order, so the caller passes the type exactly as
    // gpt_entries copied it.
    for (const Known& k : known)
        if (std::memcmp(k.guid, g, 16) == 0) return k.name;
    return "GPT";
}
