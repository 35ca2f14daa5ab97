#include "host/interpreter_thread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "host/thread_name.h"
#include "host/window.h"
#include "interp/interpreter.h"

namespace {

constexpr auto INTERPRETER_STOP_WAIT = std::chrono::milliseconds(2000);

struct InterpreterRun {
    std::thread thread;
    std::mutex lock;
    std::condition_variable ended_event;
    bool ended;
    void (*on_end)();
};
InterpreterRun run;
bool left_running = false;

void interpreter_body() {
    name_this_thread("interpreter");
    interpreter_main();
    {
        std::lock_guard<std::mutex> guard(run.lock);
        run.ended = true;
    }
    run.ended_event.notify_all();
    if (run.on_end) run.on_end();
}

// A library may end the process under a running interpreter (Xlib exits
// when the display goes away). The static destructors would then tear down
// the key queue it waits on, and destroying a condition variable with a
// waiter blocks for ever: the process ends here instead, before them.
#ifdef __GLIBC__
void exit_under_running_interpreter(int status, void*) {
    if (interpreter_thread_ended()) return;
    std::fflush(nullptr);
    std::_Exit(status);
}
#endif

}  // namespace

bool start_interpreter_thread(void (*on_end)()) {
#ifdef __GLIBC__
    static bool exit_guarded = on_exit(exit_under_running_interpreter, nullptr) == 0;
    (void)exit_guarded;
#endif
    run.ended = false;
    run.on_end = on_end;
    try {
        run.thread = std::thread(interpreter_body);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool interpreter_thread_ended() {
    std::lock_guard<std::mutex> guard(run.lock);
    return run.ended;
}

bool wait_for_interpreter_thread() {
    bool ended;
    {
        std::unique_lock<std::mutex> guard(run.lock);
        ended = run.ended_event.wait_for(guard, INTERPRETER_STOP_WAIT, [] { return run.ended; });
    }
    if (ended) {
        run.thread.join();
    } else {
        run.thread.detach();
        left_running = true;
    }
    return ended;
}

bool interpreter_left_running() { return left_running; }
