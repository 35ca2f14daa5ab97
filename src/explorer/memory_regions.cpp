#include "explorer/memory_regions.h"

#include "console/console.h"
#include "explorer/explorer_output.h"
#include "explorer/landmarks.h"

const char* region_type_name(RegionType type) {
    switch (type) {
        case REGION_IMAGE: return "IMAGE";
        case REGION_MAPPED: return "MAPPED";
        case REGION_PRIVATE: return "PRIVATE";
        default: return "?";
    }
}

void describe_region(uint64_t address) {
    MemoryRegion r;
    if (!platform_query_region(address, &r)) {
        print_line("Address is not mapped in this process.");
        return;
    }
    console_put_string("Region     ");
    print_hex64(r.base);
    console_put_char('-');
    print_hex64(r.base + r.size - 1);
    new_line();
    console_put_string("State      ");
    print_line(r.state == REGION_COMMIT ? "COMMIT" : r.state == REGION_RESERVE ? "RESERVE" : "FREE");
    console_put_string("Type       ");
    print_line(region_type_name(r.type));
    console_put_string("Protect    ");
    print_hex64(r.protect);
    new_line();
}

void describe_location(uint64_t address) {
    const char* best = nullptr;
    uint64_t best_address = 0;
    for (const char* name : monitor_landmark_names) {
        uint64_t a;
        if (!resolve_landmark(name, &a) || a > address) continue;
        if (!best || a > best_address) {
            best = name;
            best_address = a;
        }
    }
    if (best) {
        console_put_string("Nearest landmark: ");
        console_put_string(best);
        console_put_string(" + ");
        print_hex64(address - best_address);
        new_line();
    } else {
        print_line("No lower known landmark.");
    }
    describe_region(address);
}
