#pragma once
// The shared, read-only description of a skeleton: bones, slots, skins, animations and events.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace engine {

/// A bone's place in its parent and its setup pose; rotation in degrees, y up.
struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone, so bones pose in order
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A slot draws one attachment on a bone; slots are listed in draw order, back first.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment name; empty for none
    Color color;
};

/// A picture placed on a slot's bone: a sprite name with an offset, rotation and scale.
struct Attachment {
    std::string sprite;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Vec2 size;  // drawn size; zero takes the sprite's own size
};

/// Maps slot and attachment name to an attachment. Skins can be combined into a new one.
class Skin {
public:
    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    /// Adds or replaces the attachment of `slot` named `name`.
    void SetAttachment(int slot, std::string name, Attachment attachment);
    const Attachment* Find(int slot, std::string_view name) const;
    /// Copies every entry of `other` in, replacing entries with the same slot and name.
    void AddSkin(const Skin& other);

    struct Entry {
        int slot;
        std::string name;
        Attachment attachment;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::string name_;
    std::vector<Entry> entries_;
};

/// A key of a timeline; `ease` shapes the way into this key from the one before.
template <class T>
struct Key {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;
};

/// Keys of one bone; rotation adds to the setup rotation, translation to the setup position and
/// scale multiplies the setup scale.
struct BoneTimeline {
    int bone = 0;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vec2>> translate, scale;
};

/// Keys of one slot: the attachment switches at its keys (empty name hides it), the colour eases.
struct SlotTimeline {
    int slot = 0;
    std::vector<Key<std::string>> attachment;
    std::vector<Key<Color>> color;
};

/// A new draw order from a key's time on: slot indices, back first.
struct DrawOrderKey {
    float time = 0;
    std::vector<int> order;
};

/// A named moment of an animation with its payload.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    float time = 0;
    EventData event;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;  // in time order; equal times keep their file order
};

class SkeletonData;

/// The result of reading a skeleton file: the data, or an error with file and line.
struct SkeletonLoad {
    std::shared_ptr<const SkeletonData> data;
    std::string error;
};

/// Everything a skeleton file describes. Skeleton instances share one of these.
class SkeletonData {
public:
    std::string name, atlas;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // the skin named "default", when present, is the default skin
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view name) const;

    /// Reads the XML format described in docs/skeletons.md; `source` names the file in errors.
    static SkeletonLoad Parse(std::string_view text, std::string_view source);
    static SkeletonLoad Load(const std::filesystem::path& file);
};

}  // namespace engine
