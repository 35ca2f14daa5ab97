// Small disk images built in memory for the partition-table tests: a GPT
// disk (protective MBR, both headers and entry arrays) and an MBR disk with
// an extended partition holding two logical ones. 8 MiB, 512-byte sectors.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "explorer/partition_table.h"

namespace disk_images {

// Builds two partition layouts in zero-filled vectors of SECTORS * SECTOR bytes, so whatever is
// not written stays zero. The number writers store little-endian on any host, the slot and entry
// writers place single records, and gpt_disk and mbr_disk combine them. On the GPT disk the order
// matters: entries, then their checksum, then the headers that carry it.
constexpr uint32_t SECTOR = 512;
constexpr uint64_t SECTORS = 16384;

inline void put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i)); }
inline void put64(uint8_t* p, uint64_t v) { for (int i = 0; i < 8; i++) p[i] = uint8_t(v >> (8 * i)); }

// Slots run from 0 to 3: slot 3 starts at 446 + 48 = 494 and ends right before the signature,
// which every call writes again.
inline void mbr_slot(uint8_t* sector, int slot, uint8_t type, uint32_t start, uint32_t count) {
    uint8_t* e = sector + 446 + 16 * slot;
    e[4] = type;
    put32(e + 8, start);
    put32(e + 12, count);
    sector[510] = 0x55;
    sector[511] = 0xAA;
}

// Types as stored on disk (the first three GUID fields little-endian).
const uint8_t EFI_SYSTEM[16] = {0x28, 0x73, 0x2A, 0xC1, 0x1F, 0xF8, 0xD2, 0x11,
                                0xBA, 0x4B, 0x00, 0xA0, 0xC9, 0x3E, 0xC9, 0x3B};
const uint8_t LINUX_FILESYSTEM[16] = {0xAF, 0x3D, 0xC6, 0x0F, 0x83, 0x84, 0x72, 0x47,
                                      0x8E, 0x79, 0x3D, 0x69, 0xD8, 0x47, 0x7D, 0xE4};
const uint8_t OTHER_TYPE[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

inline void gpt_entry(uint8_t* entries, int slot, const uint8_t* type, uint64_t first, uint64_t last, const char* name) {
    uint8_t* e = entries + 128 * slot;
    std::memcpy(e, type, 16);
    e[16] = uint8_t(slot + 1);  // a unique partition GUID
    put64(e + 32, first);
    put64(e + 40, last);
    // Only the low byte of each UTF-16 unit is written, so the entry must be zeroed beforehand.
    for (int i = 0; name[i] && i < 36; i++) e[56 + 2 * i] = uint8_t(name[i]);
}

inline void gpt_header(uint8_t* h, uint64_t self, uint64_t alternate, uint64_t entries_lba, uint32_t entries_crc) {
    std::memcpy(h, "EFI PART", 8);
    put32(h + 8, 0x00010000);
    put32(h + 12, 92);
    put64(h + 24, self);
    put64(h + 32, alternate);
    put64(h + 40, 34);
    put64(h + 48, SECTORS - 34);
    put64(h + 72, entries_lba);
    put32(h + 80, 128);
    put32(h + 84, 128);
    put32(h + 88, entries_crc);
    // Comes last, because the checksum covers all the other fields, with its own four bytes still
    // zero.
    put32(h + 16, crc32_of(h, 92));
}

inline std::vector<uint8_t> gpt_disk() {
    std::vector<uint8_t> d(SECTORS * SECTOR);
    mbr_slot(d.data(), 0, 0xEE, 1, uint32_t(SECTORS - 1));
    uint8_t entries[128 * 128] = {};
    gpt_entry(entries, 0, EFI_SYSTEM, 2048, 6143, "EFI system partition");
    gpt_entry(entries, 1, LINUX_FILESYSTEM, 6144, 12287, "root");
    gpt_entry(entries, 3, OTHER_TYPE, 12288, 14335, "");
    uint32_t crc = crc32_of(entries, sizeof entries);
    std::memcpy(&d[2 * SECTOR], entries, sizeof entries);
    // The backup array takes the 32 sectors before the last one, 16351 to 16382.
    std::memcpy(&d[(SECTORS - 33) * SECTOR], entries, sizeof entries);
    gpt_header(&d[SECTOR], 1, SECTORS - 1, 2, crc);
    gpt_header(&d[(SECTORS - 1) * SECTOR], SECTORS - 1, 1, SECTORS - 33, crc);
    return d;
}

inline std::vector<uint8_t> mbr_disk() {
    std::vector<uint8_t> d(SECTORS * SECTOR);
    mbr_slot(d.data(), 0, 0x83, 2048, 4096);
    mbr_slot(d.data(), 1, 0x05, 6144, 8192);
    mbr_slot(d.data(), 3, 0x0C, 14336, 2048);
    uint8_t* ebr1 = &d[6144 * SECTOR];
    mbr_slot(ebr1, 0, 0x82, 2048, 2048);
    // The link counts from the start of the extended partition, so the next table is at 6144 +
    // 4096 = 10240. A logical partition counts from its own table: the second starts at 10240 +
    // 2048 = 12288.
    mbr_slot(ebr1, 1, 0x05, 4096, 4096);
    uint8_t* ebr2 = &d[(6144 + 4096) * SECTOR];
    mbr_slot(ebr2, 0, 0x07, 2048, 2048);
    return d;
}

}  // namespace disk_images
