#include "host/sdl/x11_library.h"

#include <dlfcn.h>

const X11Library* x11_library() {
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
