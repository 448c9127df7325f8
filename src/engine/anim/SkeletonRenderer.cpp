#include "engine/anim/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

void SkeletonRenderer::EmitPose(const Skeleton& skeleton, const SpriteLookup& lookup, DrawList& list,
                                const Affine& toOutput, Color tint) {
    Color base = skeleton.tint * tint;
    auto& slots = const_cast<Skeleton&>(skeleton).Slots();
    for (int index : skeleton.DrawOrder()) {
        Slot& slot = slots[std::size_t(index)];
        const Attachment* a = slot.attachment;
        if (!a || slot.color.a == 0) continue;
        if (slot.spriteOf_ != a) {
            slot.spriteOf_ = a;
            slot.sprite_ = lookup ? lookup(a->sprite) : nullptr;
            if (!slot.sprite_)
                Log::Warning("Skeleton {} slot {} shows sprite \"{}\", which the atlas lacks", skeleton.Data().name,
                             slot.data->name, a->sprite);
        }
        const Sprite* sprite = slot.sprite_;
        if (!sprite) continue;
        Vec2 size = (a->size.x > 0 && a->size.y > 0) ? a->size : sprite->size;
        float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
        float right = left + size.x, top = bottom + size.y;
        const Bone& bone = skeleton.Bones()[std::size_t(slot.data->bone)];
        Affine place = a->rotation == 0 ? Affine{a->scaleX, 0, 0, a->scaleY, a->x, a->y}
                                        : Affine::Make({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
        Affine m = toOutput * bone.world * place;
        Vec2 corners[4] = {m.Apply({left, top}), m.Apply({right, top}), m.Apply({right, bottom}),
                           m.Apply({left, bottom})};
        Vec2 t = sprite->textureSize;
        float u0 = t.x > 0 ? sprite->region.x / t.x : 0, v0 = t.y > 0 ? sprite->region.y / t.y : 0;
        float u1 = t.x > 0 ? sprite->region.Right() / t.x : 1, v1 = t.y > 0 ? sprite->region.Top() / t.y : 1;
        Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        list.AddQuad(sprite->texture, corners, uvs, slot.color * base);
    }
}

// The animation state is made before the skeleton, which takes the data last.
SkeletonRenderer::SkeletonRenderer(std::shared_ptr<const SkeletonData> data, SpriteLookup lookup)
    : state_(data), skeleton_(std::move(data)), lookup_(std::move(lookup)) {}

void SkeletonRenderer::SetTimeScale(float scale) {
    if (scale == timeScale_) return;
    Wake();  // the frames it slept through ran at the old rate
    timeScale_ = scale;
}

void SkeletonRenderer::Update(float dt) {
    Advance(dt);
    if (shown_) {
        // Drawn every frame, it would only be woken again at once to be posed.
        shown_ = false;
        return;
    }
    // Sleeps until shortly before the quiet time runs out. The margin, in state seconds, is far more
    // than the rounding of adding up the frames there and here: so the frames it sleeps through are
    // all quiet, and the one that is not is updated in the walk.
    constexpr double kMinSleep = 0.1, kMargin = 1e-4, kRelative = 1e-5;
    const double quiet = state_.QuietSeconds();
    const double rate = double(timeScale_) * double(state_.TimeScale());
    if (!(quiet > kMinSleep * rate + kMargin) || !(rate >= 0)) return;
    const double seconds =
        rate > 0 ? (quiet * (1 - kRelative) - kMargin) / rate : std::numeric_limits<double>::infinity();
    state_.SetCatchUp([](void* self) { static_cast<SkeletonRenderer*>(self)->Wake(); }, this);
    Sleep(seconds);
    if (!Asleep()) state_.SetCatchUp(nullptr, nullptr);
}

void SkeletonRenderer::Missed(float dt, std::int64_t frames) {
    state_.SetCatchUp(nullptr, nullptr);
    state_.UpdateQuiet(dt * timeScale_, frames);
}

void SkeletonRenderer::SetSpriteLookup(SpriteLookup lookup) {
    lookup_ = std::move(lookup);
    // Forget the sprites found through the old lookup.
    for (Slot& s : skeleton_.Slots()) s.spriteOf_ = nullptr;
}

std::unique_ptr<Component> SkeletonRenderer::Clone() const {
    auto copy = std::make_unique<SkeletonRenderer>(skeleton_.SharedData(), lookup_);
    copy->timeScale_ = timeScale_;
    copy->color = color;
    copy->sortingLayer = sortingLayer;
    copy->order = order;
    return copy;
}

void SkeletonRenderer::EmitAt(DrawList& list, const Affine& skeletonToOutput, Color tint) const {
    shown_ = true;
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransforms();
    EmitPose(skeleton_, lookup_, list, skeletonToOutput, tint);
}

Rect SkeletonRenderer::PoseBounds() const {
    // Draw into a scratch list and take the box of its corners: the same placement as drawing.
    DrawList scratch;
    EmitAt(scratch, Affine{});
    if (scratch.vertices.empty()) return {};
    Vec2 lo = scratch.vertices[0].position, hi = lo;
    for (auto& v : scratch.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool SkeletonRenderer::Bounds(Rect& world) const {
    if (!hasBox_) return false;
    Rect r = lastBox_;
    r = {r.x - r.w / 2, r.y - r.h / 2, r.w * 2, r.h * 2};
    world = WorldBoundsOf(GetNode().WorldTransform(), r);
    return true;
}

void SkeletonRenderer::Emit(DrawContext& context) {
    Affine toScreen = PixelsToScreen(context);
    std::size_t first = context.list.vertices.size();
    EmitAt(context.list, toScreen, color);
    auto& v = context.list.vertices;
    if (v.size() == first) return;
    // Take the drawn box back to the node's pixels for the next frame's culling.
    Vec2 lo = v[first].position, hi = lo;
    for (std::size_t i = first; i < v.size(); ++i) {
        lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
        hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
    }
    Affine back = toScreen.Inverse();
    Vec2 corners[4] = {back.Apply(lo), back.Apply({hi.x, lo.y}), back.Apply(hi), back.Apply({lo.x, hi.y})};
    Vec2 a = corners[0], b = a;
    for (auto& c : corners) {
        a = {std::min(a.x, c.x), std::min(a.y, c.y)};
        b = {std::max(b.x, c.x), std::max(b.y, c.y)};
    }
    lastBox_ = {a.x, a.y, b.x - a.x, b.y - a.y};
    hasBox_ = true;
}

void SkeletonRenderer::Emit(DrawList& list, const Affine& toOutput, Color tint) const {
    EmitAt(list, toOutput * GetNode().WorldTransform(), tint);
}

}  // namespace engine
