/*
 * Opens the SDL2 shared library at run time and fills a global table of pointers to its routines.
 * A load fills a local table first and copies it to the global one only once each lookup has
 * succeeded, so callers never meet a half-filled table.
 */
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

// Each routine is found under the library's name for it: its slot's name
// after "SDL_".
#define PC_FIND(routine) find(h, "SDL_" #routine, s.routine)

bool find_all(void* h, SdlLibrary& s) {
    // The chain stops at the first name not found, leaving the later slots null.
    return PC_FIND(SetHint) && PC_FIND(InitSubSystem) && PC_FIND(Quit) && PC_FIND(GetError) &&
           PC_FIND(GetCurrentVideoDriver) && PC_FIND(GetTicks) && PC_FIND(CreateWindow) &&
           PC_FIND(DestroyWindow) && PC_FIND(CreateRenderer) && PC_FIND(DestroyRenderer) &&
           PC_FIND(GetRendererOutputSize) && PC_FIND(SetRenderDrawColor) && PC_FIND(RenderClear) &&
           PC_FIND(RenderCopy) && PC_FIND(RenderPresent) && PC_FIND(CreateTexture) &&
           PC_FIND(DestroyTexture) && PC_FIND(UpdateTexture) && PC_FIND(StartTextInput) &&
           PC_FIND(PollEvent);
}

#undef PC_FIND

} // namespace

bool sdl_library_load(std::string& error) {
    // Only success sets the handle, so a call after a failed load tries again.
    if (library) return true;
    // RTLD_NOW binds the library's undefined functions here, so an unresolved one fails the load
    // instead of a later call.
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
    // The handle stays open because the copied pointers lead into the mapped library.
    library = handle;
    return true;
}

bool sdl_library_loaded() {
    return library != nullptr;
}

} // namespace pc

#endif
