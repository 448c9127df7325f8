/*
 * Holds one character's pose over shared, constant skeleton data. Names become attachment pointers
 * when a skin or attachment is set, so every change of skin runs through Reresolve to replace
 * pointers into the old skin. Callers change local bone values and then call
 * UpdateWorldTransforms, since no setter here refreshes the world transforms.
 */
#include "engine/anim/Skeleton.h"

#include <numeric>

namespace engine {

// Bones and slots keep raw pointers into the data, which stay valid because data_ shares its
// ownership.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    SetToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // Slots may still point into the skin destroyed here, so Reresolve must follow before anything
    // reads them.
    ownSkin_.reset();
    Reresolve();
    return true;
}

void Skeleton::SetSkin(Skin skin) {
    ownSkin_ = std::move(skin);
    // Points into this object's own member, which works because a Skeleton can be neither copied
    // nor moved.
    skin_ = &*ownSkin_;
    Reresolve();
}

void Skeleton::ClearSkin() {
    skin_ = nullptr;
    ownSkin_.reset();
    Reresolve();
}

Bone* Skeleton::GetBone(std::string_view name) {
    int i = FindBone(name);
    return i < 0 ? nullptr : &bones_[std::size_t(i)];
}

Slot* Skeleton::GetSlot(std::string_view name) {
    int i = FindSlot(name);
    return i < 0 ? nullptr : &slots_[std::size_t(i)];
}

const Attachment* Skeleton::Resolve(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    if (const Skin* fallback = data_->DefaultSkin(); fallback && fallback != skin_)
        if (const Attachment* a = fallback->Find(slot, name)) return a;
    return nullptr;
}

bool Skeleton::AnySkinHas(int slot, std::string_view name) const {
    for (const Skin& s : data_->skins)
        if (s.Find(slot, name)) return true;
    return false;
}

void Skeleton::SetAttachment(int index, std::string_view name) {
    Slot& slot = slots_[std::size_t(index)];
    slot.attachmentName.assign(name);
    slot.attachment = Resolve(index, name);
    // A name that only some other skin defines for this slot shows nothing; it is not taken for a
    // sprite.
    if (!slot.attachment && !name.empty() && !AnySkinHas(index, name)) {
        slot.own_ = Attachment{};
        slot.own_.sprite.assign(name);
        slot.attachment = &slot.own_;
    }
    slot.spriteAttached_ = false;
    slot.appliedKey_ = nullptr;
    // own_ keeps its address when its contents change, so the pointer alone could not reveal a
    // stale cached sprite.
    slot.spriteOf_ = nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
    int index = FindSlot(slot);
    if (index < 0) return false;
    SetAttachment(index, name);
    return true;
}

bool Skeleton::AttachSprite(std::string_view slot, std::string_view sprite, Attachment placement) {
    int index = FindSlot(slot);
    if (index < 0) return false;
    Slot& s = slots_[std::size_t(index)];
    s.own_ = std::move(placement);
    s.own_.sprite.assign(sprite);
    s.attachmentName.assign(sprite);
    s.attachment = &s.own_;
    s.spriteAttached_ = true;
    s.appliedKey_ = nullptr;
    s.spriteOf_ = nullptr;
    return true;
}

// Passes a copy of each name, because SetAttachment writes to the very string the name would
// otherwise view.
void Skeleton::Reresolve() {
    // Attachments keep their names across a change of skin and take the new skin's pictures;
    // sprites attached directly stay as they are.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].spriteAttached_) SetAttachment(int(i), std::string(slots_[i].attachmentName));
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        // Going through SetAttachment also drops any sprite given by AttachSprite.
        SetAttachment(int(i), slots_[i].data->attachment);
    }
}

// One pass is enough because parents precede their children in the list. The flip sits above the
// root bone: with flipX, a root at x = 10 lands at -10.
void Skeleton::UpdateWorldTransforms() {
    Affine root = {flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    for (auto& b : bones_) {
        Affine local = b.rotation == 0 ? Affine{b.scaleX, 0, 0, b.scaleY, b.x, b.y}
                                       : Affine::Make({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        const Affine& parent = b.data->parent < 0 ? root : bones_[std::size_t(b.data->parent)].world;
        b.world = parent * local;
    }
}

}  // namespace engine
