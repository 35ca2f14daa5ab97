// The committed memory map and the machine summary of CORVALE MEMMAP and
// CORVALE INFO (also the monitor's MAP and I).
#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/data_arena.h"
#include "explorer/explorer_output.h"
#include "explorer/landmarks.h"
#include "explorer/memory_regions.h"
#include "platform/platform.h"
#include "platform/process_memory.h"

namespace {
constexpr uint64_t MAP_LINE_LENGTH = 68;  // first-last  type  protect=value
}

void list_memory_map() {
    uint64_t address = platform_lowest_application_address();
    uint64_t highest = platform_highest_application_address();
    new_line();
    console_put_string("[COMMITTED ");
    console_put_string(platform_system_tag());
    print_line(" VIRTUAL MEMORY]");
    ListingPager pager(screen_rows(), screen_columns());
    while (address < highest) {
        MemoryRegion r;
        if (!platform_query_region(address, &r) || r.size == 0) break;
        if (r.state == REGION_COMMIT) {
            print_hex64(r.base);
            console_put_char('-');
            print_hex64(r.base + r.size - 1);
            console_put_string("  ");
            console_put_string(region_type_name(r.type));
            console_put_string("  protect=");
            print_hex64(r.protect);
            new_line();
            pager.line_done(MAP_LINE_LENGTH);
        }
        uint64_t next = r.base + r.size;
        if (next <= address) break;
        address = next;
    }
}

void show_machine_info() {
    new_line();
    print_line("[CORVALE MACHINE INFO]");
    console_put_string("Platform         ");
    console_put_string(platform_system_name());
    console_put_char(' ');
    print_line(platform_architecture());
    print_line("Address model    flat 64-bit virtual");
    console_put_string("Graphics        ");
    print_decimal(framebuffer.width);
    console_put_char('x');
    print_decimal(framebuffer.height);
    new_line();
    console_put_string("Physical RAM    ");
    print_decimal(platform_memory_figures().total_physical);
    print_line(" bytes");
    console_put_string("BASIC free      ");
    print_decimal(static_cast<uint64_t>(data_arena.free_top - data_arena.free_bottom));
    print_line(" bytes");
}
