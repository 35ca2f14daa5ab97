// The interpreter on a thread of its own, for hosts that serve a display
// meanwhile on theirs.
#pragma once

// Starts interpreter_main on its thread; on_end (may be null) is called
// on that thread when it returns. False when no thread could be started.
bool start_interpreter_thread(void (*on_end)());
bool interpreter_thread_ended();
// Waits at most two seconds for the thread to end. A thread that does not
// end in time is left to the end of the process, with the arenas it may be
// using (interpreter_left_running then says so); returns whether it ended.
bool wait_for_interpreter_thread();
