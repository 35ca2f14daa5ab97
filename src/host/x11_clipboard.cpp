#include "host/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <climits>

namespace {

#define CORVALE_X11_FUNCTIONS(X)                                                                       \
    X(XOpenDisplay) X(XCloseDisplay) X(XInternAtom) X(XGetSelectionOwner) X(XDefaultRootWindow)       \
    X(XCreateSimpleWindow) X(XDestroyWindow) X(XSelectInput) X(XConvertSelection) X(XFlush)           \
    X(XPending) X(XNextEvent) X(XConnectionNumber) X(XGetWindowProperty) X(XFree)

struct X11Library {
#define CORVALE_X11_POINTER(name) decltype(&::name) name;
    CORVALE_X11_FUNCTIONS(CORVALE_X11_POINTER)
#undef CORVALE_X11_POINTER
};

// The library SDL has loaded already; the table is filled once.
const X11Library* x11() {
    static X11Library table{};
    static bool tried = false, complete = false;
    if (tried) return complete ? &table : nullptr;
    tried = true;
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    complete = true;
#define CORVALE_X11_RESOLVE(name)                                                   \
    table.name = reinterpret_cast<decltype(table.name)>(dlsym(library, #name));     \
    complete = complete && table.name;
    CORVALE_X11_FUNCTIONS(CORVALE_X11_RESOLVE)
#undef CORVALE_X11_RESOLVE
    return complete ? &table : nullptr;
}

// An owner that does not answer within this long is given up on.
constexpr int ANSWER_WAIT_MS = 3000;

struct Transfer {
    const X11Library* x;
    Display* display;
    Window window;
    Atom property, incr;
};

// The next event of the given type for our window, or false on time-out.
bool wait_for(const Transfer& t, int type, XEvent* e) {
    for (;;) {
        while (t.x->XPending(t.display)) {
            t.x->XNextEvent(t.display, e);
            if (e->type == type && e->xany.window == t.window) return true;
        }
        pollfd p{t.x->XConnectionNumber(t.display), POLLIN, 0};
        if (poll(&p, 1, ANSWER_WAIT_MS) <= 0) return false;
    }
}

// Reads and deletes the property; the deletion asks an incremental owner
// for its next piece. Sets *type to what the owner sent.
bool take_property(const Transfer& t, Atom* type, std::string& text) {
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (t.x->XGetWindowProperty(t.display, t.window, t.property, 0, LONG_MAX / 4, True, AnyPropertyType, type,
                                &format, &items, &after, &data) != Success)
        return false;
    if (data && format == 8 && *type != t.incr) text.append(reinterpret_cast<char*>(data), items);
    if (data) t.x->XFree(data);
    return true;
}

bool incremental_pieces(const Transfer& t, std::string& text) {
    for (;;) {
        XEvent e;
        do {
            if (!wait_for(t, PropertyNotify, &e)) return false;
        } while (e.xproperty.atom != t.property || e.xproperty.state != PropertyNewValue);
        Atom type;
        size_t before = text.size();
        if (!take_property(t, &type, text)) return false;
        if (text.size() == before) return true;  // an empty piece ends it
    }
}

bool transfer(const Transfer& t, Atom clipboard, Atom utf8, std::string& text) {
    t.x->XSelectInput(t.display, t.window, PropertyChangeMask);
    t.x->XConvertSelection(t.display, clipboard, utf8, t.property, t.window, CurrentTime);
    t.x->XFlush(t.display);
    XEvent e;
    if (!wait_for(t, SelectionNotify, &e) || e.xselection.property == None) return false;
    Atom type;
    if (!take_property(t, &type, text)) return false;
    if (type != t.incr) return true;
    t.x->XFlush(t.display);  // the deletion tells the owner to begin
    return incremental_pieces(t, text);
}

}  // namespace

bool read_x11_clipboard(std::string& text) {
    const X11Library* x = x11();
    if (!x) return false;
    Display* display = x->XOpenDisplay(nullptr);
    if (!display) return false;
    Atom clipboard = x->XInternAtom(display, "CLIPBOARD", False);
    bool ok = false;
    if (x->XGetSelectionOwner(display, clipboard) != None) {
        Transfer t{x, display, x->XCreateSimpleWindow(display, x->XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0),
                   x->XInternAtom(display, "CORVALE_PASTE", False), x->XInternAtom(display, "INCR", False)};
        ok = transfer(t, clipboard, x->XInternAtom(display, "UTF8_STRING", False), text);
        x->XDestroyWindow(display, t.window);
    }
    x->XCloseDisplay(display);
    return ok;
}
