// The long monitor operations (F, C, H, T) move memory a piece at a time.
// A piece never crosses a 4096-byte boundary, and access rights are the
// same for every byte of such a block (pages are 4096 bytes or a multiple),
// so one guarded copy per piece answers exactly as one guarded access per
// byte would, and a hunt over gigabytes takes seconds rather than hours.
#pragma once
#include <cstdint>

constexpr uint64_t MEMORY_PIECE = 4096;

// Bytes from address to the end of its piece, not past last.
uint64_t piece_up(uint64_t address, uint64_t last);
// Bytes from the start of address's piece, not before first, to address.
uint64_t piece_down(uint64_t address, uint64_t first);

// Byte reads through copies of the two most recent pieces (two, so that a
// pattern straddling a boundary does not reload on every step). Memory may
// change whenever the monitor prints (the console draws into it): forget()
// then.
class PieceReader {
public:
    bool read(uint64_t address, uint8_t* byte) {
        Slot& s = slot_for(address);
        if (s.readable) *byte = s.bytes[address - s.base];
        return s.readable;
    }
    // The first address from address to last holding byte, else the first
    // one that cannot be read, else last: every address passed over holds
    // another byte.
    uint64_t find(uint64_t address, uint64_t last, uint8_t byte);
    void forget() { slots[0].loaded = slots[1].loaded = false; }

private:
    struct Slot {
        uint64_t base = 0;
        bool loaded = false, readable = false;
        uint8_t bytes[MEMORY_PIECE];
    };
    Slot slots[2];
    Slot& slot_for(uint64_t address) {
        uint64_t base = address & ~(MEMORY_PIECE - 1);
        Slot& s = slots[(address / MEMORY_PIECE) & 1];
        if (!s.loaded || s.base != base) load(s, base);
        return s;
    }
    static void load(Slot& s, uint64_t base);
};
