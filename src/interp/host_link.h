// What the interpreter asks of the host that shows it, in one record: each
// host fills it whole (a field it has no use for set to null, on purpose)
// and installs it at once, so no hook is left over from another host.
#pragma once
#include <cstdint>

struct KeySource;

struct HostLink {
    // Asks for a framebuffer of another size; true when it was replaced.
    bool (*resize_request)(uint32_t width, uint32_t height);
    // Asks the window to close (after a packed program has run).
    void (*close_request)();
    // Every character the console writes (13 at a line end): the transcript.
    void (*transcript)(uint8_t code);
    // Each line the editor hands to the interpreter, and each key it takes.
    void (*entered_line)(const char* text, int32_t length);
    void (*editor_key)(uint32_t entry);
    // Where keys are fetched from; null when a host thread pushes them.
    KeySource* keys;
    // Called as the key queue drains, so a host can feed a waiting paste.
    void (*keys_running_low)();
    // Rings the host's bell for BEEP where it has no sound device.
    void (*bell)();
};
extern HostLink host_link;

// Installs a host's record: every hook at once. An empty record ({})
// disconnects the host.
void install_host_link(const HostLink& link);
