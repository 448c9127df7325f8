#pragma once
// A picture cut from an atlas texture.

#include <string>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace engine {

/// One named picture: where it lies in its atlas texture and how it is placed.
struct Sprite {
    std::string name;
    TextureId texture = 0;
    Rect region;              // texture pixels, y down from the texture's top left
    Vec2 textureSize;         // the whole texture, to turn the region into 0..1 coordinates
    Vec2 size;                // drawn size in canvas pixels at scale 1 (the source art's size)
    Vec2 pivot{0.5f, 0.5f};   // 0..1 within `size`, y up; the point that sits on the node
    Insets slice;             // nine-slice insets in canvas pixels; empty when not sliced
    float pixelsPerUnit = 1;  // texture pixels per canvas pixel (the atlas is baked at a higher density)
    bool missing = false;     // a stand-in for a name that no atlas holds; drawn as a visible placeholder
};

}  // namespace engine
