// Partition tables read from a disk's own sectors: GPT (with its backup
// header when the primary one is damaged) and MBR with its extended chain.
#pragma once
#include <cstddef>
#include <cstdint>

enum PartitionStyle : uint8_t { PARTITION_STYLE_MBR = 0, PARTITION_STYLE_GPT = 1, PARTITION_STYLE_RAW = 2 };

struct PartitionRecord {
    uint32_t number;     // as the system numbers it: the GPT slot + 1, MBR 1-4 and 5 on
    uint64_t start;      // bytes from the start of the disk
    uint64_t length;     // bytes
    uint8_t mbr_type;
    uint8_t gpt_type[16];
    uint16_t name[36];   // GPT name, UTF-16, NUL-padded
};

constexpr int MAX_PARTITIONS = 256;

struct PartitionLayout {
    PartitionStyle style;
    int count;
    PartitionRecord entries[MAX_PARTITIONS];
};

// Reads n bytes at a byte offset of the disk.
struct SectorSource {
    bool (*read)(void* context, uint64_t offset, void* buffer, size_t n);
    void* context;
    uint64_t disk_bytes;
    uint32_t sector_size;
};

// False when the sectors cannot be read; a disk without a table is RAW.
bool read_partition_layout(const SectorSource& source, PartitionLayout* layout);

// The printed name of a GPT type: "EFI System", "Linux filesystem" ... or
// "GPT" for any other.
const char* gpt_type_name(const uint8_t guid[16]);

uint32_t crc32_of(const uint8_t* bytes, size_t n);
