#pragma once
// Shows a skeleton on a node: advances its animations every frame and draws its pose when asked.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/world/DrawList.h"
#include "engine/world/Drawable.h"
#include "engine/world/Sprite.h"

namespace engine {

/// Finds an atlas sprite by name; the sprites it returns must outlive the skeletons that draw them.
using SpriteLookup = std::function<const Sprite*(std::string_view)>;

/// The skeleton component. Update advances the animation state whether or not anything is drawn;
/// posing happens only when it is emitted. In a scene its geometry is in canvas pixels on its node.
/// While nothing happens on its tracks and it is not drawn, it sleeps out of the update walk until
/// its next event or pass end, or until its state is next read or changed.
class SkeletonRenderer : public Drawable {
public:
    explicit SkeletonRenderer(std::shared_ptr<const SkeletonData> data, SpriteLookup lookup = {});

    Skeleton& GetSkeleton() { return skeleton_; }
    const Skeleton& GetSkeleton() const { return skeleton_; }
    AnimationState& State() { return state_; }
    const AnimationState& State() const { return state_; }
    void SetSpriteLookup(SpriteLookup lookup);
    /// A fresh renderer of the same skeleton and sprites, in its setup pose with nothing playing.
    std::unique_ptr<Component> Clone() const override;

    /// The component's own playback rate; it multiplies the state's and the entries' time scales.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    /// Tints the whole skeleton when the scene draws it.
    Color color;

    /// The box of the last pose drawn, grown by half on every side, so that a moving animation is not
    /// culled while in view; false before the first drawing, so that the first one always happens.
    bool Bounds(Rect& world) const override;
    /// Poses and draws through the scene's camera.
    void Emit(DrawContext& context) override;

    /// Poses the skeleton and appends its quads, placed by the node's world transform and then `toOutput`.
    void Emit(DrawList& list, const Affine& toOutput, Color tint = {}) const;
    /// The same without a node: `skeletonToOutput` places the skeleton's origin.
    void EmitAt(DrawList& list, const Affine& skeletonToOutput, Color tint = {}) const;
    /// Poses the skeleton and returns the box around its visible attachments in skeleton space
    /// (y up); empty when nothing shows. For hit tests and checks, not for every frame.
    Rect PoseBounds() const;
    /// Advances the animations by `dt` game seconds, as Update does.
    void Advance(float dt) { state_.Update(dt * timeScale_); }

    /// Appends one quad per visible slot of an already posed skeleton, in draw order. `toOutput` takes
    /// skeleton space (y up) to output pixels. Sprites are looked up once per attachment and remembered.
    static void EmitPose(const Skeleton& skeleton, const SpriteLookup& lookup, DrawList& list, const Affine& toOutput,
                         Color tint);

protected:
    void Update(float dt) override;
    void Missed(float dt, std::int64_t frames) override;

private:
    AnimationState state_;  // first, so that a frame's update reads the component's first lines only
    float timeScale_ = 1;
    mutable bool shown_ = false;  // posed for drawing since the last update
    mutable Skeleton skeleton_;   // its pose is a drawing cache; its dress is set through GetSkeleton
    SpriteLookup lookup_;
    Rect lastBox_;  // canvas pixels on the node, from the last scene drawing
    bool hasBox_ = false;
};

}  // namespace engine
