#include "host/sdl/x11_clipboard.h"

#include <poll.h>

#include <climits>

#include "host/sdl/x11_library.h"

namespace {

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
    const X11Library* x = x11_library();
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
