/*
 * Frees each kind of SDL object with its own SDL call; unique_ptr invokes these only for pointers
 * that are not null.
 */
#include "engine/platform/SdlHandles.h"

#include <SDL.h>

namespace engine {

void SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

}  // namespace engine
