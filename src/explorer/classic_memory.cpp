// The classic memory: a plain megabyte, but for the timer count, which is
// read from the clock, and the text screen, which is read from the
// console's shadow text and drawn into the console when written.
#include "explorer/classic_memory.h"

#include <cstring>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "eval/evaluate.h"
#include "exec/error_state.h"
#include "interp/clock.h"
#include "program/dialect.h"

ClassicSegment classic_segment;

namespace {

constexpr uint32_t MEMORY_BYTES = 1u << 20;
constexpr uint32_t TEXT_SCREEN = 0xB8000;
constexpr uint32_t SCREEN_COLUMNS = 80, SCREEN_ROWS = 25;
constexpr uint32_t TEXT_SCREEN_END = TEXT_SCREEN + SCREEN_COLUMNS * SCREEN_ROWS * 2;
constexpr uint32_t TIMER_COUNT = 0x46C;  // ticks of 1/18.2 s, four bytes
constexpr double TICKS_PER_SECOND = 1193182.0 / 65536.0;

uint8_t memory[MEMORY_BYTES];
bool memory_ready = false;

// The power-on BIOS data area: colour text mode 3 with 80 columns at the
// colour adapter's port, one of the values programs test before poking.
void fill_bios_data_area() {
    std::memset(memory, 0, 0x600);
    memory[0x410] = 0x21;  // equipment: a disk drive, colour 80x25 display
    memory[0x413] = 0x80;  // 640 KB of memory
    memory[0x414] = 0x02;
    memory[0x449] = 3;     // video mode
    memory[0x44A] = 80;    // columns
    memory[0x463] = 0xD4;  // the display controller's port, 3D4h
    memory[0x464] = 0x03;
    memory[0x484] = 24;    // rows less one
    for (uint32_t at = TEXT_SCREEN; at < TEXT_SCREEN_END; at += 2) memory[at + 1] = 0x07;
    memory_ready = true;
}

// Cells per row of the text screen: 40 after WIDTH 40, as the adapter laid
// its memory out then, else 80.
uint32_t row_cells() { return console.width_limit == 40 ? 40 : SCREEN_COLUMNS; }

uint8_t screen_byte(uint32_t at) {
    uint32_t cell = (at - TEXT_SCREEN) / 2, column = cell % row_cells(), row = cell / row_cells();
    if ((at & 1) == 0) return row < SHADOW_ROWS ? console.shadow[row][column] : ' ';
    return memory[at];
}

// A written screen byte is drawn at once: the character with the cell's
// attribute (foreground in the low four bits, background in the next three).
void draw_screen_cell(uint32_t at) {
    uint32_t even = at & ~1u, cell = (even - TEXT_SCREEN) / 2;
    uint32_t column = cell % row_cells(), row = cell / row_cells();
    if (row >= screen_rows() || column >= screen_columns()) return;
    uint8_t attribute = memory[even + 1];
    uint8_t code = (at & 1) ? console.shadow[row][column] : memory[even];
    console.shadow[row][column] = code;
    draw_console_cell(column, row, code, palette[attribute & 15], palette[(attribute >> 4) & 7]);
}

uint32_t linear_address(uint32_t offset) { return (classic_segment.segment * 16 + offset) & (MEMORY_BYTES - 1); }

}  // namespace

bool classic_memory_active() { return classic_mode && classic_segment.set; }

uint8_t classic_peek(uint32_t offset) {
    if (!memory_ready) fill_bios_data_area();
    uint32_t at = linear_address(offset);
    if (at >= TEXT_SCREEN && at < TEXT_SCREEN_END) return screen_byte(at);
    if (at >= TIMER_COUNT && at < TIMER_COUNT + 4) {
        uint32_t ticks = static_cast<uint32_t>(clock_elapsed_seconds() * TICKS_PER_SECOND);
        return static_cast<uint8_t>(ticks >> (8 * (at - TIMER_COUNT)));
    }
    return memory[at];
}

void classic_poke(uint32_t offset, uint8_t value) {
    if (!memory_ready) fill_bios_data_area();
    uint32_t at = linear_address(offset);
    memory[at] = value;
    if (at >= TEXT_SCREEN && at < TEXT_SCREEN_END) draw_screen_cell(at);
}

void classic_def_seg(Token*& cursor) {
    cursor++;  // SEG
    if (cursor->kind != '=') {
        classic_segment.set = false;
        return;
    }
    cursor++;
    int64_t segment = evaluate_integer(cursor);
    if (error_state.error_pending) return;
    if (segment < 0 || segment > 65535) { raise_error("Illegal function call"); return; }
    classic_segment = {true, static_cast<uint32_t>(segment)};
}
