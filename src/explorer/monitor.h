// The machine explorer's monitor: a command loop at its own prompt that
// dumps, edits, searches and copies process memory and inspects storage.
#pragma once
#include <cstddef>
#include <cstdint>

// Runs until X, EXIT or a break at the prompt.
void run_machine_explorer();

// A word read as an unsigned 64-bit number: &H or 0X hexadecimal, D:
// decimal, hexadecimal without a prefix. The word is upper case.
bool parse_monitor_number(const char* word, uint64_t* value);
// A landmark name, else a monitor number.
bool parse_monitor_address(const char* word, uint64_t* address);

// The next blank-separated word of a command line, folded to upper case
// and cut to cut characters; false when the line has no more words.
bool next_word(const char*& line, char* word, size_t cut);
// The line after its leading spaces and tabs.
const char* skip_blanks(const char* line);

// Monitor argument helpers: the next word as an address or a number.
constexpr size_t ARGUMENT_CUT = 63;
bool address_argument(const char*& line, uint64_t* address);
bool number_argument(const char*& line, uint64_t* value);

// The M command's dump: returns the length actually dumped (0 means 256,
// more than 65536 is cut).
uint64_t dump_memory(uint64_t address, uint64_t length);

// The commands, each given the rest of its line.
void monitor_dump(const char* args);
void monitor_force_dump(const char* args);
void monitor_fill(const char* args);
void monitor_compare(const char* args);
void monitor_enter_bytes(const char* args);
void monitor_enter_text(const char* args);
void monitor_hunt_bytes(const char* args);
void monitor_hunt_text(const char* args);
void monitor_transfer(const char* args);
void monitor_save(const char* args);
void monitor_load(const char* args);
void monitor_region(const char* args);
void monitor_where(const char* args);
void monitor_view(const char* args);
