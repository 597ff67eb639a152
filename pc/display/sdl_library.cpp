#include "pc/display/sdl_library.h"

#ifdef PC_HAVE_SDL2

#include <dlfcn.h>

namespace pc {

SdlLibrary sdl;

namespace {

void* library = nullptr;

template <typename Routine> bool find(void* handle, const char* name, Routine& slot) {
    slot = reinterpret_cast<Routine>(::dlsym(handle, name));
    return slot != nullptr;
}

bool find_all(void* h, SdlLibrary& s) {
    return find(h, "SDL_SetHint", s.SetHint) && find(h, "SDL_InitSubSystem", s.InitSubSystem) &&
           find(h, "SDL_Quit", s.Quit) && find(h, "SDL_GetError", s.GetError) &&
           find(h, "SDL_GetCurrentVideoDriver", s.GetCurrentVideoDriver) &&
           find(h, "SDL_GetTicks", s.GetTicks) && find(h, "SDL_CreateWindow", s.CreateWindow) &&
           find(h, "SDL_DestroyWindow", s.DestroyWindow) &&
           find(h, "SDL_CreateRenderer", s.CreateRenderer) &&
           find(h, "SDL_DestroyRenderer", s.DestroyRenderer) &&
           find(h, "SDL_GetRendererOutputSize", s.GetRendererOutputSize) &&
           find(h, "SDL_SetRenderDrawColor", s.SetRenderDrawColor) &&
           find(h, "SDL_RenderClear", s.RenderClear) && find(h, "SDL_RenderCopy", s.RenderCopy) &&
           find(h, "SDL_RenderPresent", s.RenderPresent) &&
           find(h, "SDL_CreateTexture", s.CreateTexture) &&
           find(h, "SDL_DestroyTexture", s.DestroyTexture) &&
           find(h, "SDL_UpdateTexture", s.UpdateTexture) &&
           find(h, "SDL_StartTextInput", s.StartTextInput) && find(h, "SDL_PollEvent", s.PollEvent);
}

} // namespace

bool sdl_library_load(std::string& error) {
    if (library) return true;
    void* handle = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        error = reason ? reason : "cannot load the window library";
        return false;
    }
    SdlLibrary found{};
    if (!find_all(handle, found)) {
        error = "the window library lacks a routine";
        ::dlclose(handle);
        return false;
    }
    sdl = found;
    library = handle;
    return true;
}

bool sdl_library_loaded() {
    return library != nullptr;
}

} // namespace pc

#endif
