// The interpreter runs on its own thread; this one reads the terminal's
// bytes into the key queue (as the window's event loop does) and, at most
// every 16 ms, writes the cells of the text screen that changed. Ctrl+C,
// read as a key, ends the session as closing the window does.
//
// Typed bytes reach the key queue through standard input's key decoder
// (escape sequences, Enter, Backspace, the lone Esc), which reads a file
// descriptor: a pipe carries them there once pasted text has been taken
// out and UTF-8 turned into single bytes.
#include "host/terminal/terminal_host.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "console/framebuffer.h"
#include "console/screen_watch.h"
#include "host/interpreter_thread.h"
#include "host/stdin_keys.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/terminal_painter.h"
#include "host/terminal/terminal_screen_grab.h"
#include "interp/host_link.h"
#include "interp/key_queue.h"
#include "sound/sound.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FRAME_INTERVAL = std::chrono::milliseconds(16);
// A paste whose end marker has not come after this long without input is
// over: the terminal lost the marker.
constexpr auto PASTE_SILENCE = std::chrono::seconds(1);

// The alternate screen, no autowrap (the last column is written like any
// other), bracketed paste; and back.
const char enter_screen[] = "\033[?1049h\033[?7l\033[?2004h\033[0m\033[2J";
const char leave_screen[] = "\033[0m\033[?2004l\033[?7h\033[0 q\033[?25h\033[?1049l";

volatile sig_atomic_t terminal_resized = 0;
// BEEP rings the terminal's bell with the next picture, so that the bell
// never lands inside an escape sequence being written.
std::atomic<bool> bell_asked{false};

void ask_for_bell() { bell_asked.store(true); }

void note_resize(int) { terminal_resized = 1; }

struct TerminalHost {
    std::mutex picture_lock;  // the framebuffer is not replaced while read
    TerminalPainter painter;
    // The screen's change count and key cursor at the last paint: the
    // screen is compared cell by cell only when one of them moved on.
    uint32_t painted_changes;
    uint64_t painted_cursor;
    bool paint_due;
    std::vector<ScreenCell> cells;
    TerminalInput input;
    PasteBuffer paste;
    int key_pipe[2];  // typed bytes on their way to the key decoder
    std::string typed, output;
    Clock::time_point last_input;
};
TerminalHost host;

void write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void take_terminal_size() {
    winsize size{};
    uint32_t columns = 80, rows = 24;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    }
    host.painter.resize(columns, rows);
    host.paint_due = true;
}

// SCREEN's new framebuffer: the interpreter waits here, so no frame is
// read while the buffer changes.
bool resize_for_interpreter(uint32_t width, uint32_t height) {
    std::lock_guard<std::mutex> guard(host.picture_lock);
    return create_framebuffer(width, height);
}

void paint() {
    host.paint_due = false;
    host.painted_changes = screen_changes.load(std::memory_order_acquire);
    host.painted_cursor = key_cursor_state();
    host.output.clear();
    {
        std::lock_guard<std::mutex> guard(host.picture_lock);
        host.painter.paint(grab_screen(host.cells), host.output);
    }
    if (bell_asked.exchange(false)) host.output += '\a';
    write_all(STDOUT_FILENO, host.output);
}

bool paint_wanted() {
    return host.paint_due || screen_changes.load(std::memory_order_acquire) != host.painted_changes ||
           key_cursor_state() != host.painted_cursor;
}

void install_signal(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

// The interpreter thread leaves the resize signal to this one, whose wait
// it interrupts.
void block_host_signals(int how) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGWINCH);
    pthread_sigmask(how, &set, nullptr);
}

// Reads what the terminal sent; false when it has gone away.
bool read_terminal(bool quiet) {
    if (quiet) {
        // Held bytes that nothing followed stand for themselves.
        if (host.input.holding()) host.input.flush(host.typed, host.paste);
        if (host.input.in_paste() && Clock::now() - host.last_input >= PASTE_SILENCE) host.input.end_paste();
    } else {
        char buffer[4096];
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return false;
        if (n > 0) {
            host.input.feed(buffer, static_cast<size_t>(n), host.typed, host.paste);
            host.last_input = Clock::now();
        }
    }
    if (!host.typed.empty()) {
        write_all(host.key_pipe[1], host.typed);
        host.typed.clear();
    }
    return true;
}

void serve(StdinKeys& keys) {
    auto next_frame = Clock::now();
    while (!interpreter_thread_ended()) {
        if (host.input.close_typed()) {
            request_stop();
            return;
        }
        if (terminal_resized) {
            terminal_resized = 0;
            take_terminal_size();
        }
        auto now = Clock::now();
        if (now >= next_frame) {
            if (paint_wanted()) paint();
            next_frame = now + FRAME_INTERVAL;
        }
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_frame - Clock::now()).count();
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(wait < 1 ? 1 : wait));
        if (ready < 0 && errno != EINTR) ready = 0;
        bool input = ready > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
        if ((input || ready == 0) && !read_terminal(!input)) {
            request_stop();
            return;
        }
        // Typed keys wait behind a paste that is still being handed over.
        if (!paste_pending(host.paste))
            while (keys.fetch(KeyWait::AnyNow)) {}
        paste_feed_key_queue(host.paste);
    }
}

// A terminal that can place the cursor: not a pipe, not TERM=dumb.
bool terminal_can_draw() {
    const char* term = std::getenv("TERM");
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && term && *term && std::strcmp(term, "dumb") != 0;
}

}  // namespace

int run_terminal() {
    if (!terminal_can_draw()) return -1;
    if (pipe(host.key_pipe) != 0) return -1;
    fcntl(host.key_pipe[1], F_SETFL, O_NONBLOCK);
    if (!terminal_screen_begin(enter_screen, leave_screen)) {
        close(host.key_pipe[0]);
        close(host.key_pipe[1]);
        return -1;
    }
    host.painter.set_colour_mode(colour_mode_for(std::getenv("COLORTERM"), std::getenv("TERM")));
    take_terminal_size();
    install_signal(SIGWINCH, note_resize);

    StdinKeys keys(host.key_pipe[0], true);
    install_host_link({
        .resize_request = resize_for_interpreter,
        .close_request = nullptr,
        .transcript = nullptr,
        .entered_line = nullptr,
        .editor_key = nullptr,
        .keys = nullptr,  // keys are pushed as they arrive
        .keys_running_low = nullptr,
        .bell = ask_for_bell,
    });

    block_host_signals(SIG_BLOCK);
    bool started = start_interpreter_thread(nullptr);
    block_host_signals(SIG_UNBLOCK);
    if (!started) {
        terminal_keys_end();
        std::fputs("Could not start the BASIC interpreter thread.\n", stderr);
        return 1;
    }
    serve(keys);
    bool ended = wait_for_interpreter_thread();
    // The last picture stays where a terminal has no alternate screen.
    if (ended) paint();
    terminal_keys_end();
    close(host.key_pipe[0]);
    close(host.key_pipe[1]);
    if (ended) install_host_link({});
    return 0;
}
