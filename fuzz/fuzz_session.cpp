#include "fuzz_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/framebuffer.h"
#include "eval/data_arena.h"
#include "exec/error_state.h"
#include "exec/run_state.h"
#include "exec/trapping.h"
#include "files/channels.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "interp/key_queue.h"
#include "platform/platform.h"
#include "program/program_store.h"

namespace {

constexpr uint64_t DATA_ARENA_BYTES = 16u << 20;
alignas(4096) uint8_t scratch_memory[65536];

// Typed keys from the script, then Esc: at once for a line read, after the
// deadline for the break poll, never for INKEY$.
struct ScriptedKeys : KeySource {
    std::string script;
    size_t next = 0;
    uint64_t deadline = 0;

    bool fetch(KeyWait wait) override {
        if (next < script.size()) {
            uint8_t c = static_cast<uint8_t>(script[next++]);
            if (c == 27) push_key(KEY_ESC, 27);
            else push_key(0, c == 10 ? 13 : c);
            return true;
        }
        if (wait == KeyWait::AnyNow) return false;
        if (wait == KeyWait::BreakOnly && platform_clock_ticks() < deadline) return false;
        push_key(KEY_ESC, 27);
        return true;
    }
};
ScriptedKeys keys;

bool resize(uint32_t width, uint32_t height) { return create_framebuffer(width, height); }

// A folder of its own below /tmp, a few levels deep so that ".." stays inside.
void enter_scratch_folder() {
    char folder[] = "/tmp/corvale-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    for (const char* sub : {"a", "b", "c"})
        if ((mkdir(sub, 0700) != 0 && errno != EEXIST) || chdir(sub) != 0) std::abort();
}

void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    enter_scratch_folder();
    arenas.code_base = static_cast<uint8_t*>(platform_map_memory(CODE_ARENA_SIZE));
    arenas.data_base = static_cast<uint8_t*>(platform_map_memory(DATA_ARENA_BYTES));
    arenas.data_size = DATA_ARENA_BYTES;
    if (!arenas.code_base || !arenas.data_base) std::abort();
    install_host_link({
        .resize_request = resize,
        .close_request = nullptr,
        .transcript = nullptr,
        .entered_line = nullptr,
        .editor_key = nullptr,
        .keys = &keys,
    });
}

}  // namespace

void fuzz_begin(const std::string& script, uint32_t milliseconds) {
    set_up_once();
    if (framebuffer.width != 1024 || framebuffer.height != 768) create_framebuffer(1024, 768);
    {
        std::lock_guard<std::mutex> guard(key_queue.lock);
        key_queue.read_index = key_queue.write_index = 0;
        key_queue.lookahead = -1;
    }
    keys.script = script;
    keys.next = 0;
    keys.deadline = platform_clock_ticks() + platform_clock_rate() * milliseconds / 1000;
    interp = {};
    reset_to_fresh_interpreter();
    console_clear_all();  // the framebuffer is the last input's
}

void fuzz_direct(const std::string& line) {
    std::snprintf(interp.direct_line_buffer, sizeof interp.direct_line_buffer, "%s", line.c_str());
    execute_direct_line(interp.direct_line_buffer);
    interp.auto_mode = false;
    error_state.error_pending = false;
}

void fuzz_write_file(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

std::string fuzz_text(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (char& c : text)
        if (c == 0) c = ' ';
    return text;
}

bool fuzz_text_is_tame(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* word : {"POKE", "BLOAD", "CORVALE", "CREATEEXE", "CHDIR", "KILL", "NAME", "RMDIR"})
        if (upper.find(word) != std::string::npos) return false;
    return true;
}

std::string fuzz_literal(const uint8_t* data, size_t size, size_t limit) {
    std::string text;
    for (size_t i = 0; i < size && text.size() < limit; i++) {
        char c = static_cast<char>(data[i]);
        text.push_back(c == '"' ? '\'' : (c == 0 || c == 10 || c == 13) ? ' ' : c);
    }
    return text;
}

uint64_t fuzz_scratch_memory() { return reinterpret_cast<uint64_t>(scratch_memory); }

std::vector<std::string> fuzz_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == 13 || c == 10) lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}
