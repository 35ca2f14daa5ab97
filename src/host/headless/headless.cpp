// The headless mode. Every character the console prints goes to standard
// output as it is (a line end as a newline); each line the editor returns is
// written once, after whatever part of it the console already showed (the
// number AUTO offered, the line EDIT printed).
#include "host/headless/headless.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/framebuffer.h"
#include "host/stdin_keys.h"
#include "host/terminal/terminal.h"
#include "interp/host_link.h"
#include "interp/interpreter.h"
#include "interp/key_queue.h"
#include "interp/line_editor.h"
#include "sound/sound.h"

namespace {

std::string unfinished;  // the transcript's last, unfinished line
bool echo_entered_lines = true;

void transcript_char(uint8_t code) {
    if (code == 13) {
        std::fputc('\n', stdout);
        unfinished.clear();
        return;
    }
    std::fputc(code, stdout);
    unfinished.push_back(static_cast<char>(code));
}

void transcript_entered_line(const char* text, int32_t length) {
    std::string entered(text, static_cast<size_t>(length));
    std::string shown = unfinished;
    unfinished.clear();
    if (!echo_entered_lines) {  // the terminal has mirrored the typing
        std::fputc('\n', stdout);
        return;
    }
    std::string trimmed = shown;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    std::string rest;
    if (entered.compare(0, shown.size(), shown) == 0) rest = entered.substr(shown.size());
    else if (entered.compare(0, trimmed.size(), trimmed) == 0) rest = entered.substr(trimmed.size());
    else rest = "\n" + entered;
    std::fputs(rest.c_str(), stdout);
    std::fputc('\n', stdout);
}

// No window to fit: the framebuffer is simply made anew.
bool resize(uint32_t width, uint32_t height) { return create_framebuffer(width, height); }

}  // namespace

int run_headless() {
    bool interactive = isatty(STDIN_FILENO) && terminal_keys_begin();
    echo_entered_lines = !interactive;
    StdinKeys keys(STDIN_FILENO, interactive);
    install_host_link({
        .resize_request = resize,
        .close_request = nullptr,
        .transcript = transcript_char,
        .entered_line = transcript_entered_line,
        .editor_key = interactive ? terminal_echo_key : nullptr,
        .keys = &keys,
        .keys_running_low = nullptr,
        .bell = nullptr,
    });
    interpreter_main();
    std::fflush(stdout);
    sound_finish();
    install_host_link({});
    terminal_keys_end();
    return 0;
}
