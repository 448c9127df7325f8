/*
 * Reads a skeleton from XML into shared data and answers lookups by name. Load reads the file and
 * hands its text to Parse, which runs a Reader over it once, from top to bottom. References
 * between elements are turned into indices as they are met, so bones must stand above the slots
 * that use them, and slots above the skins and animations that name them. The first problem throws
 * a LoadError, which Parse turns into a result with no data and a message giving source and line.
 */
#include "engine/anim/SkeletonData.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace engine {

// Keeps one entry per pair of slot and name: setting the same pair again replaces its attachment
// in place.
void Skin::SetAttachment(int slot, std::string name, Attachment attachment) {
    for (auto& e : entries_)
        if (e.slot == slot && e.name == name) {
            e.attachment = std::move(attachment);
            return;
        }
    entries_.push_back({slot, std::move(name), std::move(attachment)});
}

// The result points into this skin's own entries, so it must not be used once the skin is gone.
// Null means that the slot has no attachment of that name here.
const Attachment* Skin::Find(int slot, std::string_view name) const {
    for (auto& e : entries_)
        if (e.slot == slot && e.name == name) return &e.attachment;
    return nullptr;
}

// Where both skins define the same slot and name, the other skin's attachment wins. Slots are
// matched by index, so both skins must be built for the same slot list.
void Skin::AddSkin(const Skin& other) {
    for (auto& e : other.entries_) SetAttachment(e.slot, e.name, e.attachment);
}

// Returns the position in the list, which is what parents, slots and timelines store, or -1 when
// there is none. Reordering the bones would therefore break those references.
int SkeletonData::FindBone(std::string_view n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return int(i);
    return -1;
}

