/*
 * Hands the address to SDL and passes on SDL's error text on failure.
 */
#include "engine/platform/SystemBrowser.h"

#include <SDL.h>

namespace engine {

bool OpenInSystemBrowser(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine
