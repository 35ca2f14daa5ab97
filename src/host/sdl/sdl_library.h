// The SDL2 functions the window host calls, resolved from the system's
// shared library when a window is first wanted. The headless and terminal
// modes never load it, nor the fifty or so libraries it brings along.
// SDL's headers are only used for its types and constants.
#pragma once
#include <SDL.h>

#define CORVALE_SDL_FUNCTIONS(X)                                                                        \
    X(Init) X(Quit) X(GetError) X(GetCurrentVideoDriver) X(ShowSimpleMessageBox) X(free)                \
    X(InitSubSystem) X(QuitSubSystem) X(OpenAudioDevice) X(PauseAudioDevice) X(CloseAudioDevice)     \
    X(CreateWindow) X(DestroyWindow) X(ShowWindow) X(HideWindow) X(GetWindowFlags) X(SetWindowSize)     \
    X(SetWindowFullscreen) X(GetWindowDisplayIndex) X(GetDisplayUsableBounds) X(GetWindowBordersSize)  \
    X(CreateRenderer) X(DestroyRenderer) X(GetRendererOutputSize) X(SetRenderDrawColor)                 \
    X(RenderClear) X(RenderCopy) X(RenderPresent)                                                       \
    X(CreateTexture) X(DestroyTexture) X(SetTextureScaleMode) X(LockTexture) X(UnlockTexture)          \
    X(LogSetOutputFunction) X(SetHint)                                                                  \
    X(WaitEvent) X(PushEvent) X(RegisterEvents) X(AddTimer) X(RemoveTimer) X(GetClipboardText)

// sdl.Init is SDL_Init, and so on.
struct SdlLibrary {
#define CORVALE_SDL_POINTER(name) decltype(&SDL_##name) name;
    CORVALE_SDL_FUNCTIONS(CORVALE_SDL_POINTER)
#undef CORVALE_SDL_POINTER
};
extern SdlLibrary sdl;

// The system's SDL2 library.
extern const char sdl_library_file[];

// Opens the library and fills the table, once; later calls answer at once.
// False, with the table left empty, when the library is missing or lacks a
// function: the host then has no window to offer.
bool load_sdl_library(const char* file = sdl_library_file);
