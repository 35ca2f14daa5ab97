// Guarded memory access never faults: unmapped, no-access and read-only
// pages are refused, and the region query describes each of them.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "explorer/memory_pieces.h"
#include "explorer/monitor.h"
#include "platform/process_memory.h"

namespace {

// Checks guarded reads, writes and region queries against pages of known protection, then the
// splitting of ranges into pieces, a reader that works from a copied piece, and the number parser
// of the monitor. ThreePages maps four pages in a row, then protects or unmaps some, so that page
// n starts at n times the page size: writable, no access, read-only, hole. Its destructor releases
// the three that remain.
struct ThreePages {
    uint8_t* base;
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    ThreePages() {
        void* p = mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base = static_cast<uint8_t*>(p);
        // Has to come before the mprotect calls, since writing to the second or third page
        // afterwards would fault.
        std::memset(base, 0x5A, 3 * page);
        mprotect(base + page, page, PROT_NONE);   // a guard page
        mprotect(base + 2 * page, page, PROT_READ);  // read-only
        // Mapping four pages and dropping the last places the hole directly behind the read-only
        // page.
        munmap(base + 3 * page, page);             // a hole
    }
    ~ThreePages() { munmap(base, 3 * page); }
    uint64_t at(size_t offset) const { return reinterpret_cast<uintptr_t>(base) + offset; }
};

TEST(GuardedMemory, ReadsAndWritesOnlyWhereThePagesAllow) {
    ThreePages m;
    uint8_t byte = 0;
    EXPECT_TRUE(platform_read_memory(m.at(10), &byte, 1));
    EXPECT_EQ(byte, 0x5A);
    byte = 7;
    EXPECT_TRUE(platform_write_memory(m.at(10), &byte, 1));
    EXPECT_EQ(m.base[10], 7);

    EXPECT_FALSE(platform_read_memory(m.at(m.page), &byte, 1));         // guard page
    EXPECT_FALSE(platform_write_memory(m.at(m.page), &byte, 1));
    EXPECT_TRUE(platform_read_memory(m.at(2 * m.page), &byte, 1));      // read-only
    EXPECT_FALSE(platform_write_memory(m.at(2 * m.page), &byte, 1));
    // Read directly, to show that the refused write left the byte alone.
    EXPECT_EQ(m.base[2 * m.page], 0x5A);
    EXPECT_FALSE(platform_read_memory(m.at(3 * m.page), &byte, 1));     // unmapped
    EXPECT_FALSE(platform_read_memory(0, &byte, 1));

    uint8_t two[2];  // a copy that runs into the guard page fails as a whole
    EXPECT_FALSE(platform_read_memory(m.at(m.page - 1), two, 2));
}

TEST(GuardedMemory, RegionsDescribeStateTypeAndProtection) {
    ThreePages m;
    MemoryRegion r;
    ASSERT_TRUE(platform_query_region(m.at(5), &r));
    EXPECT_EQ(r.state, REGION_COMMIT);
    EXPECT_EQ(r.type, REGION_PRIVATE);
    EXPECT_EQ(r.protect, 0x04u);
    // Adjacent memory with the same attributes may join this region, so only containment is
    // checked here.
    EXPECT_LE(r.base, m.at(5));
    EXPECT_GT(r.base + r.size, m.at(5));
    ASSERT_TRUE(platform_query_region(m.at(m.page), &r));
    EXPECT_EQ(r.state, REGION_RESERVE);
    // The bounds are exact here, because the pages on both sides have a different protection.
    EXPECT_EQ(r.base, m.at(m.page));
    EXPECT_EQ(r.size, m.page);
    ASSERT_TRUE(platform_query_region(m.at(2 * m.page), &r));
    EXPECT_EQ(r.protect, 0x02u);
    ASSERT_TRUE(platform_query_region(0, &r));
    EXPECT_EQ(r.state, REGION_FREE);
    EXPECT_EQ(r.base, 0u);
    EXPECT_FALSE(platform_query_region(~0ull, &r));
}

TEST(GuardedMemory, ImageRangeHoldsTheExecutableHeader) {
    uint64_t base = 0, end = 0;
    ASSERT_TRUE(platform_image_range(&base, &end));
    EXPECT_LT(base, end);
    uint8_t magic[4];
    ASSERT_TRUE(platform_read_memory(base, magic, 4));
    // The literal is split because E is a hex digit and would otherwise be read as part of the \x
    // escape.
    EXPECT_EQ(std::memcmp(magic, "\x7F" "ELF", 4), 0);
}

TEST(MemoryPieces, StopAtBoundariesAndRangeEnds) {
    // Both counts include the address itself, and limit is the last address, not one past it:
    // 0x1800 up to 0x1803 is 4 bytes. Downwards, 0x1800 to the piece's start at 0x1000 is 0x801.
    // In the last case the address ends in 0xFFA, so down is 4090 + 1 = 4091.
    struct Case {
        uint64_t address, limit, up, down;
    } cases[] = {
        {0x1000, 0x5000, 4096, 1},      // a piece's first byte
        {0x1FFF, 0x5000, 1, 4096},      // its last byte
        {0x1800, 0x1803, 4, 0x801},     // up to a nearer last byte
        {~0ull - 5, ~0ull, 6, 4091},    // the top of the address space
    };
    for (const Case& c : cases) {
        EXPECT_EQ(piece_up(c.address, c.limit), c.up) << std::hex << c.address;
        EXPECT_EQ(piece_down(c.address, 0), c.down) << std::hex << c.address;
    }
    EXPECT_EQ(piece_down(0x1800, 0x17FE), 3u);  // not below the first byte
}

TEST(MemoryPieces, ReaderAnswersAsByteReadsDo) {
    ThreePages m;
    m.base[100] = 0x41;
    m.base[m.page - 1] = 0x42;
    PieceReader r;
    uint8_t byte = 0;
    EXPECT_TRUE(r.read(m.at(100), &byte));
    EXPECT_EQ(byte, 0x41);
    EXPECT_FALSE(r.read(m.at(m.page), &byte));      // guard page
    EXPECT_TRUE(r.read(m.at(2 * m.page), &byte));   // read-only
    EXPECT_FALSE(r.read(m.at(3 * m.page), &byte));  // hole
    EXPECT_EQ(r.find(m.at(0), m.at(m.page + 10), 0x41), m.at(100));
    EXPECT_EQ(r.find(m.at(101), m.at(m.page + 10), 0x42), m.at(m.page - 1));
    // A returned address is not proof of a match: it may also be the first unreadable byte or, as
    // in the next check, the end of the range. A caller has to look at the byte itself.
    EXPECT_EQ(r.find(m.at(m.page - 1), m.at(m.page + 10), 0x41), m.at(m.page));  // stops where reads fail
    EXPECT_EQ(r.find(m.at(2 * m.page), m.at(2 * m.page + 50), 0x41), m.at(2 * m.page + 50));  // none: the last
    // The search above moved on to another page, so this read fetches the first one again. The
    // change to byte 200 then stays hidden until forget() drops the copy.
    EXPECT_TRUE(r.read(m.at(100), &byte));
    m.base[200] = 0x43;
    EXPECT_TRUE(r.read(m.at(200), &byte));
    EXPECT_EQ(byte, 0x5A);  // still the copy
    r.forget();
    EXPECT_TRUE(r.read(m.at(200), &byte));
    EXPECT_EQ(byte, 0x43);
}

TEST(MonitorNumbers, PrefixesBasesAndLimits) {
    // Bare digits are hexadecimal and D: switches to decimal. The long refused words are both 2 to
    // the 64th, one more than fits. A prefix without digits is refused too.
    struct Case {
        const char* word;
        bool valid;
        uint64_t value;
    } cases[] = {
        {"41", true, 0x41}, {"&H42", true, 0x42}, {"D:67", true, 67}, {"0X44", true, 0x44},
        {"FFFFFFFFFFFFFFFF", true, ~0ull}, {"10000000000000000", false, 0},
        {"D:18446744073709551615", true, ~0ull}, {"D:18446744073709551616", false, 0},
        {"", false, 0}, {"&H", false, 0}, {"D:", false, 0}, {"D:1A", false, 0}, {"G", false, 0},
        {"0", true, 0},
    };
    for (const Case& c : cases) {
        uint64_t v = 12345;
        EXPECT_EQ(parse_monitor_number(c.word, &v), c.valid) << c.word;
        // For a refused word the content of v is left unchecked, so nothing may rely on it.
        if (c.valid) {
            EXPECT_EQ(v, c.value) << c.word;
        }
    }
}

}  // namespace
