// The classic dialect's memory of the classic PC, reached by PEEK and POKE
// after DEF SEG: one megabyte with the BIOS data area and the colour text
// screen at B800:0, whose character and attribute pairs are the console's.
#pragma once
#include <cstdint>
#include "program/token.h"

struct ClassicSegment {
    bool set;          // DEF SEG = n ran; DEF SEG alone clears it
    uint32_t segment;  // 0 to 65535
};
extern ClassicSegment classic_segment;

// Whether PEEK and POKE go to the classic memory now.
bool classic_memory_active();

// A byte at offset (0 to 65535) of the DEF SEG segment.
uint8_t classic_peek(uint32_t offset);
void classic_poke(uint32_t offset, uint8_t value);

// DEF SEG [= segment], the cursor on SEG.
void classic_def_seg(Token*& cursor);
