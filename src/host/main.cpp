// The process entry: options, arenas, framebuffer, then the window or the
// headless mode.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "console/framebuffer.h"
#include "host/arena_sizing.h"
#include "host/headless.h"
#include "host/options.h"
#include "host/packed_trailer.h"
#include "host/snapshots.h"
#include "host/window.h"
#include "interp/command_line.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "platform/platform.h"
#include "program/program_store.h"

namespace {

constexpr uint64_t MB = 1024 * 1024;

void* map_region(uint64_t size) { return platform_map_memory(size); }

// STARTUP.BAS is looked for beside the executable and loaded by its full
// name; the working directory stays where the user started us, so that
// relative names on the command line and in LOAD, SAVE and OPEN resolve
// where the user is.
void locate_startup_file(const char* executable) {
    const char* slash = std::strrchr(executable, '/');
    if (!slash) return;
    size_t folder = static_cast<size_t>(slash - executable) + 1;
    if (folder + sizeof "STARTUP.BAS" > sizeof interp.startup_path) return;
    std::memcpy(interp.startup_path, executable, folder);
    std::strcpy(interp.startup_path + folder, "STARTUP.BAS");
}

// A start-up failure: the message on standard error and, when the window
// was wanted, in a message box if a display can show one.
void report_start_failure(const Options& o, const char* message) {
    std::fprintf(stderr, "%s\n", message);
    if (!o.headless) show_start_failure(message);
}

bool allocate_arenas(const Options& o) {
    arenas.code_base = static_cast<uint8_t*>(platform_map_memory(CODE_ARENA_SIZE));
    if (!arenas.code_base) {
        report_start_failure(o, "Could not allocate the 16 MB BASIC code arena.");
        return false;
    }
    Region data;
    if (o.data_arena_mb) data = {platform_map_memory(o.data_arena_mb * MB), o.data_arena_mb * MB};
    else data = size_data_arena(platform_memory_figures(), map_region);
    if (!data.base || data.size == 0) {
        report_start_failure(o, "Could not allocate the BASIC data arena.");
        return false;
    }
    arenas.data_base = static_cast<uint8_t*>(data.base);
    arenas.data_size = data.size;
    return true;
}

bool headless_resize(uint32_t width, uint32_t height) { return create_framebuffer(width, height); }

// Writes the snapshots asked for; a snapshot that cannot be written turns a
// successful exit status into 1.
int write_snapshots(const Options& o, int status) {
    bool failed = false;
    if (o.screen_file && !write_screen_file(o.screen_file)) {
        std::fprintf(stderr, "corvale: could not write %s\n", o.screen_file);
        failed = true;
    }
    if (o.png_file && !write_png_file(o.png_file)) {
        std::fprintf(stderr, "corvale: could not write %s\n", o.png_file);
        failed = true;
    }
    return failed && status == 0 ? 1 : status;
}

}  // namespace

int corvale_main(int argc, char** argv) {
    Options o;
    int status = parse_options(argc, argv, &o);
    if (status >= 0) return status;

    char executable[1040];
    bool have_path = platform_executable_path(executable, sizeof executable);
    if (have_path) {
        locate_startup_file(executable);
        check_packed_trailer(executable);
    }
    if (o.program && !interp.packed_program_present) {
        // A name too long for the autostart name is no name at all; the
        // words after it are still the program's arguments.
        if (std::strlen(o.program) < sizeof interp.autostart_name) std::strcpy(interp.autostart_name, o.program);
        store_program_arguments(o.program_args, o.program_arg_count);
    } else if (o.program) {
        // A packed program takes every word as an argument.
        store_program_arguments(o.program_args - 1, o.program_arg_count + 1);
    }
    if (!create_framebuffer(1024, 768)) {
        report_start_failure(o, "Could not create the 1024x768 framebuffer.");
        return 1;
    }
    if (!allocate_arenas(o)) return 1;

    if (!o.headless) {
        status = run_window();
        if (status >= 0) {
            status = write_snapshots(o, status);
            // An interpreter thread that did not stop in time may still use
            // the arenas and the console: end without tearing them down.
            if (interpreter_left_running()) {
                std::fflush(nullptr);
                _exit(status);
            }
            return status;
        }
        std::fputs("corvale: no window could be opened; running headless\n", stderr);
    }
    host_link.resize_request = headless_resize;
    status = run_headless();
    return write_snapshots(o, status);
}
