// Partition tables from a disk's own sectors: GPT with names and types, the
// backup header when the primary one is damaged, MBR with logical
// partitions, and disks without a table.
#include <gtest/gtest.h>

#include <string>

#include "disk_images.h"
#include "explorer/partition_table.h"

namespace {

// Builds disk images in memory, reads their partition tables through a sector callback and
// compares the result with fixed rows. read_layout wraps an image in a SectorSource that reads
// through read_image, which refuses a range leaving the image. The result lands in the one shared
// layout, so a check sees only what the latest read_layout call left there.
bool read_image(void* context, uint64_t offset, void* buffer, size_t n) {
    auto* image = static_cast<std::vector<uint8_t>*>(context);
    // The offset is tested first so that the subtraction cannot wrap below zero; a sum of offset
    // and n could overflow for a huge offset and pass.
    if (offset > image->size() || n > image->size() - offset) return false;
    std::memcpy(buffer, image->data() + offset, n);
    return true;
}

PartitionLayout layout;

bool read_layout(std::vector<uint8_t>& image) {
    SectorSource source{read_image, &image, image.size(), 512};
    return read_partition_layout(source, &layout);
}

std::string name_of(const PartitionRecord& r) {
    std::string s;
    // Zero units add nothing, so the padding after a short name disappears; the cast keeps the low
    // byte, enough for the ASCII names expected here.
    for (uint16_t c : r.name)
        if (c) s += char(c);
    return s;
}

struct Expected {
    uint32_t number;
    uint64_t first_lba, last_lba;
    const char* type;
    const char* name;
};

void expect_gpt(const Expected* expected, int count) {
    ASSERT_EQ(layout.style, PARTITION_STYLE_GPT);
    // The count must match before the loop, which indexes both arrays up to it.
    ASSERT_EQ(layout.count, count);
    for (int i = 0; i < count; i++) {
        const PartitionRecord& r = layout.entries[i];
        EXPECT_EQ(r.number, expected[i].number);
        EXPECT_EQ(r.start, expected[i].first_lba * 512);
        // last_lba is inclusive: the first row, 2048 to 6143, ends at byte 6144 * 512.
        EXPECT_EQ(r.start + r.length, (expected[i].last_lba + 1) * 512);
        EXPECT_STREQ(gpt_type_name(r.gpt_type), expected[i].type);
        EXPECT_EQ(name_of(r), expected[i].name);
    }
}

// The third row has number 4, not 3: a partition keeps the number of its slot, and an empty slot
// is skipped without renumbering.
const Expected gpt_partitions[] = {
    {1, 2048, 6143, "EFI System", "EFI system partition"},
    {2, 6144, 12287, "Linux filesystem", "root"},
    {4, 12288, 14335, "GPT", ""},
};

TEST(PartitionTable, GptEntriesWithTypesNamesAndSlotNumbers) {
    auto image = disk_images::gpt_disk();
    ASSERT_TRUE(read_layout(image));
    expect_gpt(gpt_partitions, 3);
}

TEST(PartitionTable, DamagedPrimaryHeaderFallsBackToTheBackup) {
    auto image = disk_images::gpt_disk();
    image[512 + 40] ^= 1;  // the primary header's checksum no longer holds
    ASSERT_TRUE(read_layout(image));
    expect_gpt(gpt_partitions, 3);
    // The header damage from above is still in the image, so both primary parts are now bad.
    image[2 * 512 + 32] ^= 1;  // and the primary entry array is damaged too
    ASSERT_TRUE(read_layout(image));
    expect_gpt(gpt_partitions, 3);
}

TEST(PartitionTable, BothGptHeadersDamagedShowsTheProtectiveEntry) {
    auto image = disk_images::gpt_disk();
    image[512] = 'X';
    // The backup header is in the last sector; one changed byte breaks its signature, as above for
    // the primary.
    image[(disk_images::SECTORS - 1) * 512] = 'X';
    ASSERT_TRUE(read_layout(image));
    ASSERT_EQ(layout.style, PARTITION_STYLE_MBR);
    ASSERT_EQ(layout.count, 1);
    EXPECT_EQ(layout.entries[0].mbr_type, 0xEE);
}

TEST(PartitionTable, MbrPrimariesAndLogicalPartitions) {
    auto image = disk_images::mbr_disk();
    ASSERT_TRUE(read_layout(image));
    ASSERT_EQ(layout.style, PARTITION_STYLE_MBR);
    // Rows follow the start sector, so logical partitions 5 and 6 come before primary 4.
    struct Row {
        uint32_t number;
        uint8_t type;
        uint64_t first, count;
    } rows[] = {{1, 0x83, 2048, 4096}, {5, 0x82, 8192, 2048}, {6, 0x07, 12288, 2048}, {4, 0x0C, 14336, 2048}};
    ASSERT_EQ(layout.count, 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(layout.entries[i].number, rows[i].number);
        EXPECT_EQ(layout.entries[i].mbr_type, rows[i].type);
        EXPECT_EQ(layout.entries[i].start, rows[i].first * 512);
        EXPECT_EQ(layout.entries[i].length, rows[i].count * 512);
    }
}

TEST(PartitionTable, NoSignatureIsRawAndUnreadableIsAFailure) {
    std::vector<uint8_t> blank(1 << 20);
    ASSERT_TRUE(read_layout(blank));
    EXPECT_EQ(layout.style, PARTITION_STYLE_RAW);
    EXPECT_EQ(layout.count, 0);
    // 100 bytes cannot hold one 512-byte sector, so read_image refuses a whole-sector read.
    std::vector<uint8_t> tiny(100);
    EXPECT_FALSE(read_layout(tiny));
}

TEST(PartitionTable, Crc32OfTheCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(crc32_of(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
}

}  // namespace
