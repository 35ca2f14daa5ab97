// The few X library functions the SDL window host calls itself (to read a
// large clipboard, and to notice its window being destroyed under it),
// resolved from the library SDL has loaded. Xlib's headers are only used
// for its types and constants.
#pragma once
#include <X11/Xlib.h>

#define CORVALE_X11_FUNCTIONS(X)                                                                       \
    X(XOpenDisplay) X(XCloseDisplay) X(XInternAtom) X(XGetSelectionOwner) X(XDefaultRootWindow)       \
    X(XCreateSimpleWindow) X(XDestroyWindow) X(XSelectInput) X(XConvertSelection) X(XFlush)           \
    X(XPending) X(XNextEvent) X(XConnectionNumber) X(XGetWindowProperty) X(XFree) X(XSetErrorHandler)

struct X11Library {
#define CORVALE_X11_POINTER(name) decltype(&::name) name;
    CORVALE_X11_FUNCTIONS(CORVALE_X11_POINTER)
#undef CORVALE_X11_POINTER
};

// The table, or nullptr when the library or one of its functions is missing.
const X11Library* x11_library();
