#pragma once
// One posable instance of a skeleton: its bones, slots, skin and looks.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

/// A bone's current local pose and, once posed, its world transform (skeleton space, y up).
struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;
};

/// A slot's current attachment and colour.
struct Slot {
    const SlotData* data = nullptr;
    Color color;
    std::string attachmentName;
    const Attachment* attachment = nullptr;  // null when the slot shows nothing

private:
    friend class Skeleton;
    friend class AnimationState;
    friend class SkeletonRenderer;
    Attachment own_;                  // a sprite attached by name rather than through a skin
    const Sprite* sprite_ = nullptr;  // the looked-up sprite of `attachment`, cached at drawing
    const Attachment* spriteOf_ = nullptr;
    const void* appliedKey_ = nullptr;  // the attachment key last applied, so a held key is not re-resolved
    bool spriteAttached_ = false;       // shows a sprite given by AttachSprite, which skins leave alone
};

/// The pose and dress of one character. Several skeletons share one SkeletonData.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

    // Skins. A slot's attachment is looked up in the current skin, then in the default skin. A name
    // that no skin of the data defines for that slot is taken as the name of a sprite.
    /// Dresses in a skin of the data; returns false, changing nothing, when there is none of that name.
    bool SetSkin(std::string_view name);
    /// Dresses in a skin of one's own, such as one combined from several with Skin::AddSkin.
    void SetSkin(Skin skin);
    void ClearSkin();
    const Skin* CurrentSkin() const { return skin_; }

    int FindBone(std::string_view name) const { return data_->FindBone(name); }
    int FindSlot(std::string_view name) const { return data_->FindSlot(name); }
    Bone* GetBone(std::string_view name);
    Slot* GetSlot(std::string_view name);
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    /// Slot indices in drawing order, back first.
    std::vector<int>& DrawOrder() { return drawOrder_; }
    const std::vector<int>& DrawOrder() const { return drawOrder_; }

    /// Shows attachment `name` on a slot; an empty name hides the slot. False when the slot is missing.
    bool SetAttachment(std::string_view slot, std::string_view name);
    void SetAttachment(int slot, std::string_view name);
    /// Shows any atlas sprite on a slot, placed by `placement` (its sprite field is replaced).
    bool AttachSprite(std::string_view slot, std::string_view sprite, Attachment placement = {});

    Color tint;
    bool flipX = false, flipY = false;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    /// Computes every bone's world transform from the local poses.
    void UpdateWorldTransforms();

private:
    const Attachment* Resolve(int slot, std::string_view name) const;
    bool AnySkinHas(int slot, std::string_view name) const;
    void Reresolve();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::optional<Skin> ownSkin_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
