// The process entry: options, arenas, framebuffer, then the window, the
// terminal or the headless mode.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/framebuffer.h"
#include "files/printer.h"
#include "host/arena_sizing.h"
#include "host/close_signals.h"
#include "host/headless/headless.h"
#include "host/options.h"
#include "host/packed_trailer.h"
#include "host/snapshots.h"
#include "host/terminal/terminal_host.h"
#include "host/wav_recorder.h"
#include "host/window.h"
#include "interp/command_line.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "platform/code_page_437.h"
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
#ifdef _WIN32
    const char* backslash = std::strrchr(executable, '\\');
    if (backslash && (!slash || backslash > slash)) slash = backslash;
#endif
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

// The program's name and arguments as the language holds text. On Linux
// they arrive in UTF-8 and become code page 437 (a character it lacks
// becomes "?", so that such a name names no file); the Windows entry has
// converted them to its code page already.
struct LanguageWords {
    std::vector<std::string> text;
    std::vector<const char*> words;
};

LanguageWords language_words(const char* const* words, int count) {
    LanguageWords w;
    for (int i = 0; i < count; i++) {
#ifdef _WIN32
        w.text.emplace_back(words[i]);
#else
        std::string converted(std::strlen(words[i]) + 1, '\0');
        name_from_utf8(words[i], converted.data(), converted.size(), '?');
        w.text.emplace_back(converted.c_str());
#endif
    }
    for (const std::string& t : w.text) w.words.push_back(t.c_str());
    return w;
}

void store_arguments(const char* const* words, int count) {
    LanguageWords w = language_words(words, count);
    store_program_arguments(w.words.data(), count);
}

// Writes the snapshots asked for; a snapshot that cannot be written, or a
// transcript that standard output did not take, turns a successful exit
// status into 1.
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
    if (o.audio_file && !finish_wav_recording()) {
        std::fprintf(stderr, "corvale: could not write %s\n", o.audio_file);
        failed = true;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("corvale: could not write to standard output\n", stderr);
        failed = true;
    }
    return failed && status == 0 ? 1 : status;
}

// The command line of a plain interpreter: options, then the autostart
// program and its arguments. Returns -1 to go on, or an exit status.
int take_command_line(int argc, char** argv, Options* o) {
    int status = parse_options(argc, argv, o);
    if (status >= 0) return status;
    printer_file_name = o->printer_file;
    char executable[1040];
    if (platform_executable_path(executable, sizeof executable)) locate_startup_file(executable);
    if (o->program) {
        // A name too long for the autostart name is no name at all; the
        // words after it are still the program's arguments.
        std::string program = language_words(&o->program, 1).text[0];
        if (program.size() < sizeof interp.autostart_name) std::strcpy(interp.autostart_name, program.c_str());
        store_arguments(o->program_args, o->program_arg_count);
    }
    return -1;
}

bool display_named() {
#ifdef _WIN32
    return true;  // the desktop is always there to be tried
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// After the window or the terminal: an interpreter thread that did not stop
// in time may still use the arenas and the console, so the process then
// ends without tearing them down.
int end_threaded_host(const Options& o, int status) {
    status = write_snapshots(o, status ? status : interp.exit_status);
    if (interpreter_left_running()) {
        std::fflush(nullptr);
        _exit(status);
    }
    return status;
}

}  // namespace

int corvale_main(int argc, char** argv) {
    platform_fill_standard_streams();
    watch_close_signals();
    // A stand-alone executable has no options: every word after its name
    // belongs to the program, and it opens its window when it can. One that
    // cannot read itself must not start as the plain interpreter, which
    // would take the program's first argument for a program to load.
    if (!check_packed_trailer()) {
        std::fputs("corvale: cannot read its own executable file to look for a packed program\n", stderr);
        return 1;
    }
    bool packed = interp.packed_program_present;
    Options o = {};
    int status = -1;
    if (packed) store_arguments(argv + 1, argc - 1);
    else status = take_command_line(argc, argv, &o);
    if (status >= 0) return status;
    interp.classic_at_start = o.classic;
    if (!create_framebuffer(1024, 768)) {
        report_start_failure(o, "Could not create the 1024x768 framebuffer.");
        return 1;
    }
    if (!allocate_arenas(o)) return 1;
    // A file that cannot be made is reported at the end, as the snapshots are.
    if (o.audio_file) start_wav_recording(o.audio_file);

    // A window only where a display is named: trying one elsewhere loads the
    // window library for nothing and lets it print its own complaints.
    if (!o.headless && !o.terminal && display_named()) {
        status = run_window();
        if (status >= 0) return end_threaded_host(o, status);
    }
    // Without a window, the terminal when we are at one. A stand-alone
    // program goes to the transcript without a word.
    if (!o.headless && !packed) {
        status = run_terminal();
        if (status >= 0) return end_threaded_host(o, status);
        std::fputs(o.terminal ? "corvale: no terminal that can show the screen; running headless\n"
                              : "corvale: no window could be opened; running headless\n", stderr);
    }
    status = run_headless();
    return write_snapshots(o, status ? status : interp.exit_status);
}
