// What the interpreter asks of the host that shows it.
#pragma once
#include <cstdint>

struct HostLink {
    // Asks for a framebuffer of another size; true when it was replaced.
    bool (*resize_request)(uint32_t width, uint32_t height);
    // Asks the window to close (after a packed program has run).
    void (*close_request)();
};
extern HostLink host_link;