// The pointer leads into the skins list itself, so it is good only while that list stays
// unchanged.
const Skin* SkeletonData::FindSkin(std::string_view n) const {
    for (auto& s : skins)
        if (s.Name() == n) return &s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

namespace {

// A load error already carrying its file and line.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the document once and fills the data that data_ points to. Each helper either returns a
// valid value or throws through Fail, so the readers need no error checks of their own after
// calling them.
class Reader {
public:
    // Keeps only views, so the text and the source name must outlive the Reader.
    Reader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    std::shared_ptr<SkeletonData> Read() {
        pugi::xml_document doc;
        // The parser works on its own copy, which leaves text_ unchanged for LineOf. Naming the
        // encoding keeps offsets counted in the bytes of that text.
        auto result = doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) throw LoadError(fmt::format("{}:{}: {}", source_, LineOf(result.offset), result.description()));
        pugi::xml_node root = doc.child("skeleton");
        if (!root) throw LoadError(fmt::format("{}:1: the root element must be <skeleton>", source_));
        auto data = std::make_shared<SkeletonData>();
        // The lookups and readers go through data_, so it must be set before the first element is
        // read.
        data_ = data.get();
        data->name = root.attribute("name").as_string();
        data->atlas = root.attribute("atlas").as_string();
        for (pugi::xml_node n : root.children()) {
            // Stray text between elements is passed over, while an unknown element ends the load.
            if (n.type() != pugi::node_element) continue;
            std::string_view tag = n.name();
            if (tag == "bone")
                ReadBone(n);
            else if (tag == "slot")
                ReadSlot(n);
            else if (tag == "skin")
                ReadSkin(n);
            else if (tag == "animation")
                ReadAnimation(n);
            else
                Fail(n, fmt::format("unknown element <{}>", tag));
        }
        if (data->bones.empty()) Fail(root, "a skeleton needs at least one bone");
        return data;
    }

private:
    std::size_t LineOf(std::ptrdiff_t offset) const {
        std::size_t end = std::min(text_.size(), std::size_t(std::max<std::ptrdiff_t>(0, offset)));
        return 1 + std::size_t(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(end), '\n'));
    }
    [[noreturn]] void Fail(pugi::xml_node n, std::string_view message) const {
        throw LoadError(fmt::format("{}:{}: {}", source_, LineOf(n.offset_debug()), message));
    }

    float Number(pugi::xml_node n, std::string_view text, std::string_view what) const {
        float value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the whole text, so "1.5s", " 1" and an empty string all fail. The
        // parsing does not depend on the locale, so the decimal mark is a point everywhere.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            Fail(n, fmt::format("{} \"{}\" is not a number", what, text));
        return value;
    }
    // The fallback covers only a missing attribute; one that is present but malformed or empty
    // fails.
    float Attr(pugi::xml_node n, const char* name, float fallback) const {
        pugi::xml_attribute a = n.attribute(name);
        return a ? Number(n, a.value(), name) : fallback;
    }
    // An empty value counts as missing, so names read through here are never empty.
    std::string Required(pugi::xml_node n, const char* name) const {
        pugi::xml_attribute a = n.attribute(name);
        if (!a || !*a.value()) Fail(n, fmt::format("<{}> needs a {} attribute", n.name(), name));
        return a.value();
    }
    Color ParseColor(pugi::xml_node n, std::string_view text) const {
        // The length is checked first because the hex parser would also accept fewer digits. Eight
        // hex digits are the most that fit in 32 bits, so the value cannot overflow.
        if (text.size() != 6 && text.size() != 8) Fail(n, fmt::format("colour \"{}\" is not RRGGBB or RRGGBBAA", text));
        std::uint32_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
        if (ec != std::errc() || end != text.data() + text.size())
            Fail(n, fmt::format("colour \"{}\" is not hex", text));
        if (text.size() == 6) return Color::Hex(v);
        // The first pair of digits is the highest byte: "11223344" gives 0x11, 0x22, 0x33 and
        // 0x44.
        return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    // Finds only bones already read, so a reference to one further down the file fails as unknown.
    int Bone(pugi::xml_node n, const std::string& name) const {
        int index = data_->FindBone(name);
        if (index < 0) Fail(n, fmt::format("unknown bone \"{}\"", name));
        return index;
    }
    int Slot(pugi::xml_node n, const std::string& name) const {
        int index = data_->FindSlot(name);
        if (index < 0) Fail(n, fmt::format("unknown slot \"{}\"", name));
        return index;
    }

    // Ensures that the first bone is the only root and that each later bone has a parent with a
    // smaller index. Skeleton::UpdateWorldTransforms relies on this order to find the parent's
    // transform already computed.
    void ReadBone(pugi::xml_node n) {
        BoneData bone;
        bone.name = Required(n, "name");
        if (data_->FindBone(bone.name) >= 0) Fail(n, fmt::format("bone \"{}\" is defined twice", bone.name));
        if (auto parent = n.attribute("parent")) {
            bone.parent = data_->FindBone(parent.value());
            if (bone.parent < 0) Fail(n, fmt::format("parent \"{}\" must be a bone defined above", parent.value()));
        } else if (!data_->bones.empty()) {
            Fail(n, fmt::format("bone \"{}\" needs a parent: only the first bone is the root", bone.name));
        }
        bone.x = Attr(n, "x", 0);
        bone.y = Attr(n, "y", 0);
        bone.rotation = Attr(n, "rotation", 0);
        // The common scale is only the default for each axis: scale="2" with scaleY="3" gives 2
        // and 3.
        float scale = Attr(n, "scale", 1);
        bone.scaleX = Attr(n, "scaleX", scale);
        bone.scaleY = Attr(n, "scaleY", scale);
        data_->bones.push_back(std::move(bone));
    }

    void ReadSlot(pugi::xml_node n) {
        SlotData slot;
        slot.name = Required(n, "name");
        if (data_->FindSlot(slot.name) >= 0) Fail(n, fmt::format("slot \"{}\" is defined twice", slot.name));
        slot.bone = Bone(n, Required(n, "bone"));
        // The name is not checked against any skin, since a skin that dresses this slot can only
        // come further down.
        slot.attachment = n.attribute("attachment").as_string();
        if (auto c = n.attribute("color")) slot.color = ParseColor(n, c.value());
        data_->slots.push_back(std::move(slot));
    }

    Attachment ReadAttachment(pugi::xml_node n) const {
        Attachment a;
        // Without a sprite attribute, the attachment's name doubles as the sprite's name.
        a.sprite = n.attribute("sprite").as_string(n.attribute("name").as_string());
        a.x = Attr(n, "x", 0);
        a.y = Attr(n, "y", 0);
        a.rotation = Attr(n, "rotation", 0);
        float scale = Attr(n, "scale", 1);
        a.scaleX = Attr(n, "scaleX", scale);
        a.scaleY = Attr(n, "scaleY", scale);
        a.size = {Attr(n, "width", 0), Attr(n, "height", 0)};
        return a;
    }

    void ReadSkin(pugi::xml_node n) {
        Skin skin(Required(n, "name"));
        if (data_->FindSkin(skin.Name())) Fail(n, fmt::format("skin \"{}\" is defined twice", skin.Name()));
        for (pugi::xml_node a : n.children()) {
            if (a.type() != pugi::node_element) continue;
            if (std::string_view(a.name()) != "attachment")
                Fail(a, fmt::format("unknown element <{}> in a skin", a.name()));
            // The same name may appear under several slots. A repeated pair of slot and name is no
            // error: the later element replaces the earlier.
            skin.SetAttachment(Slot(a, Required(a, "slot")), Required(a, "name"), ReadAttachment(a));
        }
        data_->skins.push_back(std::move(skin));
    }

    // Splits "time:value[:ease] ..." into keys, checking that times rise and lie in the animation.
    template <class T, class Convert>
    std::vector<Key<T>> Keys(pugi::xml_node n, float duration, Convert convert) const {
        std::vector<Key<T>> keys;
        // Splits at any white space, line breaks included, so a key cannot contain a space.
        std::istringstream words(n.child_value());
        std::string word;
        while (words >> word) {
            std::size_t colon = word.find(':');
            if (colon == std::string::npos) Fail(n, fmt::format("key \"{}\" is not time:value[:ease]", word));
            // In "0.5:10,20:out" the colons are at 3 and 9, so the value is the 5 characters
            // "10,20" and the ease is "out". Without a second colon the value runs to the end of
            // the word and the key keeps its default ease.
            std::size_t second = word.find(':', colon + 1);
            Key<T> key;
            key.time = Number(n, std::string_view(word).substr(0, colon), "key time");
            std::string_view value = std::string_view(word).substr(
                colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
            key.value = convert(value);
            if (second != std::string::npos) {
                auto ease = ParseEase(std::string_view(word).substr(second + 1));
                if (!ease) Fail(n, fmt::format("unknown ease in key \"{}\"", word));
                key.ease = *ease;
            }
            if (key.time < 0 || key.time > duration)
                Fail(n, fmt::format("key time {} lies outside the animation's {} seconds", key.time, duration));
            // Equal times are allowed and keep their order, which lets a value jump at one moment.
            if (!keys.empty() && key.time < keys.back().time)
                Fail(n, fmt::format("key times must rise: {} comes after {}", key.time, keys.back().time));
            keys.push_back(std::move(key));
        }
        // A timeline element that is present thus has at least one key, and an empty list means
        // that the element was left out.
        if (keys.empty()) Fail(n, fmt::format("<{}> has no keys", n.name()));
        return keys;
    }
    // A single number serves both axes: "2" gives 2 and 2, "2,3" gives 2 and 3.
    Vec2 Pair(pugi::xml_node n, std::string_view text) const {
        std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            float v = Number(n, text, "value");
            return {v, v};
        }
        return {Number(n, text.substr(0, comma), "x"), Number(n, text.substr(comma + 1), "y")};
    }

    // Moves `end` to the last key's time.
    template <class K>
    static void Extend(float& end, const std::vector<K>& keys) {
        // Looking at the last key is enough because Keys rejects falling times.
        if (!keys.empty()) end = std::max(end, keys.back().time);
    }

    // Each kind of key is optional, and a repeated element replaces the keys of the one before it.
    // Errors in a value are reported at the line of the element holding the keys, not at the
    // bone's.
    BoneTimeline ReadBoneTimeline(pugi::xml_node c, float duration) const {
        BoneTimeline t;
        t.bone = Bone(c, Required(c, "name"));
        for (pugi::xml_node k : c.children()) {
            if (k.type() != pugi::node_element) continue;
            std::string_view kind = k.name();
            auto pair = [&](std::string_view v) { return Pair(k, v); };
            if (kind == "rotate")
                t.rotate = Keys<float>(k, duration, [&](std::string_view v) { return Number(k, v, "angle"); });
            else if (kind == "translate")
                t.translate = Keys<Vec2>(k, duration, pair);
            else if (kind == "scale")
                t.scale = Keys<Vec2>(k, duration, pair);
            else
                Fail(k, fmt::format("unknown bone timeline <{}>", kind));
        }
        return t;
    }

    SlotTimeline ReadSlotTimeline(pugi::xml_node c, float duration) const {
        SlotTimeline t;
        t.slot = Slot(c, Required(c, "name"));
        for (pugi::xml_node k : c.children()) {
            if (k.type() != pugi::node_element) continue;
            std::string_view kind = k.name();
            // Names are taken unchecked, and "0.5:" gives an empty one, which as an attachment
            // name means that the slot shows nothing.
            if (kind == "attachment")
                t.attachment = Keys<std::string>(k, duration, [](std::string_view v) { return std::string(v); });
            else if (kind == "color")
                t.color = Keys<Color>(k, duration, [&](std::string_view v) { return ParseColor(k, v); });
            else
                Fail(k, fmt::format("unknown slot timeline <{}>", kind));
        }
        return t;
    }

    // A time attribute inside the animation; `duration` is infinite while the file gives none.
    float Moment(pugi::xml_node c, float duration, const char* what) const {
        // A missing time attribute means 0, the start of the animation.
        float time = Number(c, c.attribute("time").as_string("0"), what);
        if (time < 0 || time > duration)
            Fail(c, fmt::format("{} {} lies outside the animation's {} seconds", what, time, duration));
        return time;
    }

    EventKey ReadEvent(pugi::xml_node c, float duration) const {
        EventKey e;
        e.time = Moment(c, duration, "event time");
        e.event.name = Required(c, "name");
        e.event.intValue = c.attribute("int").as_int();
        e.event.floatValue = Attr(c, "float", 0);
        e.event.stringValue = c.attribute("string").as_string();
        return e;
    }

    DrawOrderKey ReadDrawOrder(pugi::xml_node c, float duration) const {
        DrawOrderKey key;
        key.time = Moment(c, duration, "draw order time");
        std::istringstream words(c.child_value());
        std::string word;
        while (words >> word) key.order.push_back(Slot(c, word));
        // Sorts a copy, since the order as written is the result. As Slot has already checked each
        // name, the right count without neighbouring duplicates proves a full permutation: with
        // slots a, b and c, "c a c" sorts to 0, 2, 2 and fails.
        std::vector<int> sorted = key.order;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.size() != data_->slots.size() || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            Fail(c, "a draw order must name every slot once");
        return key;
    }

    // Collects timelines, events and draw orders while tracking the latest time among them. The
    // animation joins the data only at the end, once all of it has been read without error.
    void ReadAnimation(pugi::xml_node n) {
        Animation anim;
        anim.name = Required(n, "name");
        if (data_->FindAnimation(anim.name)) Fail(n, fmt::format("animation \"{}\" is defined twice", anim.name));
        anim.duration = Attr(n, "duration", 0);
        if (anim.duration < 0) Fail(n, "an animation's duration cannot be negative");
        // Keys and events must lie within a given duration; without one the last of them ends the animation.
        float limit = n.attribute("duration") ? anim.duration : std::numeric_limits<float>::infinity();
        float end = 0;  // the latest key, the duration when none is given
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            std::string_view tag = c.name();
            if (tag == "bone") {
                auto& t = anim.bones.emplace_back(ReadBoneTimeline(c, limit));
                Extend(end, t.rotate);
                Extend(end, t.translate);
                Extend(end, t.scale);
            } else if (tag == "slot") {
                auto& t = anim.slots.emplace_back(ReadSlotTimeline(c, limit));
                Extend(end, t.attachment);
                Extend(end, t.color);
            } else if (tag == "event") {
                // Events may stand in any order in the file, unlike keys and draw orders, because
                // they are sorted below.
                end = std::max(end, anim.events.emplace_back(ReadEvent(c, limit)).time);
            } else if (tag == "draworder") {
                DrawOrderKey key = ReadDrawOrder(c, limit);
                if (!anim.drawOrder.empty() && key.time < anim.drawOrder.back().time)
                    Fail(c, "draw order times must rise");
                end = std::max(end, key.time);
                anim.drawOrder.push_back(std::move(key));
            } else {
                Fail(c, fmt::format("unknown element <{}> in an animation", tag));
            }
        }
        // With keys up to 0.4 and an event at 1.2, the duration becomes 1.2; an animation without
        // content gets 0. A duration that is given stays, even when the last key comes earlier.
        if (!n.attribute("duration")) anim.duration = end;
        // A stable sort keeps events at the same time in the order of the file.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
        data_->animations.push_back(std::move(anim));
    }

    std::string_view text_, source_;
    SkeletonData* data_ = nullptr;
};

}  // namespace

// Only LoadError becomes a message; other exceptions, such as running out of memory, pass through
// to the caller.
SkeletonLoad SkeletonData::Parse(std::string_view text, std::string_view source) {
    try {
        return {Reader(text, source).Read(), {}};
    } catch (const LoadError& e) {
        return {nullptr, e.what()};
    }
}

SkeletonLoad SkeletonData::Load(const std::filesystem::path& file) {
    // Binary mode leaves line endings as they are in the file. An empty file opens normally and is
    // then rejected by the parser.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, fmt::format("{}: cannot be read", file.string())};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace engine
