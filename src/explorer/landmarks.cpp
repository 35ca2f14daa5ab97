// The landmark table and its listing.
#include "explorer/landmarks.h"

#include <cstring>

#include "console/console.h"
#include "console/framebuffer.h"
#include "console/pending_scrolls.h"
#include "eval/data_arena.h"
#include "explorer/explorer_output.h"
#include "platform/process_memory.h"
#include "program/program_store.h"

namespace {

uint64_t address_of(const void* p) { return reinterpret_cast<uintptr_t>(p); }

bool image_base(uint64_t* a) {
    uint64_t end;
    return platform_image_range(a, &end);
}
bool image_end(uint64_t* a) {
    uint64_t base;
    return platform_image_range(&base, a);
}
bool code_base(uint64_t* a) { *a = address_of(program_store.arena_base); return true; }
bool code_end(uint64_t* a) { *a = address_of(program_store.arena_base) + CODE_ARENA_SIZE; return true; }
bool lomem(uint64_t* a) { *a = address_of(data_arena.lomem); return true; }
bool free_bottom(uint64_t* a) { *a = address_of(data_arena.free_bottom); return true; }
bool free_top(uint64_t* a) { *a = address_of(data_arena.free_top); return true; }
bool himem(uint64_t* a) { *a = address_of(data_arena.himem); return true; }
bool pixels(uint64_t* a) { *a = address_of(framebuffer.pixels); return true; }

struct Landmark {
    const char* name;
    bool (*resolve)(uint64_t* address);
    const char* description;  // nullptr: resolves but is not listed
};

const Landmark landmarks[] = {
    {"IMAGEBASE", image_base, "Corvale executable image"},
    {"IMAGEEND", image_end, "end of executable image"},
    {"CODEBASE", code_base, "BASIC program arena"},
    {"CODEEND", code_end, "end of BASIC program arena"},
    {"VARTABLE", lomem, "scalar/array descriptor table"},
    {"LOMEM", lomem, "start of BASIC data arena"},
    {"FREEBOT", free_bottom, "first free low-memory byte"},
    {"FREETOP", free_top, "top of free area / string heap"},
    {"HIMEM", himem, "end of BASIC data arena"},
    {"FRAMEBUFFER", pixels, "Corvale logical framebuffer"},
    {"BACKBUFFER", pixels, "graphics back buffer"},
    {"STRINGTOP", free_top, nullptr},
};

}  // namespace

const char* const monitor_landmark_names[MONITOR_LANDMARK_COUNT] = {
    "IMAGEBASE", "IMAGEEND", "SYSTEMTABLE", "BOOTSERVICES", "RUNTIMESERVICES", "ACPI",
    "SMBIOS", "CODEBASE", "CODEEND", "VARTABLE", "LOMEM", "FREEBOT", "FREETOP", "HIMEM",
    "FRAMEBUFFER", "BACKBUFFER",
};

bool resolve_landmark(const char* name, uint64_t* address) {
    for (const Landmark& l : landmarks)
        if (std::strcmp(l.name, name) == 0) return l.resolve(address);
    return false;
}

// The framebuffer is made exact before any access, as it may be read here.
bool read_memory_byte(uint64_t address, uint8_t* byte) {
    settle_pixels();
    return platform_read_memory(address, byte, 1);
}
bool write_memory_byte(uint64_t address, uint8_t byte) {
    settle_pixels();
    return platform_write_memory(address, &byte, 1);
}

void list_landmarks() {
    new_line();
    console_put_string("[CORVALE LANDMARKS - ");
    console_put_string(platform_system_tag());
    print_line("]");
    for (const Landmark& l : landmarks) {
        uint64_t a;
        if (!l.description || !l.resolve(&a)) continue;
        console_put_string(l.name);
        for (size_t n = std::strlen(l.name); n < 16; n++) console_put_char(' ');
        print_hex64(a);
        console_put_string("  ");
        print_line(l.description);
    }
}
