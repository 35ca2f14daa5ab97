#include "host/sdl/sdl_library.h"

#include <dlfcn.h>

SdlLibrary sdl;

const char sdl_library_file[] = "libSDL2-2.0.so.0";

namespace {

// Every entry of the table, or none of them.
bool resolve_all(void* library) {
    SdlLibrary found{};
    bool complete = true;
#define CORVALE_SDL_RESOLVE(name)                                                          \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "SDL_" #name));     \
    complete = complete && found.name;
    CORVALE_SDL_FUNCTIONS(CORVALE_SDL_RESOLVE)
#undef CORVALE_SDL_RESOLVE
    if (complete) sdl = found;
    return complete;
}

}  // namespace

bool load_sdl_library(const char* file) {
    static bool loaded = false;
    if (loaded) return true;
    // The library stays loaded for the life of the process: its threads and
    // handlers may outlive the window.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    loaded = resolve_all(library);
    if (!loaded) dlclose(library);
    return loaded;
}
