// The window system's library, loaded when the first window opens: a run that
// writes PNG files or shows nothing starts without it and the many libraries
// behind it, which would otherwise take most of a short run's time.
#pragma once

#ifdef PC_HAVE_SDL2

#include <SDL.h>

#include <string>

namespace pc {

// The library's routines that the window uses; all null until loaded.
struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_Quit) Quit;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
    decltype(&SDL_GetTicks) GetTicks;
    decltype(&SDL_CreateWindow) CreateWindow;
    decltype(&SDL_DestroyWindow) DestroyWindow;
    decltype(&SDL_CreateRenderer) CreateRenderer;
    decltype(&SDL_DestroyRenderer) DestroyRenderer;
    decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize;
    decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor;
    decltype(&SDL_RenderClear) RenderClear;
    decltype(&SDL_RenderCopy) RenderCopy;
    decltype(&SDL_RenderPresent) RenderPresent;
    decltype(&SDL_CreateTexture) CreateTexture;
    decltype(&SDL_DestroyTexture) DestroyTexture;
    decltype(&SDL_UpdateTexture) UpdateTexture;
    decltype(&SDL_StartTextInput) StartTextInput;
    decltype(&SDL_PollEvent) PollEvent;
};
extern SdlLibrary sdl;

// Loads the library and every routine above once; on failure returns false
// with the reason in error and leaves the routines null.
bool sdl_library_load(std::string& error);
bool sdl_library_loaded();

} // namespace pc

#endif
