// The monitor's command loop, its help and its command table.
#include "explorer/monitor.h"

#include <cstring>

#include "console/console.h"
#include "explorer/explorer_output.h"
#include "explorer/landmarks.h"
#include "explorer/storage.h"
#include "exec/listings.h"
#include "interp/key_queue.h"
#include "platform/process_memory.h"

namespace {

const char* const help_lines[] = {
    "Corvale Machine Explorer commands:",
    "L                         landmarks",
    "M [address [length]]      hex/ASCII dump; M alone continues",
    nullptr,  // M!: names the platform
    "F start end byte          fill memory",
    "C start1 end1 start2      compare memory blocks",
    "> address hex...          enter hexadecimal bytes",
    "A address text...         enter ASCII bytes",
    "H start end hex...        hunt byte sequence",
    "HA start end text...      hunt ASCII text",
    "T start end dest          transfer/copy memory",
    "SAVE file start end       save raw memory to file",
    "LOAD file address         load raw file into memory",
    "R address                 describe containing memory region",
    "W address                 nearest landmark + region",
    "V address                 view BYTE/WORD/DWORD/QWORD and typed values",
    "MAP                       platform memory map",
    "I                         machine information",
    "Storage / boot inspection (read-only):",
    "DISKS                     enumerate physical disks",
    "DISK n                    physical disk details",
    "SECTOR n lba [count]       raw sector hex/ASCII dump",
    "PARTITIONS n              partition table for disk n",
    "PARTITION n p             details for partition p",
    "VOLUMES                   mounted filesystems",
    "DIRFS v [path]            directory on volume v",
    "CAT v file                display file as text",
    "HEXFILE v file            display file as hex/ASCII",
    "BOOT                      UEFI BootOrder / Boot#### entries",
    "OS                        best-effort installed OS detection",
    "? / HELP                  this help",
    "X                         return to BASIC",
    "Monitor numbers are hex by default; use D:number for decimal.",
};

void show_help(const char*) {
    char force_line[96];
    std::strcpy(force_line, "M! address [length]       UEFI only; ");
    std::strcat(force_line, platform_system_name());
    std::strcat(force_line, " cannot force protected reads");
    TextArea area = effective_text_area();
    uint32_t rows = area.rows(), width = area.columns(), printed = 0;
    for (const char* line : help_lines) {
        if (!line) line = force_line;
        uint32_t length = static_cast<uint32_t>(std::strlen(line));
        uint32_t needed = length == 0 ? 1 : (length + width - 1) / width;
        if (rows > 3 && printed + needed > rows - 1) {
            pause_for_key();
            printed = 0;
        }
        print_line(line);
        printed += needed;
    }
}

void show_landmarks(const char*) { list_landmarks(); }
void show_memory_map(const char*) { list_memory_map(); }
void show_info(const char*) { show_machine_info(); }

struct MonitorCommand {
    const char* word;
    void (*run)(const char* args);
};

const MonitorCommand commands[] = {
    {"?", show_help}, {"HELP", show_help},
    {"L", show_landmarks}, {"LANDMARKS", show_landmarks},
    {"MAP", show_memory_map}, {"MEMMAP", show_memory_map},
    {"I", show_info}, {"INFO", show_info},
    {"M!", monitor_force_dump}, {"M", monitor_dump}, {"F", monitor_fill}, {"C", monitor_compare},
    {">", monitor_enter_bytes}, {"A", monitor_enter_text}, {"H", monitor_hunt_bytes},
    {"HA", monitor_hunt_text}, {"T", monitor_transfer}, {"SAVE", monitor_save}, {"LOAD", monitor_load},
    {"R", monitor_region}, {"W", monitor_where}, {"V", monitor_view},
    {"DISKS", storage_disks}, {"DISK", storage_disk}, {"SECTOR", storage_sector},
    {"PARTITIONS", storage_partitions}, {"PARTITION", storage_partition}, {"VOLUMES", storage_volumes},
    {"DIRFS", storage_dirfs}, {"CAT", storage_cat}, {"HEXFILE", storage_hexfile},
    {"BOOT", storage_boot}, {"OS", storage_os},
};

constexpr int LINE_CAPACITY = 192;
constexpr size_t COMMAND_CUT = 47;

// Runs one typed line; false when it leaves the monitor.
bool run_command(const char* line) {
    line = skip_blanks(line);
    if (!*line) return true;
    char word[COMMAND_CUT + 1];
    if (*line == '>') {
        std::strcpy(word, ">");
        line++;
    } else {
        next_word(line, word, COMMAND_CUT);
    }
    if (std::strcmp(word, "X") == 0 || std::strcmp(word, "EXIT") == 0) return false;
    for (const MonitorCommand& c : commands) {
        if (std::strcmp(c.word, word) == 0) {
            c.run(line);
            return true;
        }
    }
    print_line("Unknown monitor command. Type ?");
    return true;
}

}  // namespace

void run_machine_explorer() {
    new_line();
    print_line("Corvale Machine Explorer v2.0");
    print_line("64-bit flat-memory navigator. ? for help, X to return.");
    for (;;) {
        new_line();
        console_put_string("T> ");
        char line[LINE_CAPACITY];
        if (read_line_simple(line, LINE_CAPACITY) < 0 || stop_is_requested()) {
            new_line();
            return;
        }
        if (!run_command(line)) return;
    }
}
