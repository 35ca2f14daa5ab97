#include "explorer/memory_pieces.h"

#include <cstring>

#include "console/pending_scrolls.h"
#include "platform/process_memory.h"

uint64_t piece_up(uint64_t address, uint64_t last) {
    uint64_t piece_last = address | (MEMORY_PIECE - 1);
    return (piece_last < last ? piece_last : last) - address + 1;
}

uint64_t piece_down(uint64_t address, uint64_t first) {
    uint64_t piece_first = address & ~(MEMORY_PIECE - 1);
    return address - (piece_first > first ? piece_first : first) + 1;
}

void PieceReader::load(Slot& s, uint64_t base) {
    s.base = base;
    s.loaded = true;
    settle_pixels();
    s.readable = platform_read_memory(base, s.bytes, MEMORY_PIECE);
}

uint64_t PieceReader::find(uint64_t address, uint64_t last, uint8_t byte) {
    for (;;) {
        Slot& s = slot_for(address);
        if (!s.readable) return address;
        uint64_t n = piece_up(address, last);
        const void* hit = std::memchr(s.bytes + (address - s.base), byte, n);
        if (hit) return s.base + static_cast<uint64_t>(static_cast<const uint8_t*>(hit) - s.bytes);
        if (address + (n - 1) == last) return last;
        address += n;
    }
}
